#pragma once

// The evaluation rows of a measurement: its EVALS row, the conductor's LAYERS rows and
// the MATERIAL list, read into and written from the plain evaluation input record.

#include "data/EvaluationInput.h"

#include <QHash>
#include <QSqlDatabase>
#include <optional>

namespace talvero {

std::optional<EvalsRow> ReadEvalsRow(const QSqlDatabase& db, qint64 evalNo);
// The row of evalNo; when there is none, a row with the new-row defaults is appended.
EvalsRow FindOrAppendEvalsRow(const QSqlDatabase& db, qint64 evalNo, bool* appended = nullptr);
// Overwrites every field of the row row.EvalNo (which must exist).
void WriteEvalsRow(const QSqlDatabase& db, const EvalsRow& row);

QList<LayerRow> ReadLayers(const QSqlDatabase& db, qint64 evalNo); // in index order
// Replaces the layers of evalNo by the given ones, in their order.
void WriteLayers(const QSqlDatabase& db, qint64 evalNo, const QList<LayerRow>& layers);
QList<MaterialRow> ReadMaterials(const QSqlDatabase& db); // by ID

// The EVALS rows and the layers of many measurements at once (a campaign), as
// ReadEvalsRow and ReadLayers give them one by one; a key without a row is left out.
QHash<qint64, EvalsRow> ReadEvalsRows(const QSqlDatabase& db, const QList<qint64>& evalNos);
QHash<qint64, QList<LayerRow>> ReadLayersOf(const QSqlDatabase& db, const QList<qint64>& evalNos);

// EVALS row (which must exist; DatabaseError otherwise), its layers and all materials.
EvaluationInput LoadEvaluationInput(const QSqlDatabase& db, qint64 evalNo);
// The same for a measurement being opened: its EVALS row is appended with the defaults
// when it has none. *appended (when given) says whether it was.
EvaluationInput OpenEvaluationInput(const QSqlDatabase& db, qint64 evalNo,
                                    bool* appended = nullptr);
// Writes the EVALS row and the layers of input.Evals.EvalNo in one transaction,
// appending the row when it is missing. MATERIAL is never written.
void SaveEvaluationInput(const QSqlDatabase& db, const EvaluationInput& input);

} // namespace talvero
