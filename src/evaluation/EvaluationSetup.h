#pragma once

// The evaluation setup of one measurement over the tables: the dialog on its EVALS row,
// its LAYERS rows and the MATERIAL list.

#include <QSqlDatabase>

class QWidget;

namespace talvero {

class Interaction;

// Shows "Evaluation setup" for the row evalNo (which must exist; DatabaseError otherwise)
// and returns the dialog's result. The caller evaluates again whatever the result.
int ShowEvaluationSetup(const QSqlDatabase& db, qint64 evalNo, Interaction& ui,
                        QWidget* parent = nullptr);

} // namespace talvero
