/*
 * Tests the matrix-graph child window of the second edition. Each window is built from a
 * measurement key, a setup, the measured data, the bundle-data sources and a page number, and it
 * builds its graph page at once. It reads the bundle row of its own evaluation number when it is
 * constructed and again on each RedrawGraph. With a row, CorrectedPV is filled and the titles say
 * "corrected"; without one, CorrectedPV equals PV and the titles say "measured". The tests drive
 * paging by method and by key inside an MDI area, ReplaceCounts and PrintPages to a PDF, and check
 * that the shown page kind survives redraws and printing.
 */
#include "edition_zk3/Zk3Child2DGraphs.h"
#include "PageInk.h"
#include "Zk3GraphFixtures.h"
#include "graphics/GraphPage.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace talvero::zk3 {
namespace {

using test::BundleTable;
using test::MakeMeasurement;
using test::MakeSetup;

// Two measurements of recorder 1. Rows of BundleTable are keyed by EvalNo(), so a row stored for
// one key is never read by the window of the other.
constexpr MeasurementKey KeyA{1, 3};
constexpr MeasurementKey KeyB{1, 4};

// Builds the page if needed before reading its graph title, so the title matches the data after
// the latest redraw or page change.
QString TitleShown(const TfrmChild2DGraphs& window) {
    window.Page()->EnsureBuilt();
    return window.Page()->Graph()->TitleText();
}

// sendEvent delivers the key synchronously, and processEvents then runs whatever it queued, so a
// page switch and its repaint have happened before the caller checks ShownKind or the ink.
void Press(QWidget& target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&target, &press);
    QApplication::processEvents();
}

TEST(Zk3MatrixGraphsWindow, ShowsItsMeasurementUnderItsCaptionFromTheFirstPage) {
    BundleTable table;
    SettingTyp setup = MakeSetup();
    setup.SerialNo = 999; // the file may say otherwise; the stored key holds
    // The last argument 5 becomes the page's object name "pPage5".
    TfrmChild2DGraphs window(KeyA, setup, MakeMeasurement(), table.Sources(), 5);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    // The caption comes from KeyA (recorder 1, measurement 3), not from SerialNo 999 in the setup
    // passed in.
    EXPECT_EQ(window.windowTitle(), "Recorder No.: 1 / Meas. no.: 3");
    EXPECT_EQ(window.Setup().SerialNo, 1);
    // Recorder 1 and measurement 3 give 1 + 3 * 65535 = 196606.
    EXPECT_EQ(window.EvalKey(), 1 + 3 * 65535);
    EXPECT_EQ(window.PageKinds(), QList<int>({0, 1, 2}));
    EXPECT_EQ(window.ShownKind(), 0);
    ASSERT_NE(window.Page(), nullptr) << "the page is built with the window, not at a paint";
    EXPECT_EQ(window.Page()->objectName(), "pPage5");
    // Construction asks the table exactly once, with this window's own key.
    EXPECT_EQ(table.asked, std::vector<std::int64_t>{window.EvalKey()});
    // The MDI test checks that the window gets at least this size.
    EXPECT_EQ(window.sizeHint(), QSize(435, 300));
}

TEST(Zk3MatrixGraphsWindow, NewBundleDataTurnTheSameWindowFromMeasuredToCorrected) {
    BundleTable table;
    TfrmChild2DGraphs window(KeyA, MakeSetup(), MakeMeasurement(), table.Sources(), 1);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(TitleShown(window), "Amplitude classes (measured)");
    // A negative ModeFrequency marks that no correction was made, and CorrectedPV is then a plain
    // copy of PV.
    EXPECT_LT(window.Data().ModeFrequency, 0);
    EXPECT_EQ(window.Data().CorrectedPV, window.Data().PV);

    // The evaluation setup stores the bundle data; the command then redraws the window.
    table.rows[KeyA.EvalNo()] = test::Bundle;
    // RedrawGraph reads the table again, so the row just stored now gives a mode frequency of 1 Hz
    // and the force and spacer distance of test::Bundle.
    window.RedrawGraph();
    EXPECT_EQ(TitleShown(window), "Amplitude classes (corrected)");
    EXPECT_DOUBLE_EQ(window.Data().ModeFrequency, 1.0);
    EXPECT_DOUBLE_EQ(window.Data().TensionForce, 10000);
    EXPECT_DOUBLE_EQ(window.Data().SpacerDist, 12.5);
    EXPECT_NE(window.Data().CorrectedPV, window.Data().PV);
    // Kind 2, the maximum-amplitude page, so the following redraws can be seen to keep it.
    window.ShowLastPage();
    EXPECT_EQ(TitleShown(window), "Maximum amplitude (corrected)");

    // Bundle data taken away again: back to the measured matrix.
    table.rows.erase(KeyA.EvalNo());
    // With the row erased, the redraw falls back to the measured matrix and stays on the last
    // page.
    window.RedrawGraph();
    EXPECT_EQ(TitleShown(window), "Maximum amplitude (measured)");
    EXPECT_EQ(window.ShownKind(), 2) << "a redraw keeps the page shown";
}

TEST(Zk3MatrixGraphsWindow, TwoWindowsKeepTheirOwnCorrectionThroughRedrawingAll) {
    BundleTable table;
    table.rows[KeyA.EvalNo()] = test::Bundle;
    // Same weight as test::Bundle, but four times the force over 40 m: the wave speed doubles and
    // the subspan is shorter, giving 2.5 Hz instead of 1 Hz.
    table.rows[KeyB.EvalNo()] = {40000, 1, 10, 40}; // f1 = 2.5 Hz
    const MeasurementData measured = MakeMeasurement();
    TfrmChild2DGraphs a(KeyA, MakeSetup(), measured, table.Sources(), 1);
    TfrmChild2DGraphs b(KeyB, MakeSetup(), measured, table.Sources(), 2);
    // A third window with no row in the table, so it must stay uncorrected while its neighbours
    // are corrected.
    TfrmChild2DGraphs c(MeasurementKey{2, 1}, MakeSetup(), measured, table.Sources(), 3);
    for (auto* w : {&a, &b, &c})
        w->setAttribute(Qt::WA_DeleteOnClose, false);

    // A second round shows that redrawing again neither loses a correction nor carries one over
    // from another window.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Cleared each round so that only this round's reads are compared.
        table.asked.clear();
        // What redrawing all pages does: every window, the last opened first.
        for (auto* w : {&c, &b, &a})
            w->RedrawGraph();
        EXPECT_EQ(table.asked, (std::vector<std::int64_t>{MeasurementKey{2, 1}.EvalNo(),
                                                          KeyB.EvalNo(), KeyA.EvalNo()}))
            << "each window reads the row of its own measurement";
        EXPECT_DOUBLE_EQ(a.Data().ModeFrequency, 1.0);
        EXPECT_DOUBLE_EQ(b.Data().ModeFrequency, 2.5);
        EXPECT_DOUBLE_EQ(b.Data().SubspanLength, 40);
        EXPECT_LT(c.Data().ModeFrequency, 0) << "no row: no bundle data";
        EXPECT_EQ(TitleShown(a), "Amplitude classes (corrected)");
        EXPECT_EQ(TitleShown(b), "Amplitude classes (corrected)");
        EXPECT_EQ(TitleShown(c), "Amplitude classes (measured)");
    }
}

// On the last page, ReplaceCounts stores the new PV, corrects it again with the same bundle row
// and redraws without leaving that page.
TEST(Zk3MatrixGraphsWindow, EditedCountsAreCorrectedAndShownOnTheSamePage) {
    BundleTable table;
    table.rows[KeyA.EvalNo()] = test::Bundle;
    TfrmChild2DGraphs window(KeyA, MakeSetup(), MakeMeasurement(), table.Sources(), 1);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.ShowLastPage();
    PVMatrix pv{};
    pv[0][7] = 5; // only frequency class 8, amplitude class 1
    window.ReplaceCounts(pv);
    EXPECT_EQ(window.Data().PV, pv);
    // The single count in amplitude class 1 moves up to class 2 in the corrected matrix.
    EXPECT_EQ(window.Data().CorrectedPV[1][7], 5u) << "corrected again";
    EXPECT_EQ(window.ShownKind(), 2);
    window.Page()->EnsureBuilt();
    const auto& sets = window.Page()->Graph()->DataSets();
    ASSERT_EQ(sets.size(), 1u);
    // One data set with one value per frequency class: 2, the amplitude class now holding the
    // corrected count, appears only in the eighth class, and 0 appears where there is no count.
    EXPECT_EQ(sets[0].Y, std::vector<double>({0, 0, 0, 0, 0, 0, 0, 2}));
}

TEST(Zk3MatrixGraphsWindow, WithoutACorrectionTheMeasuredMatrixIsShown) {
    // Default GraphSources give the window no bundle data to read at all.
    TfrmChild2DGraphs window(KeyA, MakeSetup(), MakeMeasurement(), GraphSources{}, 1);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(window.Data().CorrectedPV, window.Data().PV);
    EXPECT_EQ(TitleShown(window), "Amplitude classes (measured)");
}

TEST(Zk3MatrixGraphsWindow, EveryPageIsDrawnInTheMdiAreaAsSoonAsItIsShown) {
    BundleTable table;
    table.rows[KeyA.EvalNo()] = test::Bundle;
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    // WA_DeleteOnClose is left as it is here; the window is a child of the area's subwindow, which
    // owns it.
    auto* window = new TfrmChild2DGraphs(KeyA, MakeSetup(), MakeMeasurement(), table.Sources(), 1);
    area.addSubWindow(window)->show();
    QApplication::processEvents();
    // The MDI frame must not squeeze the window below its size hint of 435 x 300.
    EXPECT_GE(window->width(), 435);
    EXPECT_GE(window->height(), 300);

    struct Step {
        int key;
        PageKind kind;
    };
    // Key 0 checks the first page without pressing anything. PageDown on the last page stays at 2,
    // Home and End jump to the ends, and PageUp steps back one page.
    for (const Step step : {Step{0, 0}, Step{Qt::Key_PageDown, 1}, Step{Qt::Key_PageDown, 2},
                            Step{Qt::Key_PageDown, 2}, Step{Qt::Key_Home, 0}, Step{Qt::Key_End, 2},
                            Step{Qt::Key_PageUp, 1}}) {
        if (step.key) Press(*window->Page(), step.key); // the key reaches the page, as a user's
        EXPECT_EQ(window->ShownKind(), step.kind) << "key " << step.key;
        // Without any resize the new page shows its graph.
        EXPECT_GT(talvero::test::InkOf(*window), 1000) << "kind " << step.kind;
    }
}

// Counts the "/Type /Page" keys that are followed by a newline, a carriage return, a slash or a
// space, so the "/Type /Pages" of the page tree is not counted. Returns -1 when the file cannot be
// opened.
int PdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray pdf = file.readAll();
    return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") +
                            pdf.count("/Type /Page/") + pdf.count("/Type /Page "));
}

TEST(Zk3MatrixGraphsWindow, PrintsAllThreePagesInOneJobAndKeepsThePageShown) {
    QTemporaryDir dir;
    BundleTable table;
    TfrmChild2DGraphs window(KeyA, MakeSetup(), MakeMeasurement(), table.Sources(), 1);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    // Moves to kind 1 first, so the test can see that printing all pages returns to it.
    window.ShowNextPage();
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("pages.pdf"));
    // The test takes an empty return value as a finished print job.
    EXPECT_TRUE(window.PrintPages(printer, {}).isEmpty());
    // All three page kinds go into the one PDF job.
    EXPECT_EQ(PdfPageCount(dir.filePath("pages.pdf")), 3);
    EXPECT_EQ(window.ShownKind(), 1);
    ASSERT_NE(window.Page(), nullptr);
}

} // namespace
} // namespace talvero::zk3
