/*
 * Tests the matrix graphs child window: its caption, evaluation number and list of page kinds,
 * paging between those kinds by key, how a re-evaluation adds or drops damage pages, and printing
 * to PDF through PrintPages, PrintGraphPage and RunPrintCommand. MakeWindow builds every window
 * from the shared fixtures. Press delivers a key at once. PdfPageCount reads back how many sheets
 * a print job wrote. The second block checks the "Page N of M" text, which carries the key hint on
 * screen and the number alone on paper.
 */
#include "graphics/Child2DGraphs.h"
#include "GraphFixtures.h"
#include "ScriptedInteraction.h"
#include "graphics/GraphPage.h"
#include "graphics/GraphPrintCommand.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace talvero {
namespace {

using test::MakeInput;
using test::MakeMeasurement;
using test::MakeSetup;

// Builds a document keyed by recorder 1234 and measurement 7 from the fixture setup, measurement
// and input; the window number names the page and plot objects, as "pPage3" and "pGraph3" for 3.
std::unique_ptr<TfrmChild2DGraphs> MakeWindow(const test::SetupShape& shape, int useCode,
                                              int windowNumber = 3) {
    const SettingTyp setup = MakeSetup(shape);
    const MeasurementDocument document(MeasurementKey{1234, 7}, setup, MakeMeasurement(setup),
                                       MakeInput(useCode), true);
    auto window = std::make_unique<TfrmChild2DGraphs>(document, windowNumber);
    window->resize(640, 480);
    return window;
}

void Press(QWidget& target, int key) {
    // sendEvent delivers the key synchronously, so the window's state can be checked straight
    // after the call without running an event loop.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&target, &press);
}

int PdfPageCount(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives -1, so it fails a page-count check instead of passing one
    // that expects 0.
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray pdf = file.readAll();
    // Each of the four characters after "/Type /Page" rules out "/Type /Pages", so only page
    // objects are counted.
    return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") +
                            pdf.count("/Type /Page/") + pdf.count("/Type /Page "));
}

TEST(MatrixGraphsWindow, ShowsTheFirstPageOfItsMeasurementUnderItsCaption) {
    auto window = MakeWindow({16, 16, 0, false}, 3, 3);
    EXPECT_EQ(window->windowTitle(), "Recorder No.: 1234 / Meas. no.: 7");
    // The evaluation number combines recorder and measurement number: 1234 + 7 × 65535 = 459979.
    EXPECT_EQ(window->EvalNo(), 1234 + 7 * 65535);
    EXPECT_EQ(window->PageKinds(), QList<int>({0, 1, 4, 5}));
    EXPECT_EQ(window->ShownKind(), 0);
    EXPECT_EQ(window->CurrentPageNumber(), 1);
    ASSERT_NE(window->Page(), nullptr);
    EXPECT_EQ(window->Page()->objectName(), "pPage3");
    EXPECT_EQ(window->Page()->Plot()->objectName(), "pGraph3");
}

TEST(MatrixGraphsWindow, PagingKeysWalkTheAvailableKindsAndStopAtTheEnds) {
    auto window = MakeWindow({16, 16, 0, false}, 3);
    window->show();
    struct Step {
        int key;
        PageKind kind;
    };
    // Starting at kind 0, three Page Downs walk 1, 4, 5 and skip the absent kinds 2 and 3; Page Up
    // returns to 4, Home jumps to 0, Page Up on the first page stays at 0, and End jumps to 5.
    const Step steps[] = {{Qt::Key_PageDown, 1}, {Qt::Key_PageDown, 4}, {Qt::Key_PageDown, 5},
                          {Qt::Key_PageUp, 4},   {Qt::Key_Home, 0},     {Qt::Key_PageUp, 0},
                          {Qt::Key_End, 5}};
    for (const auto& step : steps) {
        Press(*window->Page(), step.key); // the key reaches the page, as a user's would
        EXPECT_EQ(window->ShownKind(), step.kind) << "after key " << step.key;
    }

    // Page Down on the last page keeps the page: nothing is rebuilt.
    GraphPage* last = window->Page();
    // This key goes to the window itself rather than to the page.
    Press(*window, Qt::Key_PageDown);
    EXPECT_EQ(window->ShownKind(), 5);
    EXPECT_EQ(window->Page(), last);
    EXPECT_FALSE(window->ShowNextPage());
}

TEST(MatrixGraphsWindow, DamagePagesAppearOnceTheEvaluationHasAFactor) {
    auto window = MakeWindow({16, 16, 6, false}, 3);
    // With 6 as the third shape field instead of 0, kind 2 joins the list.
    EXPECT_EQ(window->PageKinds(), QList<int>({0, 1, 2, 4, 5}));
    window->ShowLastPage();
    ASSERT_EQ(window->ShownKind(), 5);

    // An input built with 20.0 gives the evaluation a positive factor, which adds kinds 6 to 8 and
    // sends the window back to kind 0 from the last page.
    window->Reevaluate(MakeInput(2, 20.0));
    EXPECT_EQ(window->PageKinds(), QList<int>({0, 1, 2, 4, 5, 6, 7, 8}));
    EXPECT_EQ(window->ShownKind(), 0) << "the window shows its first page again";
    EXPECT_GT(window->Document().Result().Conductor.Factor, 0);

    // Going back to use code 3 drops the three damage kinds again.
    window->Reevaluate(MakeInput(3));
    EXPECT_EQ(window->PageKinds(), QList<int>({0, 1, 2, 4, 5}));
}

TEST(MatrixGraphsWindow, PrintsChosenPagesInOneJobAndKeepsTheGraphShown) {
    QTemporaryDir dir;
    auto window = MakeWindow({16, 16, 0, false}, 2);
    window->ShowNextPage();
    ASSERT_EQ(window->ShownKind(), 1);

    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("pages.pdf"));
    // Pages 2 to 3, two copies, collated: 2 pages × 2 copies give 4 PDF pages, while the shown
    // kind stays 1.
    const QString error = window->PrintPages(printer, {PrintRange::PageRange, 2, 3, 2, true});
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(PdfPageCount(dir.filePath("pages.pdf")), 4);
    EXPECT_EQ(window->ShownKind(), 1);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait)
        << "the printer's orientation is restored after the job";

    QPrinter single;
    single.setOutputFormat(QPrinter::PdfFormat);
    single.setOutputFileName(dir.filePath("graph.pdf"));
    // PrintGraphPage prints only the page shown, so the file holds one page.
    EXPECT_TRUE(window->PrintGraphPage(single).isEmpty());
    EXPECT_EQ(PdfPageCount(dir.filePath("graph.pdf")), 1);
}

TEST(MatrixGraphsWindow, AnEvaluationThatCannotBeComputedIsExplainedOnEveryPage) {
    const SettingTyp setup = MakeSetup({16, 16, 6, false});
    // An input with a factor of 0.0 leaves the evaluation not computable, as the asserts below
    // require.
    TfrmChild2DGraphs window(MeasurementDocument(MeasurementKey{1234, 7}, setup,
                                                 MakeMeasurement(setup), MakeInput(2, 0.0), true),
                             1);
    // The window lives on the stack here, so closing it must not also delete it.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_FALSE(window.Status().Computable);
    ASSERT_FALSE(window.Status().Reason.isEmpty());
    EXPECT_EQ(window.PageKinds(), QList<int>({0, 1, 2, 4, 5})) << "no damage pages";
    // Visits every kind from the first; each page is built before its items are read, and one of
    // its text items must equal the status reason.
    do {
        window.Page()->EnsureBuilt();
        bool shown = false;
        ChartPlot* plot = window.Page()->Plot();
        for (int i = 0; i < plot->itemCount(); ++i)
            if (auto* text = qobject_cast<QCPItemText*>(plot->item(i)))
                shown = shown || text->text() == window.Status().Reason;
        EXPECT_TRUE(shown) << "kind " << window.ShownKind();
    } while (window.ShowNextPage());
}

TEST(MatrixGraphsWindow, PrintCommandPrintsTheDialogsChoiceInOneJob) {
    QTemporaryDir dir;
    auto window = MakeWindow({16, 16, 0, false}, 3);
    window->ShowNextPage();
    test::ScriptedInteraction ui;
    // The first scripted dialog checks that the range offered is pages 1 to 4 with a selection
    // option, then chooses the selection in three copies; the second dialog cancels.
    ui.dialogs.push_back([&](QDialog& dialog) {
        auto& print = dynamic_cast<QPrintDialog&>(dialog);
        EXPECT_EQ(print.minPage(), 1);
        EXPECT_EQ(print.maxPage(), 4);
        EXPECT_TRUE(print.testOption(QAbstractPrintDialog::PrintSelection));
        QPrinter* printer = print.printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(dir.filePath("selection.pdf"));
        printer->setPrintRange(QPrinter::Selection);
        printer->setCopyCount(3);
        return int(QDialog::Accepted);
    });
    ui.dialogs.push_back([](QDialog&) { return int(QDialog::Rejected); });
    QPrinter printer;
    EXPECT_TRUE(RunPrintCommand(*window, ui, printer).isEmpty());
    EXPECT_EQ(PdfPageCount(dir.filePath("selection.pdf")), 3) << "the graph shown, 3 times";
    EXPECT_EQ(window->ShownKind(), 1);
    // A cancelled dialog still returns an empty message and prints nothing.
    EXPECT_TRUE(RunPrintCommand(*window, ui, printer).isEmpty()) << "cancelled: nothing";
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.allUsed());
}

TEST(MatrixGraphsWindow, PrintRequestComesFromThePrintersChoice) {
    QPrinter printer;
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    printer.setCopyCount(2);
    printer.setCollateCopies(false);
    // The request takes the printer's range, from and to pages, copy count and collate flag field
    // by field.
    const PrintRequest request = PrintRequestFromPrinter(printer);
    EXPECT_EQ(request.Range, PrintRange::PageRange);
    EXPECT_EQ(request.FromPage, 2);
    EXPECT_EQ(request.ToPage, 3);
    EXPECT_EQ(request.Copies, 2);
    EXPECT_FALSE(request.Collate);
}

} // namespace
} // namespace talvero

namespace talvero {
namespace {

// Builds the page first, then keeps only the text items that start with "Page ", the page-number
// label.
QStringList PageTexts(GraphPage& page) {
    page.EnsureBuilt();
    QStringList texts;
    QCustomPlot& plot = page.Graph()->Plot();
    for (int i = 0; i < plot.itemCount(); ++i)
        if (auto* text = qobject_cast<QCPItemText*>(plot.item(i)))
            if (text->text().startsWith(QStringLiteral("Page "))) texts << text->text();
    return texts;
}

TEST(MatrixGraphsWindow, EveryPageSaysWhichOfHowManyItIsAndHowToTurn) {
    auto window = MakeWindow({16, 16, 0, false}, 3);
    const int count = window->PageCount();
    ASSERT_GT(count, 1);
    EXPECT_EQ(PageTexts(*window->Page()),
              QStringList{QStringLiteral("Page 1 of %1 (Page Down / Page Up)").arg(count)});
    window->ShowNextPage();
    EXPECT_EQ(PageTexts(*window->Page()),
              QStringList{QStringLiteral("Page 2 of %1 (Page Down / Page Up)").arg(count)});
    // On paper the number alone: in a job of pages ("Print...") and on the page that
    // "Print graph", the page's "Print..." and "Save as" PDF build from the one shown.
    EXPECT_EQ(window->PrintedContent(window->ShownKind()).PageText,
              QStringLiteral("Page 2 of %1").arg(count));
    const auto printed = window->Page()->MakePrintPage(QSize(1123, 794));
    // The page made for printing from the page shown keeps the number but drops the key hint.
    EXPECT_EQ(PageTexts(*printed), QStringList{QStringLiteral("Page 2 of %1").arg(count)});
}

} // namespace
} // namespace talvero
