// "&Setup..." of the "&Evaluation" menu: the evaluation row of the active matrix window.

#include "database/DataModule.h"
#include "database/EvalTables.h"
#include "evaluation/EvaluationSetup.h"
#include "graphics/Child2DGraphs.h"
#include "graphics/GraphPage.h" // Child2DGraphs.h hands out a QPointer to it
#include "shell/MainWindow.h"

namespace talvero {

void TfrmMain::EvaluationSetupClick() {
    auto* window = ActiveMatrixWindow();
    if (!window) return;
    RunCommand([&] {
        if (!MeasurementStillStored(*window)) return;
        const QSqlDatabase db = dataModule_->database();
        const qint64 evalNo = window->EvalNo();
        ShowEvaluationSetup(db, evalNo, ui_, this);
        // Whatever the dialog ended with, the window shows the evaluation as now stored.
        window->Reevaluate(LoadEvaluationInput(db, evalNo));
    });
}

} // namespace talvero
