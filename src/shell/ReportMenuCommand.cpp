// "&Report..." and "Generate Report": the evaluation report of the active matrix window.

#include "database/DataModule.h"
#include "database/DataNames.h"
#include "evaluation/SelWind.h"
#include "graphics/Child2DGraphs.h"
#include "graphics/GraphPage.h" // Child2DGraphs.h hands out a QPointer to it
#include "graphics/PagedGraphWindow.h"
#include "reports/ReportPreviewDialog.h"
#include "shell/MainWindow.h"

#include <algorithm>

namespace talvero {

void TfrmMain::ReportClick() {
    auto* window = ActiveMatrixWindow();
    if (!window) return;
    RunCommand([&] {
        if (!MeasurementStillStored(*window)) return;
        const SettingTyp& setup = window->Document().Setup();
        if (setup.HasWind) {
            const int n = setup.WindClasses.Count();
            TfrmSelWind select(n, this);
            select.SetRange(1, n);
            // Cancel keeps the range of the last report (all wind classes before any).
            if (ui_.execDialog(select) == QDialog::Accepted) {
                reportFirstWind_ = std::min(select.First(), select.Last());
                reportLastWind_ = std::max(select.First(), select.Last());
            }
        } else {
            reportFirstWind_ = 1;
            reportLastWind_ = 1;
        }
        const MeasurementKey key = window->Key();
        const std::optional<MatrixRow> row = dataModule_->FindMatrix(key.SerialNo, key.MeasNo);
        if (!row) return;
        const auto input =
            window->Document().ReportInput(row->FileName, reportFirstWind_, reportLastWind_);
        report::ShowEvaluationReport(this, ui_, *input, AllPagesPdfOf(*window));
    });
}

} // namespace talvero
