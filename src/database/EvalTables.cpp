#include "database/EvalTables.h"
#include "database/EvalsDescriptionColumns.h"
#include "database/SqlHelpers.h"

namespace talvero {

namespace {

// The description columns, then this program's evaluation parameters.
const QStringList& EvalsColumns() {
    static const QStringList columns =
        EvalsDescriptionColumns() +
        QStringList{QStringLiteral("A"),      QStringLiteral("B"),    QStringLiteral("Y"),
                    QStringLiteral("Z"),      QStringLiteral("M"),    QStringLiteral("MAT"),
                    QStringLiteral("STRESS"), QStringLiteral("TEMP"), QStringLiteral("DIST"),
                    QStringLiteral("AREA"),   QStringLiteral("EI"),   QStringLiteral("FACTOR"),
                    QStringLiteral("USE"),    QStringLiteral("DOUT")};
    return columns;
}

void AppendDefaultRow(const QSqlDatabase& db, qint64 evalNo) {
    // Every other field takes the table's new-row default.
    RunSql(db, QStringLiteral("INSERT INTO \"EVALS\" (\"EVALNO\") VALUES (?)"), {evalNo});
}

void WriteRow(const QSqlDatabase& db, const EvalsRow& r) {
    UpdateEvalsRow(db, EvalsColumns(),
                   EvalsDescriptionValues(r) + QVariantList{r.A, r.B, r.Y, r.Z, r.M, r.Mat,
                                                            r.Stress, r.Temp, r.Dist, r.Area, r.EI,
                                                            r.Factor, r.Use, r.Dout},
                   r.EvalNo);
}

void ReplaceLayers(const QSqlDatabase& db, qint64 evalNo, const QList<LayerRow>& layers) {
    RunSql(db, QStringLiteral("DELETE FROM \"LAYERS\" WHERE \"EVALID\" = ?"), {evalNo});
    for (const LayerRow& layer : layers) {
        RunSql(
            db,
            QStringLiteral(
                "INSERT INTO \"LAYERS\" (\"EVALID\", \"N\", \"D\", \"MAT\") VALUES (?, ?, ?, ?)"),
            {evalNo, layer.N, layer.D, layer.Mat});
    }
}

} // namespace

std::optional<EvalsRow> ReadEvalsRow(const QSqlDatabase& db, qint64 evalNo) {
    std::optional<QSqlQuery> q = SelectEvalsRow(db, EvalsColumns(), evalNo);
    if (!q) return std::nullopt;
    EvalsRow r;
    int i = 0;
    ReadEvalsDescription(*q, r, &i);
    const auto next = [&] { return q->value(i++); };
    r.A = next().toDouble();
    r.B = next().toDouble();
    r.Y = next().toDouble();
    r.Z = next().toDouble();
    r.M = next().toDouble();
    r.Mat = next().toInt();
    r.Stress = next().toDouble();
    r.Temp = next().toDouble();
    r.Dist = next().toDouble();
    r.Area = next().toDouble();
    r.EI = next().toDouble();
    r.Factor = next().toDouble();
    r.Use = next().toInt();
    r.Dout = next().toDouble();
    return r;
}

EvalsRow FindOrAppendEvalsRow(const QSqlDatabase& db, qint64 evalNo, bool* appended) {
    return FindOrAppendEvalsRowBy(
        evalNo, appended, [&] { return ReadEvalsRow(db, evalNo); },
        [&] { AppendDefaultRow(db, evalNo); });
}

void WriteEvalsRow(const QSqlDatabase& db, const EvalsRow& row) {
    WriteRow(db, row);
}

QList<LayerRow> ReadLayers(const QSqlDatabase& db, qint64 evalNo) {
    QList<LayerRow> layers;
    QSqlQuery q =
        RunSql(db,
               QStringLiteral("SELECT \"N\", \"D\", \"MAT\" FROM \"LAYERS\" WHERE \"EVALID\" = ? "
                              "ORDER BY \"EVALID\", \"LAYERNO\""),
               {evalNo});
    while (q.next())
        layers.append({q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toInt()});
    return layers;
}

void WriteLayers(const QSqlDatabase& db, qint64 evalNo, const QList<LayerRow>& layers) {
    Transaction transaction(db);
    ReplaceLayers(db, evalNo, layers);
    transaction.commit();
}

QList<MaterialRow> ReadMaterials(const QSqlDatabase& db) {
    QList<MaterialRow> materials;
    QSqlQuery q = RunSql(
        db, QStringLiteral("SELECT \"ID\", \"NAME\", \"E\" FROM \"MATERIAL\" ORDER BY \"ID\""));
    while (q.next()) {
        materials.append({q.value(0).toInt(), TextOf(q.value(1)), q.value(2).toDouble()});
    }
    return materials;
}

EvaluationInput LoadEvaluationInput(const QSqlDatabase& db, qint64 evalNo) {
    std::optional<EvalsRow> row = ReadEvalsRow(db, evalNo);
    if (!row) throw DatabaseError(QStringLiteral("There is no evaluation row %1.").arg(evalNo));
    return {*row, ReadLayers(db, evalNo), ReadMaterials(db)};
}

void SaveEvaluationInput(const QSqlDatabase& db, const EvaluationInput& input) {
    Transaction transaction(db);
    const qint64 evalNo = input.Evals.EvalNo;
    if (!ReadEvalsRow(db, evalNo)) AppendDefaultRow(db, evalNo);
    WriteRow(db, input.Evals);
    ReplaceLayers(db, evalNo, input.Layers);
    transaction.commit();
}

} // namespace talvero
