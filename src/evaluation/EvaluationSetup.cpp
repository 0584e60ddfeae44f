/*
 * Loads the evaluation input of one EVALS row, runs the setup dialog on it and lets the dialog
 * write its changes through two callbacks that capture the database and the row number.
 */
#include "evaluation/EvaluationSetup.h"

#include "database/EvalTables.h"
#include "evaluation/EditEval.h"
#include "ui/Interaction.h"

namespace talvero {

int ShowEvaluationSetup(const QSqlDatabase& db, qint64 evalNo, Interaction& ui, QWidget* parent) {
    const EvaluationInput stored = LoadEvaluationInput(db, evalNo);
    TfrmEditEval dialog(
        stored, ui,
        [&](const EvalsRow& row) {
            EvalsRow keyed = row;
            // The written row always carries evalNo, whatever key the dialog's row holds.
            keyed.EvalNo = evalNo;
            WriteEvalsRow(db, keyed);
        },
        [&](const QList<LayerRow>& layers) { WriteLayers(db, evalNo, layers); }, parent);
    return ui.execDialog(dialog);
}

} // namespace talvero
