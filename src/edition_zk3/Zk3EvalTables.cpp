/*
 * Maps one EVALS row of the second program to and from the database. The shared description
 * columns come first, then six bundle columns in a fixed order. Reading, writing and the insert
 * all rely on that order. ReadEvalsRow walks the query result with a running column index.
 * FindOrAppendEvalsRow reads the row and, when there is none, inserts one with zero numbers.
 * TakeBundleData then hands four of the numbers to a measurement.
 */
#include "edition_zk3/Zk3EvalTables.h"

#include "database/EvalsDescriptionColumns.h"

namespace talvero::zk3 {

namespace {

// The description columns, then the bundle data.
const QStringList& EvalsColumns() {
    // The order of this list is the order in which ReadEvalsRow takes values and WriteEvalsRow
    // supplies them, so a new column must be placed alike in all three; the list is built once, on
    // first use.
    static const QStringList columns =
        EvalsDescriptionColumns() +
        QStringList{QStringLiteral("DIST"),   QStringLiteral("WEIGHT"),
                    QStringLiteral("FORCE"),  QStringLiteral("SUBSPAN"),
                    QStringLiteral("BUNDLE"), QStringLiteral("BUNDLETYP")};
    return columns;
}

} // namespace

std::optional<EvalsRow> ReadEvalsRow(const QSqlDatabase& db, qint64 evalNo) {
    std::optional<QSqlQuery> q = SelectEvalsRow(db, EvalsColumns(), evalNo);
    if (!q) return std::nullopt;
    EvalsRow r;
    int i = 0;
    ReadEvalsDescription(*q, r, &i);
    // ReadEvalsDescription leaves i at the first bundle column, so each call of next takes the
    // following column in EvalsColumns order: DIST, then WEIGHT, and so on.
    const auto next = [&] { return q->value(i++); };
    r.Dist = next().toDouble();
    r.Weight = next().toDouble();
    r.Force = next().toDouble();
    r.Subspan = next().toDouble();
    r.Bundle = next().toDouble();
    r.BundleTyp = TextOf(next());
    return r;
}

EvalsRow FindOrAppendEvalsRow(const QSqlDatabase& db, qint64 evalNo, bool* appended) {
    return FindOrAppendEvalsRowBy(
        evalNo, appended, [&] { return ReadEvalsRow(db, evalNo); },
        [&] {
            // Only the key and the numeric columns are named here; BUNDLETYP and the description
            // texts get whatever the table gives an unnamed column.
            RunSql(db,
                   QStringLiteral("INSERT INTO \"EVALS\" (\"EVALNO\", \"SPAN\", \"DIST\", "
                                  "\"WEIGHT\", \"FORCE\", \"SUBSPAN\", \"BUNDLE\") VALUES (?, "
                                  "0, 0, 0, 0, 0, 0)"),
                   {evalNo});
        });
}

void WriteEvalsRow(const QSqlDatabase& db, const EvalsRow& r) {
    UpdateEvalsRow(db, EvalsColumns(),
                   EvalsDescriptionValues(r) + QVariantList{r.Dist, r.Weight, r.Force, r.Subspan,
                                                            r.Bundle, EvalsTextValue(r.BundleTyp)},
                   r.EvalNo);
}

void TakeBundleData(const EvalsRow& row, MeasurementData& data) {
    data.TensionForce = row.Force;
    data.ConductorWeight = row.Weight;
    data.SpacerDist = row.Dist;
    data.SubspanLength = row.Subspan;
}

} // namespace talvero::zk3
