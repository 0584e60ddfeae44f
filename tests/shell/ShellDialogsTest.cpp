/*
 * Tests the shell's own dialogs: the about box reached through its command, the progress dialog's
 * layout and cancel flag, the always-on-top wait window, and an opt-in run that saves screenshots
 * of the windows and menus. The fixture's ui scripts the modal dialogs, and the standalone dialogs
 * are shown and probed directly.
 */
#include "ShellFixture.h"

#include "data/MeasurementFile.h"
#include "database/DataModule.h"
#include "graphics/Child2DGraphs.h"
#include "graphics/GraphPage.h"
#include "shell/AboutBox.h"
#include "shell/ProgressDlg.h"
#include "shell/Wait.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>

namespace talvero::test {
namespace {

using ShellDialogs = ShellFixture;

TEST_F(ShellDialogs, AboutShowsTheVersionDataModally) {
    auto main = start();
    QStringList labels;
    bool okEnabled = false;
    ui.dialogs.push_back([&](QDialog& dialog) {
        auto& about = dynamic_cast<TAboutBox&>(dialog);
        // Reads the three labels before OK closes the box; the script returns the result that the
        // click set.
        labels = {about.ProductName->text(), about.Version->text(), about.Build->text()};
        okEnabled = about.OKButton->isEnabled();
        about.OKButton->click();
        return dialog.result();
    });
    main->Trigger(CommandId::About);
    EXPECT_TRUE(ui.allUsed());
    EXPECT_EQ(ui.dialogTitles, QStringList{QStringLiteral("Info")});
    EXPECT_EQ(labels, (QStringList{"TALVERO", "Version " TALVERO_VERSION, ""}));
    EXPECT_TRUE(okEnabled);
}

TEST(ProgressDialog, CancelAndEscOnlySetTheFlagWhichShowingClears) {
    TProgressDlg dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Wait please..."));
    EXPECT_EQ(dialog.Progress(), 0);
    EXPECT_FALSE(dialog.CancelFlag);
    // The meter keeps a 10-pixel margin on each side, and Cancel is centred horizontally.
    EXPECT_EQ(dialog.OvcMeter1->x(), 10);
    EXPECT_EQ(dialog.OvcMeter1->width(), dialog.width() - 20);
    EXPECT_EQ(dialog.CancelButton->x(), (dialog.width() - dialog.CancelButton->width()) / 2);
    EXPECT_TRUE(dialog.CancelButton->isDefault());

    dialog.SetProgress(42);
    EXPECT_EQ(dialog.OvcMeter1->text(), QStringLiteral("42%"));
    // Values above 100 are clamped, so 250 reads back as 100.
    dialog.SetProgress(250);
    EXPECT_EQ(dialog.Progress(), 100);

    dialog.CancelButton->click();
    EXPECT_TRUE(dialog.CancelFlag);
    // Cancel only raises the flag and leaves the dialog open, so the caller has to notice it.
    EXPECT_TRUE(dialog.isVisible());

    dialog.hide();
    // Showing the dialog again resets the flag.
    dialog.show();
    EXPECT_FALSE(dialog.CancelFlag);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Esc raises the flag in the same way and does not close the dialog.
    QCoreApplication::sendEvent(&dialog, &esc);
    EXPECT_TRUE(dialog.CancelFlag);
    EXPECT_TRUE(dialog.isVisible());
}

TEST(WaitWindow, CarriesTheCommandsCaptionAndStaysOnTop) {
    TfrmWait wait(QStringLiteral("Reset recorder"));
    wait.show();
    EXPECT_EQ(wait.windowTitle(), QStringLiteral("Reset recorder"));
    // The wait window has a fixed 259 × 131 size, stays above other windows and does not block
    // them.
    EXPECT_EQ(wait.size(), QSize(259, 131));
    EXPECT_TRUE(wait.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(wait.isModal());
    const auto* text = wait.findChild<QLabel*>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("Wait please..."));
    EXPECT_TRUE(text->font().bold());
}

// With TALVERO_SCREENSHOTS=<folder> the windows of the shell are saved as PNG to look at.
TEST_F(ShellDialogs, ScreenshotsWhenAsked) {
    const QString folder = qEnvironmentVariable("TALVERO_SCREENSHOTS");
    // Without the variable the test is skipped rather than failed.
    if (folder.isEmpty()) GTEST_SKIP() << "set TALVERO_SCREENSHOTS to a folder";
    for (const bool admin : {false, true}) {
        auto main = start(admin ? QStringList{"/admin"} : QStringList{});
        main->resize(900, 600);
        // A placeholder child window, so the MDI area is not empty in the picture.
        MdiArea(*main).addSubWindow(new QWidget)->setWindowTitle(QStringLiteral("child"));
        MdiArea(*main).subWindowList().first()->show();
        // Lets idle updates run before the window is grabbed.
        main->AppIdle();
        main->grab().save(folder + (admin ? "/main_admin.png" : "/main.png"));
        for (QAction* menu : main->menuBar()->actions()) {
            // Each menu is popped up so it can be grabbed, then hidden again.
            menu->menu()->popup(main->mapToGlobal(QPoint(0, 0)));
            menu->menu()->grab().save(folder + "/menu_" + QString::number(admin) + "_" +
                                      menu->text().remove(u'&') + ".png");
            menu->menu()->hide();
        }
    }
    {
        // The demonstration measurement of the build, opened as "Open..." would.
        StartOptions o = options({"/admin"});
        // Pointing the program file into the runtime folder makes the build's own demonstration
        // data available, not the fixture's stub files.
        o.ProgramFile = QStringLiteral(TALVERO_RUNTIME_DIR "/talvero");
        o.LocalDataPath = root.filePath(QStringLiteral("real"));
        QDir().mkpath(o.LocalDataPath);
        // A real data module is passed in, whereas start() passes nullptr.
        TDataModule1 data;
        TfrmMain main(o, ui, &data);
        main.resize(1000, 700);
        main.show();
        const DeviceRow device = data.Devices().first();
        const MatrixRow row = data.Matrices(device.SerialNo).first();
        // The records are large, so they are kept on the heap.
        auto current = std::make_unique<talvero::test::CurrentRecords>();
        LoadMeasurementFile(data.FilePath(row.FileName), current->setup, current->counts);
        main.NewMatrixWindow({row.SerialNo, row.MeasNo},
                             MeasurementDocument(std::nullopt, current->setup, current->counts, {},
                                                 main.FilterOn()))
            ->parentWidget()
            ->resize(700, 480);
        main.AppIdle();
        main.grab().save(folder + "/main_with_graph.png");
    }
    TAboutBox about;
    about.show();
    about.grab().save(folder + "/about.png");
    TProgressDlg progress;
    progress.show();
    progress.SetProgress(37);
    progress.grab().save(folder + "/progress.png");
    TfrmWait wait(QStringLiteral("Reset recorder"));
    wait.show();
    wait.grab().save(folder + "/wait.png");
}

} // namespace
} // namespace talvero::test
