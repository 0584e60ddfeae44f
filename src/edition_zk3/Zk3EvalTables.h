#pragma once

// The evaluation row of one measurement of the second program: the description of the
// measuring point and the bundle data that correct its matrix for the sensor's place in
// the subspan, as a plain record read from and written to EVALS.

#include "edition_zk3/Zk3Records.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace talvero::zk3 {

// One EVALS row. A new row starts with every number at 0: without bundle data the matrix
// is shown as measured.
struct EvalsRow {
    qint64 EvalNo = 0; // MeasurementKey::EvalNo()
    QString Line, Volt, Conductor, Location, Company, Engineer, Terrain;
    QString Damper;              // the spacer (type and number)
    std::optional<int> Span = 0; // m; a new row stores 0, an emptied field nothing
    QString Remark;
    double Dist = 0;    // m, sensor to the nearer spacer damper clamp
    double Weight = 0;  // kg/m
    double Force = 0;   // N, conductor tension
    double Subspan = 0; // m
    double Bundle = 0;  // m, bundle spacing
    QString BundleTyp;

    bool operator==(const EvalsRow&) const = default;
};

std::optional<EvalsRow> ReadEvalsRow(const QSqlDatabase& db, qint64 evalNo);
// The row of evalNo; when there is none, a new row (texts empty, numbers 0) is appended.
EvalsRow FindOrAppendEvalsRow(const QSqlDatabase& db, qint64 evalNo, bool* appended = nullptr);
// Overwrites every field of the row row.EvalNo; DatabaseError when there is none.
void WriteEvalsRow(const QSqlDatabase& db, const EvalsRow& row);

// Hands the row's bundle data (FORCE, WEIGHT, DIST, SUBSPAN) to the measurement, whose
// matrix is then corrected from them.
void TakeBundleData(const EvalsRow& row, MeasurementData& data);

} // namespace talvero::zk3
