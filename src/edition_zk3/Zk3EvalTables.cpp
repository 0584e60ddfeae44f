#include "edition_zk3/Zk3EvalTables.h"

#include "database/SqlHelpers.h"
#include "database/TableSchema.h"

namespace talvero::zk3 {

namespace {

const QStringList FieldNames = {
    QStringLiteral("EVALNO"),    QStringLiteral("LINE"),     QStringLiteral("VOLT"),
    QStringLiteral("CONDUCTOR"), QStringLiteral("LOCATION"), QStringLiteral("COMPANY"),
    QStringLiteral("ENGINEER"),  QStringLiteral("TERRAIN"),  QStringLiteral("DAMPER"),
    QStringLiteral("SPAN"),      QStringLiteral("REMARK"),   QStringLiteral("DIST"),
    QStringLiteral("WEIGHT"),    QStringLiteral("FORCE"),    QStringLiteral("SUBSPAN"),
    QStringLiteral("BUNDLE"),    QStringLiteral("BUNDLETYP")};

// Identifiers in quotes: a server keeps upper-case names only so.
QString QuotedList(const QStringList& names, const QString& suffix = {}) {
    QStringList quoted;
    for (const QString& name : names)
        quoted << Quoted(name) + suffix;
    return quoted.join(QStringLiteral(", "));
}

// Empty texts stay empty (NULL) in the table, as in a row nobody has filled yet.
QVariant TextValue(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

std::optional<EvalsRow> ReadEvalsRow(const QSqlDatabase& db, qint64 evalNo) {
    QSqlQuery q = RunSql(db,
                         QStringLiteral("SELECT ") + QuotedList(FieldNames) +
                             QStringLiteral(" FROM \"EVALS\" WHERE \"EVALNO\" = ?"),
                         {evalNo});
    if (!q.next()) return std::nullopt;
    EvalsRow r;
    int i = 0;
    const auto next = [&] { return q.value(i++); };
    r.EvalNo = next().toLongLong();
    r.Line = TextOf(next());
    r.Volt = TextOf(next());
    r.Conductor = TextOf(next());
    r.Location = TextOf(next());
    r.Company = TextOf(next());
    r.Engineer = TextOf(next());
    r.Terrain = TextOf(next());
    r.Damper = TextOf(next());
    r.Span = next().toInt();
    r.Remark = TextOf(next());
    r.Dist = next().toDouble();
    r.Weight = next().toDouble();
    r.Force = next().toDouble();
    r.Subspan = next().toDouble();
    r.Bundle = next().toDouble();
    r.BundleTyp = TextOf(next());
    return r;
}

EvalsRow FindOrAppendEvalsRow(const QSqlDatabase& db, qint64 evalNo, bool* appended) {
    if (appended) *appended = false;
    if (std::optional<EvalsRow> row = ReadEvalsRow(db, evalNo)) return *row;
    RunSql(db,
           QStringLiteral("INSERT INTO \"EVALS\" (\"EVALNO\", \"SPAN\", \"DIST\", \"WEIGHT\", "
                          "\"FORCE\", \"SUBSPAN\", \"BUNDLE\") VALUES (?, 0, 0, 0, 0, 0, 0)"),
           {evalNo});
    if (appended) *appended = true;
    std::optional<EvalsRow> row = ReadEvalsRow(db, evalNo);
    if (!row)
        throw DatabaseError(QStringLiteral("The evaluation row %1 was not stored.").arg(evalNo));
    return *row;
}

void WriteEvalsRow(const QSqlDatabase& db, const EvalsRow& r) {
    QSqlQuery q =
        RunSql(db,
               QStringLiteral("UPDATE \"EVALS\" SET ") +
                   QuotedList(FieldNames.mid(1), QStringLiteral(" = ?")) +
                   QStringLiteral(" WHERE \"EVALNO\" = ?"),
               {TextValue(r.Line), TextValue(r.Volt), TextValue(r.Conductor), TextValue(r.Location),
                TextValue(r.Company), TextValue(r.Engineer), TextValue(r.Terrain),
                TextValue(r.Damper), r.Span, TextValue(r.Remark), r.Dist, r.Weight, r.Force,
                r.Subspan, r.Bundle, TextValue(r.BundleTyp), r.EvalNo});
    if (q.numRowsAffected() != 1)
        throw DatabaseError(QStringLiteral("There is no evaluation row %1.").arg(r.EvalNo));
}

void TakeBundleData(const EvalsRow& row, MeasurementData& data) {
    data.TensionForce = row.Force;
    data.ConductorWeight = row.Weight;
    data.SpacerDist = row.Dist;
    data.SubspanLength = row.Subspan;
}

} // namespace talvero::zk3
