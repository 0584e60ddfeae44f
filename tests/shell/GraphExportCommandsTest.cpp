// "Export page...", "Export data..." and "Copy page" of the "&Graph" menu and the toolbar,
// on the page of the active graph window.

#include "CommandFixture.h"

#include "graphics/Child2DGraphs.h"
#include "graphics/ChildTimeHist.h"
#include "graphics/GraphPage.h"
#include "graphics/PageExportDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cmath>
#include <numbers>

namespace talvero::test {
namespace {

// The three commands that work on the active graph window's page; every test checks all of them
// together.
constexpr CommandId PageCommands[] = {CommandId::ExportPage, CommandId::ExportPageData,
                                      CommandId::CopyPage};

// Adds window activation, a ready-made time-history window and an enabled-state probe to the
// command fixture.
class GraphExportCommands : public CommandFixture {
protected:
    // Makes active the sub-window that holds the given widget, then runs the idle pass so the
    // actions' enabled state catches up; a widget in no sub-window leaves the active window as it
    // was.
    void Activate(QWidget* window) {
        for (QMdiSubWindow* sub : main->Children())
            if (sub->widget() == window) MdiArea(*main).setActiveSubWindow(sub);
        main->AppIdle();
    }

    // Opens a time-history window for serial number 77 whose samples form a sine around 128 with
    // amplitude 60, so every rounded value lies in 68..188 and fits the byte without wrapping.
    TfrmChildTimeHist* OpenTimeHistory() {
        SettingTyp setup;
        setup.SerialNo = 77;
        setup.HistDuration = 10;
        TimeHistoryData th;
        for (int i = 0; i < TimeHistorySamples; ++i)
            th.Samples[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(
                std::lround(128 + 60 * std::sin(2 * std::numbers::pi * 30 * i * 10 / 2048.0)));
        return main->NewTimeHistoryWindow(setup, th, QStringLiteral("a time history"));
    }

    bool Enabled(CommandId id) const { return main->Action(id)->isEnabled(); }
};

// Enabling is checked with no window first, then while moving between a matrix graph, a plain
// widget and a time history, so both switching on and switching off are seen.
TEST_F(GraphExportCommands, AreEnabledExactlyWhileAGraphWindowIsActive) {
    main->AppIdle();
    for (CommandId id : PageCommands)
        EXPECT_FALSE(Enabled(id)) << "no window";
    EXPECT_FALSE(ToolButtonWithHint(*main, QStringLiteral("Export page"))->isEnabled());

    auto* matrix = StoreAndOpen(8);
    auto* history = OpenTimeHistory();
    auto* other = MdiArea(*main).addSubWindow(new QWidget);
    other->show();
    const struct {
        QWidget* active;
        bool enabled;
    } cases[] = {{matrix, true}, {other->widget(), false}, {history, true}};
    // Each case activates one window and expects all three commands and both toolbar buttons to
    // follow its flag.
    for (const auto& c : cases) {
        Activate(c.active);
        for (CommandId id : PageCommands)
            EXPECT_EQ(Enabled(id), c.enabled) << static_cast<int>(id);
        EXPECT_EQ(ToolButtonWithHint(*main, QStringLiteral("Export page"))->isEnabled(), c.enabled);
        EXPECT_EQ(ToolButtonWithHint(*main, QStringLiteral("Export data"))->isEnabled(), c.enabled);
    }
    EXPECT_EQ(main->Action(CommandId::CopyPage)->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+C")));

    // Chosen anyway, they ask nothing and do nothing.
    Activate(other->widget());
    // Clearing the clipboard first means the final null-image check shows that Copy page put
    // nothing there.
    QApplication::clipboard()->clear();
    for (CommandId id : PageCommands)
        main->Action(id)->trigger();
    EXPECT_TRUE(ui.saveDialogs.empty());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(QApplication::clipboard()->image().isNull());
}

TEST_F(GraphExportCommands, ReachThePageOfTheActiveWindow) {
    auto* matrix = StoreAndOpen(8);
    auto* history = OpenTimeHistory();
    // Switched to its spectrum, the time history exports frequencies and amplitudes, and its
    // proposed file name ends in " FFT.csv".
    history->SetFftView(true);

    // The spectrum's data, then the matrix page as an SVG drawing of 900 pixels' width.
    Activate(history);
    // Emptying the notices lets index 0 belong to this export alone.
    ui.notices.clear();
    ui.fileNames.push_back(scratch(QStringLiteral("spectrum.csv")));
    main->Trigger(CommandId::ExportPageData);
    EXPECT_TRUE(ReadAll(scratch(QStringLiteral("spectrum.csv")))
                    .startsWith("Series,Frequency [Hz],Amplitude\n"));
    // What was written where, in the status line.
    ASSERT_EQ(ui.notices.size(), 1u);
    EXPECT_EQ(ui.notices[0].path, scratch(QStringLiteral("spectrum.csv")));
    EXPECT_TRUE(ui.notices[0].text.startsWith(QStringLiteral("Graph data exported to")));

    Activate(matrix);
    const QSize shown = matrix->Page()->size();
    ui.fileNames.push_back(scratch(QStringLiteral("matrix.svg")));
    int height = 0;
    // The size dialog's script: it opens in millimetres at width 160, is switched to pixels and
    // set to 900, and records the height the dialog derives from that width.
    ui.dialogs.push_back([&height](QDialog& dialog) {
        auto& size = dynamic_cast<PageExportDialog&>(dialog);
        // A report page's picture, in millimetres, unless chosen otherwise before.
        EXPECT_TRUE(size.InMillimetres());
        EXPECT_NEAR(size.WidthBox()->value(), 160, 1e-9);
        size.SetInMillimetres(false);
        size.WidthBox()->setValue(900);
        height = size.PixelSize().height();
        dialog.accept();
        return dialog.result();
    });
    ToolButtonWithHint(*main, QStringLiteral("Export page"))->click();
    EXPECT_TRUE(ui.allUsed());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.dialogTitles, QStringList{QStringLiteral("Export page")});
    // 900 × 100 / 160 = 562.5, which rounds to 563.
    EXPECT_EQ(height, 563) << "in the proportions of 160 × 100 mm";
    EXPECT_TRUE(ReadAll(scratch(QStringLiteral("matrix.svg")))
                    .contains(QStringLiteral("viewBox=\"0 0 900 %1\"").arg(height).toUtf8()));
    ASSERT_EQ(ui.notices.size(), 2u);
    EXPECT_EQ(ui.notices[1].path, scratch(QStringLiteral("matrix.svg")));
    // Proposed from the measurement and the page; the next export starts from this size.
    ASSERT_GE(ui.saveDialogs.size(), 2u);
    // The proposed names: the first from the time history's serial number 77, the second from the
    // matrix's serial and measurement numbers with a .png suffix, whatever suffix was chosen for
    // the saved file.
    const QString spectrumName = QFileInfo(ui.saveDialogs[0].path).fileName();
    EXPECT_TRUE(spectrumName.startsWith(QStringLiteral("77 ")) &&
                spectrumName.endsWith(QStringLiteral(" FFT.csv")))
        << spectrumName.toStdString();
    const MeasurementKey key = matrix->Key();
    EXPECT_EQ(QFileInfo(ui.saveDialogs[1].path).fileName(),
              QStringLiteral("%1-%2 Amplitude classes.png").arg(key.SerialNo).arg(key.MeasNo));
    ui.fileNames.push_back(scratch(QStringLiteral("again.png")));
    // The next Export page dialog opens in pixels at 900 × 563, the choice of the previous export,
    // and is rejected.
    ui.dialogs.push_back([](QDialog& dialog) {
        auto& size = dynamic_cast<PageExportDialog&>(dialog);
        EXPECT_FALSE(size.InMillimetres());
        EXPECT_EQ(size.PixelSize(), QSize(900, 563));
        return static_cast<int>(QDialog::Rejected);
    });
    main->Trigger(CommandId::ExportPage);

    // Cancelled at the size: nothing written.
    ui.fileNames.push_back(scratch(QStringLiteral("cancelled.png")));
    ui.dialogs.push_back([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    main->Trigger(CommandId::ExportPage);
    EXPECT_FALSE(QFile::exists(scratch(QStringLiteral("cancelled.png"))));
    // The notice count stays at two, because neither rejected export reported anything.
    EXPECT_EQ(ui.notices.size(), 2u);

    main->Trigger(CommandId::CopyPage);
    // The copy has the page's on-screen size, taken before the exports, not the 900-pixel export
    // size.
    EXPECT_EQ(QApplication::clipboard()->image().size(), shown);
    ASSERT_EQ(ui.notices.size(), 3u);
    EXPECT_EQ(ui.notices[2].shown(), QStringLiteral("Page copied to the clipboard."));
}

} // namespace
} // namespace talvero::test
