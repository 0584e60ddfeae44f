// Commands on the active graph window: paging, printing, evaluation setup and report.

#include "database/DataModule.h"
#include "database/DataNames.h"
#include "database/EvalTables.h"
#include "graphics/Child2DGraphs.h"
#include "graphics/ChildTimeHist.h"
#include "graphics/GraphPage.h"
#include "graphics/GraphPrintCommand.h" // Child2DGraphs.h hands out a QPointer to it
#include "shell/MainWindow.h"
#include "data/PdfPrintTarget.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPrinterInfo>

namespace talvero {

TfrmChild2DGraphs* TfrmMain::ActiveMatrixWindow() const {
    return qobject_cast<TfrmChild2DGraphs*>(ActiveChild());
}

void TfrmMain::ShowNextPage() {
    if (auto* window = ActiveMatrixWindow())
        window->ShowNextPage();
    else if (auto* history = ActiveTimeHistWindow())
        history->ShowNextPage();
}

void TfrmMain::ShowPreviousPage() {
    if (auto* window = ActiveMatrixWindow())
        window->ShowPreviousPage();
    else if (auto* history = ActiveTimeHistWindow())
        history->ShowPreviousPage();
}

void TfrmMain::ShowFirstPage() {
    if (auto* window = ActiveMatrixWindow())
        window->ShowFirstPage();
    else if (auto* history = ActiveTimeHistWindow())
        history->ShowFirstPage();
}

void TfrmMain::ShowLastPage() {
    if (auto* window = ActiveMatrixWindow())
        window->ShowLastPage();
    else if (auto* history = ActiveTimeHistWindow())
        history->ShowLastPage();
}

void TfrmMain::RedrawAllPages() {
    QList<QMdiSubWindow*> children = Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto* window = qobject_cast<TfrmChild2DGraphs*>((*it)->widget()))
            window->RedrawGraph();
        else if (auto* history = qobject_cast<TfrmChildTimeHist*>((*it)->widget()))
            history->SetWindowKind(FftWindowFromInt(windowType_)); // redraws it
}

std::unique_ptr<PdfPrintTarget> TfrmMain::PreparePrinter(QPrinter& printer, const QString& caption,
                                                         bool& cancelled) {
    cancelled = false;
    if (!QPrinterInfo::defaultPrinter().isNull() || !QPrinterInfo::availablePrinters().isEmpty())
        return nullptr;
    // No printer installed: the pages go into a PDF file of the user's choice instead.
    const QString path =
        ui_.saveFileName(caption, QStringLiteral("graph.pdf"), QStringLiteral("PDF file (*.pdf)"));
    if (path.isEmpty()) {
        cancelled = true;
        return nullptr;
    }
    auto target = std::make_unique<PdfPrintTarget>(path);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(target->PartPath());
    return target;
}

void TfrmMain::PrintGraphClick() {
    auto* window = ActiveMatrixWindow();
    auto* history = window ? nullptr : ActiveTimeHistWindow();
    if (!window && !history) return;
    QString failure;
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageOrientation(QPageLayout::Landscape);
        bool cancelled = false;
        const auto pdf = PreparePrinter(printer, QStringLiteral("Print graph"), cancelled);
        if (cancelled) return;
        failure = window ? window->PrintGraphPage(printer) : history->PrintGraphPage(printer);
        if (failure.isEmpty() && pdf) failure = pdf->Finish();
    }
    if (!failure.isEmpty()) ui_.message(MessageKind::Error, failure);
}

void TfrmMain::PrintClick() {
    auto* window = ActiveMatrixWindow();
    if (!window) return;
    QPrinter printer(QPrinter::HighResolution);
    bool cancelled = false;
    // Without a printer every page chosen in the dialog goes into the one PDF file.
    const auto pdf = PreparePrinter(printer, QStringLiteral("Print"), cancelled);
    if (cancelled) return;
    if (!RunPrintCommand(*window, ui_, printer).isEmpty() || !pdf || !pdf->Printed()) return;
    const QString failure = pdf->Finish();
    if (!failure.isEmpty()) ui_.message(MessageKind::Error, failure);
}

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

TfrmChild2DGraphs* TfrmMain::NewMatrixWindow(MeasurementKey key, MeasurementDocument document) {
    const QSqlDatabase db = dataModule_->database();
    FindOrAppendEvalsRow(db, key.EvalNo());
    document.SetKey(key, LoadEvaluationInput(db, key.EvalNo()));
    ++windowCounter_;
    auto* window = new TfrmChild2DGraphs(document, windowCounter_, &ui_);
    QMdiSubWindow* sub = MDIClient->addSubWindow(window);
    sub->show();
    window->setFocus();
    AppIdle();
    return window;
}

} // namespace talvero
