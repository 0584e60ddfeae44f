// Commands on the active graph window: paging, printing, evaluation setup and report.

#include "data/PdfPrintTarget.h"
#include "database/DataModule.h"
#include "database/DataNames.h"
#include "database/EvalTables.h"
#include "graphics/Child2DGraphs.h"
#include "graphics/ChildTimeHist.h"
#include "graphics/GraphPage.h"
#include "graphics/GraphPrintCommand.h" // Child2DGraphs.h hands out a QPointer to it
#include "graphics/GraphWindow.h"
#include "graphics/PagedGraphWindow.h"
#include "shell/MainWindow.h"
#include "ui/PrintTarget.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>

namespace talvero {

// Each of these three casts gives null when no child is active or when the active child is of
// another kind, because qobject_cast yields null on a type mismatch.
TfrmChild2DGraphs* TfrmMain::ActiveMatrixWindow() const {
    return qobject_cast<TfrmChild2DGraphs*>(ActiveChild());
}

PagedGraphWindow* TfrmMain::ActiveGraphWindow() const {
    return qobject_cast<PagedGraphWindow*>(ActiveChild());
}

GraphWindow* TfrmMain::ActiveGraph() const {
    return qobject_cast<GraphWindow*>(ActiveChild());
}

// A paged graph window is tried first, then a time history window; any other child, or none, gives
// null.
GraphPage* TfrmMain::ActiveGraphPage() const {
    if (auto* window = ActiveGraphWindow()) return window->Page();
    if (auto* history = ActiveTimeHistWindow()) return history->Page();
    return nullptr;
}

// The paging commands use the same order as ActiveGraphPage, and they do nothing when neither kind
// of window is active.
void TfrmMain::ShowNextPage() {
    if (auto* window = ActiveGraphWindow())
        window->ShowNextPage();
    else if (auto* history = ActiveTimeHistWindow())
        history->ShowNextPage();
}

void TfrmMain::ShowPreviousPage() {
    if (auto* window = ActiveGraphWindow())
        window->ShowPreviousPage();
    else if (auto* history = ActiveTimeHistWindow())
        history->ShowPreviousPage();
}

void TfrmMain::ShowFirstPage() {
    if (auto* window = ActiveGraphWindow())
        window->ShowFirstPage();
    else if (auto* history = ActiveTimeHistWindow())
        history->ShowFirstPage();
}

void TfrmMain::ShowLastPage() {
    if (auto* window = ActiveGraphWindow())
        window->ShowLastPage();
    else if (auto* history = ActiveTimeHistWindow())
        history->ShowLastPage();
}

// Visits the children from last to first. A paged window redraws itself, and a time history window
// is handed the current FFT window kind, so both pick up a kind the FFT items have just set.
void TfrmMain::RedrawAllPages() {
    QList<QMdiSubWindow*> children = Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto* window = qobject_cast<PagedGraphWindow*>((*it)->widget()))
            window->RedrawGraph();
        else if (auto* history = qobject_cast<TfrmChildTimeHist*>((*it)->widget()))
            history->SetWindowKind(FftWindowFromInt(windowType_)); // redraws it
}

void TfrmMain::PrintGraphClick() {
    PrintActiveGraph(false);
}

void TfrmMain::PrintAsShownClick() {
    PrintActiveGraph(true);
}

// asShown tells the two print items apart. The PDF is named from the page's file stem, so stem
// "M12" gives "M12.pdf", or "graph.pdf" without a page; a cancelled dialog returns without any
// message.
void TfrmMain::PrintActiveGraph(bool asShown) {
    GraphWindow* window = ActiveGraph();
    if (!window) return;
    QString failure;
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageOrientation(QPageLayout::Landscape);
        const QString name = window->Page() ? window->Page()->FileStem() + QStringLiteral(".pdf")
                                            : QStringLiteral("graph.pdf");
        if (!ChoosePdfWithoutPrinter(printer, ui_, QStringLiteral("Print graph"), name)) return;
        const auto pdf = RedirectPdfOutput(printer);
        // FinishPdfOutput gets the redirection and the result of printing and returns a text; an
        // empty text means nothing failed.
        failure = FinishPdfOutput(pdf.get(), window->PrintGraphPage(printer, asShown));
    }
    if (!failure.isEmpty()) ui_.message(MessageKind::Error, failure);
}

// Unlike PrintActiveGraph, which takes any graph window, this needs a paged graph window.
void TfrmMain::PrintClick() {
    auto* window = ActiveGraphWindow();
    if (!window) return;
    QPrinter printer(QPrinter::HighResolution);
    // Without a printer the dialog offers a PDF file; every page chosen goes into it.
    OfferPdfWithoutPrinter(printer, QStringLiteral("graphs.pdf"));
    RunPrintCommand(*window, ui_, printer);
}

// The key comes from the window's evaluation number. When the matrix row is gone, the user is told
// the measurement and recorder numbers and false is returned, so the caller stops before touching
// the database.
bool TfrmMain::MeasurementStillStored(const TfrmChild2DGraphs& window) {
    const MeasurementKey key = MeasurementKey::FromEvalNo(window.EvalNo());
    if (dataModule_->FindMatrix(key.SerialNo, key.MeasNo)) return true;
    ui_.message(MessageKind::Error,
                QStringLiteral("Measurement no. %1 of recorder no. %2 no longer exists in the "
                               "database.")
                    .arg(key.MeasNo)
                    .arg(key.SerialNo));
    return false;
}

// The document is a copy taken by value. It gets the key and the evaluation input opened from the
// database before the window takes it; the window then gets the next window number, is shown, and
// the key is recorded as opened.
TfrmChild2DGraphs* TfrmMain::NewMatrixWindow(MeasurementKey key, MeasurementDocument document) {
    const QSqlDatabase db = dataModule_->database();
    document.SetKey(key, OpenEvaluationInput(db, key.EvalNo()));
    auto* window = new TfrmChild2DGraphs(document, NextWindowNumber(), &ui_);
    ShowChild(window);
    MeasurementOpened(key);
    return window;
}

} // namespace talvero
