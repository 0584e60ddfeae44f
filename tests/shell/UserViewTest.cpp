// The program as a user sees it: the real main window shown at its size, the
// demonstration measurement opened through the menu, and every graph page grabbed as it
// is drawn, without a resize in between.

#include "ShellFixture.h"
#include "database/DataModule.h"
#include "graphics/Child2DGraphs.h"
#include "link/InProcessTransport.h"

#include "PageInk.h"

#include <QApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QTemporaryDir>

namespace talvero::test {
namespace {

// Accepts the dialog and reports Accepted, so a scripted handler both closes it and gives the
// command its answer.
QDialog::DialogCode Accept(QDialog& dialog) {
    dialog.accept();
    return QDialog::Accepted;
}

class UserView : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        StartOptions o;
        // The program as built: its demonstration data and SZ.TXT beside it.
        o.ProgramFile = QStringLiteral(TALVERO_RUNTIME_DIR "/talvero");
        o.LocalDataPath = home.path();
        o.SplashTicks = 0;
        // The recorder line is an in-process transport, so starting the program opens no real
        // port.
        o.RecorderLine = [] { return std::make_unique<InProcessTransport>(); };
        main = std::make_unique<TfrmMain>(o, ui, &data);
        // The window is shown at a fixed size and events are processed before the start is
        // checked, so the pages are drawn at this size.
        main->resize(1100, 800);
        main->show();
        QApplication::processEvents();
        ASSERT_FALSE(main->StartFailed());
    }
    void TearDown() override {
        // The window was given &data, so it is destroyed before the data module closes.
        main.reset();
        data.close();
    }

    TfrmChild2DGraphs* openDemonstration() {
        ui.dialogs.push_back([](QDialog& d) { return int(Accept(d)); });
        main->Trigger(CommandId::Open);
        QApplication::processEvents();
        // The text after << is built only on failure, so messages[0] is read only when a message
        // exists.
        EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text.toStdString();
        const QList<QMdiSubWindow*> children = main->Children();
        // The newest child is taken as the opened demonstration; this is null if no child opened
        // or it is another kind of window.
        return children.isEmpty() ? nullptr
                                  : qobject_cast<TfrmChild2DGraphs*>(children.last()->widget());
    }

    QTemporaryDir home;
    ScriptedInteraction ui;
    TDataModule1 data;
    std::unique_ptr<TfrmMain> main;
};

// Each page from the second to the last must have ink and differ from the one before, which shows
// it was redrawn without a resize.
TEST_F(UserView, EveryPageOfTheDemonstrationIsDrawnAtOnce) {
    TfrmChild2DGraphs* window = openDemonstration();
    ASSERT_NE(window, nullptr);
    EXPECT_GE(window->width(), 435);
    EXPECT_GE(window->height(), 300);
    ASSERT_GE(window->PageCount(), 4);

    QImage before = window->grab().toImage();
    EXPECT_GT(InkOf(*window), 5000) << "the first page";
    for (int page = 2; page <= window->PageCount(); ++page) {
        main->ShowNextPage();
        QApplication::processEvents();
        const QImage now = window->grab().toImage();
        EXPECT_GT(InkOf(*window), 5000) << "page " << page;
        EXPECT_NE(now, before) << "page " << page << " shows the page before";
        before = now;
    }

    // Evaluation setup cancelled and the matrix editor closed with OK rebuild the page.
    ui.dialogs.push_back([](QDialog& d) {
        d.reject();
        return int(QDialog::Rejected);
    });
    // Cancelling the evaluation setup and accepting the editor must both leave a drawn page.
    main->Trigger(CommandId::EvaluationSetup);
    QApplication::processEvents();
    EXPECT_GT(InkOf(*window), 5000) << "after Setup, Cancel";
    ui.dialogs.push_back([](QDialog& d) { return int(Accept(d)); });
    main->Trigger(CommandId::Edit);
    QApplication::processEvents();
    EXPECT_GT(InkOf(*window), 5000) << "after Edit";
    EXPECT_TRUE(ui.allUsed());
    EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text.toStdString();
}

TEST_F(UserView, CascadeAndTileKeepEveryWindowUsable) {
    ASSERT_NE(openDemonstration(), nullptr);
    ASSERT_NE(openDemonstration(), nullptr);
    // Cascade comes first and last, so a tiled layout is arranged back into a cascade as well.
    for (QAction* arrange :
         {main->Action(CommandId::Cascade), main->Action(CommandId::TileVertical),
          main->Action(CommandId::TileHorizontal), main->Action(CommandId::Cascade)}) {
        arrange->trigger();
        QApplication::processEvents();
        for (QMdiSubWindow* child : main->Children()) {
            SCOPED_TRACE(arrange->text().toStdString());
            // Each child must keep a usable size and visible ink after every arrangement.
            EXPECT_GE(child->widget()->width(), 240);
            EXPECT_GE(child->widget()->height(), 160);
            EXPECT_GT(InkOf(*child->widget()), 2000);
        }
    }
}

} // namespace
} // namespace talvero::test
