#include "database/EvalTables.h"
#include "database/SqlHelpers.h"

namespace talvero {

namespace {

const QString EvalsFields =
    QStringLiteral("\"EVALNO\", \"LINE\", \"VOLT\", \"CONDUCTOR\", \"LOCATION\", \"COMPANY\", "
                   "\"ENGINEER\", \"TERRAIN\", \"DAMPER\", \"SPAN\", "
                   "\"REMARK\", \"A\", \"B\", \"Y\", \"Z\", \"M\", \"MAT\", \"STRESS\", \"TEMP\", "
                   "\"DIST\", \"AREA\", \"EI\", \"FACTOR\", \"USE\", \"DOUT\"");

// Empty fields stay empty (NULL) in the table, as in a row nobody has filled yet.
QVariant TextValue(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

void AppendDefaultRow(const QSqlDatabase& db, qint64 evalNo) {
    // Every other field takes the table's new-row default.
    RunSql(db, QStringLiteral("INSERT INTO \"EVALS\" (\"EVALNO\") VALUES (?)"), {evalNo});
}

void WriteRow(const QSqlDatabase& db, const EvalsRow& r) {
    QSqlQuery q = RunSql(
        db,
        QStringLiteral(
            "UPDATE \"EVALS\" SET \"LINE\" = ?, \"VOLT\" = ?, \"CONDUCTOR\" = ?, \"LOCATION\" = ?, "
            "\"COMPANY\" = ?, \"ENGINEER\" = ?, \"TERRAIN\" = ?, \"DAMPER\" = ?, \"SPAN\" = ?, "
            "\"REMARK\" = ?, \"A\" = ?, \"B\" = ?, \"Y\" = ?, \"Z\" = ?, \"M\" = ?, \"MAT\" = ?, "
            "\"STRESS\" = ?, "
            "\"TEMP\" = ?, \"DIST\" = ?, \"AREA\" = ?, \"EI\" = ?, \"FACTOR\" = ?, \"USE\" = ?, "
            "\"DOUT\" = ? WHERE \"EVALNO\" = ?"),
        {TextValue(r.Line),
         TextValue(r.Volt),
         TextValue(r.Conductor),
         TextValue(r.Location),
         TextValue(r.Company),
         TextValue(r.Engineer),
         TextValue(r.Terrain),
         TextValue(r.Damper),
         r.Span,
         TextValue(r.Remark),
         r.A,
         r.B,
         r.Y,
         r.Z,
         r.M,
         r.Mat,
         r.Stress,
         r.Temp,
         r.Dist,
         r.Area,
         r.EI,
         r.Factor,
         r.Use,
         r.Dout,
         r.EvalNo});
    if (q.numRowsAffected() != 1) {
        throw DatabaseError(QStringLiteral("There is no evaluation row %1.").arg(r.EvalNo));
    }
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
    QSqlQuery q = RunSql(db,
                         QStringLiteral("SELECT ") + EvalsFields +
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
    if (appended) *appended = false;
    if (std::optional<EvalsRow> row = ReadEvalsRow(db, evalNo)) return *row;
    AppendDefaultRow(db, evalNo);
    if (appended) *appended = true;
    std::optional<EvalsRow> row = ReadEvalsRow(db, evalNo);
    if (!row)
        throw DatabaseError(QStringLiteral("The evaluation row %1 was not stored.").arg(evalNo));
    return *row;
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
