// "&Edit...": the peak-valley counts of the active matrix graph window, edited and stored.

#include "data/MeasurementFile.h"
#include "database/DataModule.h"
#include "database/DataNames.h"
#include "evaluation/EditMatrix.h"
#include "evaluation/MatrixEdit.h"
#include "graphics/Child2DGraphs.h"
#include "graphics/GraphPage.h" // Child2DGraphs.h hands out a QPointer to it
#include "shell/MainWindow.h"

namespace talvero {

void TfrmMain::Edit1Click() {
    TfrmChild2DGraphs* window = ActiveMatrixWindow();
    if (!window) return;
    RunCommand([&] {
        // A window may outlive its measurement; then there is no file of its own to write.
        if (!MeasurementStillStored(*window)) return;
        TfrmEditMatrix editor(window->Setup(), window->Recorded(), ui_, this);
        if (ui_.execDialog(editor) != QDialog::Accepted) return;
        const SettingTyp& setup = window->Setup();
        MeasurementData data = window->Recorded();
        TakeEditedCounts(setup, editor.Data(), data);
        const EvalKeyParts key = SplitEvalNo(window->EvalNo());
        const std::optional<MatrixRow> row = DataModule->FindMatrix(key.SerialNo, key.MeasNo);
        if (!row) return;
        SaveMeasurementFile(DataModule->MeasurementPath(row->FileName), setup, data);
        window->SetMeasurement(data);
        // The damage pages follow the counts, so the window evaluates them again.
        const int kind = window->GraphKind();
        window->RunEvaluation();
        window->BuildPageList();
        window->SetGraphKind(window->PageKinds().contains(kind) ? kind : window->FirstPage());
        window->RedrawGraph();
    });
}

} // namespace talvero
