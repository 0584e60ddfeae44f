// "&Edit...": the peak-valley counts of the active matrix graph window, edited and stored.

#include "data/MeasurementFile.h"
#include "database/DataModule.h"
#include "database/DataNames.h"
#include "evaluation/EditMatrix.h"
#include "evaluation/EditedCounts.h"
#include "graphics/Child2DGraphs.h"
#include "graphics/GraphPage.h" // Child2DGraphs.h hands out a QPointer to it
#include "shell/MainWindow.h"

#include <memory>

namespace talvero {

void TfrmMain::EditClick() {
    TfrmChild2DGraphs* window = ActiveMatrixWindow();
    if (!window) return;
    RunCommand([&] {
        // A window may outlive its measurement; then there is no file of its own to write.
        if (!MeasurementStillStored(*window)) return;
        const MeasurementDocument& document = window->Document();
        TfrmEditMatrix editor(document.Setup(), document.Recorded(), ui_, this);
        if (ui_.execDialog(editor) != QDialog::Accepted) return;
        auto data = std::make_unique<MeasurementData>(document.Recorded());
        TakeEditedCounts(document.Setup(), editor.Data(), *data);
        const MeasurementKey key = window->Key();
        const std::optional<MatrixRow> row = dataModule_->FindMatrix(key.SerialNo, key.MeasNo);
        if (!row) return;
        dataModule_->RewriteMeasurement(row->FileName, document.Setup(), *data);
        // The damage pages follow the counts, so the window evaluates them again.
        window->ReplaceCounts(*data);
    });
}

} // namespace talvero
