// Commands on the active graph window: paging, printing, evaluation setup and report.

#include "database/DataModule.h"
#include "database/DataNames.h"
#include "database/EvalTables.h"
#include "evaluation/EditEval.h"
#include "evaluation/SelWind.h"
#include "graphics/Child2DGraphs.h"
#include "reports/ReportPreviewDialog.h"
#include "shell/MainWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace talvero {

TfrmChild2DGraphs* TfrmMain::ActiveMatrixWindow() const {
    return qobject_cast<TfrmChild2DGraphs*>(ActiveChild());
}

void TfrmMain::ShowNextPage() {
    if (auto* window = ActiveMatrixWindow()) window->ShowNextPage();
}

void TfrmMain::ShowPreviousPage() {
    if (auto* window = ActiveMatrixWindow()) window->ShowPreviousPage();
}

void TfrmMain::ShowFirstPage() {
    if (auto* window = ActiveMatrixWindow()) window->ShowFirstPage();
}

void TfrmMain::ShowLastPage() {
    if (auto* window = ActiveMatrixWindow()) window->ShowLastPage();
}

void TfrmMain::RedrawAllPages() {
    QList<QMdiSubWindow*> children = Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto* window = qobject_cast<TfrmChild2DGraphs*>((*it)->widget())) window->RedrawGraph();
}

bool TfrmMain::PreparePrinter(QPrinter& printer, const QString& caption) {
    if (!QPrinterInfo::defaultPrinter().isNull() || !QPrinterInfo::availablePrinters().isEmpty())
        return true;
    // No printer installed: the page goes into a PDF file of the user's choice instead.
    const QString path =
        ui_.saveFileName(caption, QStringLiteral("graph.pdf"), QStringLiteral("PDF file (*.pdf)"));
    if (path.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return true;
}

void TfrmMain::All1Click() {
    auto* window = ActiveMatrixWindow();
    if (!window) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!PreparePrinter(printer, QStringLiteral("Print graph"))) return;
    const QString failure = window->PrintGraphPage(printer);
    if (!failure.isEmpty()) ui_.message(MessageKind::Error, failure);
}

void TfrmMain::Print1Click() {
    auto* window = ActiveMatrixWindow();
    if (!window) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setFromTo(1, window->PageCount());
    printer.setCopyCount(1);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, window->PageCount());
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintSelection |
                      QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize);
    if (ui_.execDialog(dialog) != QDialog::Accepted) return;
    const QString failure = window->PrintPages(printer, PrintRequestFromPrinter(printer));
    if (!failure.isEmpty()) ui_.message(MessageKind::Error, failure);
}

void TfrmMain::Setup2Click() {
    auto* window = ActiveMatrixWindow();
    if (!window) return;
    RunCommand([&] {
        if (!MeasurementStillStored(*window)) return;
        const QSqlDatabase db = DataModule->database();
        const qint64 evalNo = window->EvalNo();
        {
            TfrmEditEval dialog(
                LoadEvaluationInput(db, evalNo), ui_,
                [&](const EvalsRow& row) {
                    EvaluationInput input = LoadEvaluationInput(db, evalNo);
                    input.Evals = row;
                    input.Evals.EvalNo = static_cast<int>(evalNo);
                    SaveEvaluationInput(db, input);
                },
                [&](const QList<LayerRow>& layers) { WriteLayers(db, evalNo, layers); }, this);
            ui_.execDialog(dialog);
        }
        // Whatever the dialog ended with, the window shows the evaluation as now stored.
        window->Reevaluate(LoadEvaluationInput(db, evalNo));
    });
}

void TfrmMain::Matrices1Click() {
    auto* window = ActiveMatrixWindow();
    if (!window) return;
    RunCommand([&] {
        if (!MeasurementStillStored(*window)) return;
        const SettingTyp& setup = window->Setup();
        if (setup.HasWind) {
            const int n = setup.WindClasses.Count();
            TfrmSelWind select(this);
            select.SetRange(1, n, n);
            if (ui_.execDialog(select) == QDialog::Accepted) {
                ReportFirstWind = std::min(select.First(), select.Last());
                ReportLastWind = std::max(select.First(), select.Last());
            }
        } else {
            ReportFirstWind = 1;
            ReportLastWind = 1;
        }
        const EvalKeyParts key = SplitEvalNo(window->EvalNo());
        const std::optional<MatrixRow> row = DataModule->FindMatrix(key.SerialNo, key.MeasNo);
        if (!row) return;
        report::EvaluationReportInput input;
        input.Setup = setup;
        input.Data = window->Data();
        input.Evaluation = window->Input();
        input.Status = window->Status();
        input.DataFileName = row->FileName;
        input.FirstWind = ReportFirstWind;
        input.LastWind = ReportLastWind;
        report::ShowEvaluationReport(this, ui_, input);
    });
}

} // namespace talvero
