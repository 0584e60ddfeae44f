/*
 * Moves evaluation data between the EVALS, LAYERS and MATERIAL tables and the plain records, with
 * all SQL going through RunSql. EvalsColumns fixes one column order that the SELECT, EvalsRowOf
 * and WriteRow all depend on, so all three must change together. Single-row reads and writes use
 * bound values, while ReadEvalsRows and ReadLayersOf write the keys into IN lists, in chunks of at
 * most 5000. WriteLayers and SaveEvaluationInput run their statements inside a Transaction that is
 * committed only after the last statement.
 */
#include "database/EvalTables.h"
#include "database/EvalsDescriptionColumns.h"
#include "database/SqlHelpers.h"
#include "database/TableSchema.h"

#include <algorithm>

namespace talvero {

namespace {

// The description columns, then this program's evaluation parameters.
const QStringList& EvalsColumns() {
    // Built once, on the first call: 11 description columns and 14 of this program's own, 25 in
    // all. EvalsRowOf reads them, and WriteRow supplies values for them, in exactly this order.
    static const QStringList columns =
        EvalsDescriptionColumns() +
        QStringList{QStringLiteral("A"),      QStringLiteral("B"),    QStringLiteral("Y"),
                    QStringLiteral("Z"),      QStringLiteral("M"),    QStringLiteral("MAT"),
                    QStringLiteral("STRESS"), QStringLiteral("TEMP"), QStringLiteral("DIST"),
                    QStringLiteral("AREA"),   QStringLiteral("EI"),   QStringLiteral("FACTOR"),
                    QStringLiteral("USE"),    QStringLiteral("DOUT")};
    return columns;
}

// Only EVALNO is given; if a row with that key already exists, two rows share it, and the reads
// keep only the first.
void AppendDefaultRow(const QSqlDatabase& db, qint64 evalNo) {
    // Every other field takes the table's new-row default.
    RunSql(db, QStringLiteral("INSERT INTO \"EVALS\" (\"EVALNO\") VALUES (?)"), {evalNo});
}

// 10 description values plus 14 own values make 24, one for each column after EVALNO, which
// UpdateEvalsRow keeps as the key.
void WriteRow(const QSqlDatabase& db, const EvalsRow& r) {
    UpdateEvalsRow(db, EvalsColumns(),
                   EvalsDescriptionValues(r) + QVariantList{r.A, r.B, r.Y, r.Z, r.M, r.Mat,
                                                            r.Stress, r.Temp, r.Dist, r.Area, r.EI,
                                                            r.Factor, r.Use, r.Dout},
                   r.EvalNo);
}

// Deletes all layers of evalNo, then inserts the given ones in list order; LAYERNO is not written
// here. It opens no transaction of its own, so its callers wrap it in one.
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

// Reads by position, not by name: after ReadEvalsDescription, i is 11, the index of A.
EvalsRow EvalsRowOf(const QSqlQuery& q) {
    EvalsRow r;
    int i = 0;
    ReadEvalsDescription(q, r, &i);
    const auto next = [&] { return q.value(i++); };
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

// Keys are numbers of our own: written into the statement, a few thousand at a time.
constexpr qsizetype KeysPerQuery = 5000;

// take receives one comma-joined string per chunk; for example, 12000 keys give three calls with
// 5000, 5000 and 2000 numbers. An empty key list gives no call, so the callers return an empty
// hash.
template <class Take> void ForKeyChunks(const QList<qint64>& keys, Take take) {
    for (qsizetype start = 0; start < keys.size(); start += KeysPerQuery) {
        QStringList numbers;
        for (qsizetype i = start; i < std::min(keys.size(), start + KeysPerQuery); ++i)
            numbers << QString::number(keys[i]);
        take(numbers.join(u','));
    }
}

} // namespace

std::optional<EvalsRow> ReadEvalsRow(const QSqlDatabase& db, qint64 evalNo) {
    std::optional<QSqlQuery> q = SelectEvalsRow(db, EvalsColumns(), evalNo);
    if (!q) return std::nullopt;
    return EvalsRowOf(*q);
}

QHash<qint64, EvalsRow> ReadEvalsRows(const QSqlDatabase& db, const QList<qint64>& evalNos) {
    QHash<qint64, EvalsRow> rows;
    QStringList columns;
    for (const QString& column : EvalsColumns())
        columns << Quoted(column);
    ForKeyChunks(evalNos, [&](const QString& keys) {
        // The IN list is built from numbers formatted by QString::number, so no user text reaches
        // the statement.
        QSqlQuery q = RunSql(db, QStringLiteral("SELECT %1 FROM \"EVALS\" WHERE \"EVALNO\" IN (%2)")
                                     .arg(columns.join(QStringLiteral(", ")), keys));
        // The first row of a key, as a look-up of one key finds it.
        while (q.next()) {
            const EvalsRow row = EvalsRowOf(q);
            // If a key has more than one row, or appears in more than one chunk, the first row
            // read wins.
            if (!rows.contains(row.EvalNo)) rows.insert(row.EvalNo, row);
        }
    });
    return rows;
}

QHash<qint64, QList<LayerRow>> ReadLayersOf(const QSqlDatabase& db, const QList<qint64>& evalNos) {
    QHash<qint64, QList<LayerRow>> layers;
    ForKeyChunks(evalNos, [&](const QString& keys) {
        QSqlQuery q = RunSql(db, QStringLiteral("SELECT \"EVALID\", \"N\", \"D\", \"MAT\" FROM "
                                                "\"LAYERS\" WHERE \"EVALID\" IN (%1) "
                                                "ORDER BY \"EVALID\", \"LAYERNO\"")
                                     .arg(keys));
        while (q.next()) {
            // operator[] creates the key's list on its first layer, so a key with no layers gets
            // no entry. ORDER BY keeps each key's layers in LAYERNO order.
            layers[q.value(0).toLongLong()].append(
                {q.value(1).toInt(), q.value(2).toDouble(), q.value(3).toInt()});
        }
    });
    return layers;
}

EvalsRow FindOrAppendEvalsRow(const QSqlDatabase& db, qint64 evalNo, bool* appended) {
    // Both lambdas capture db and evalNo by reference, which stays valid because the helper calls
    // them before it returns.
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
    // The delete and the inserts commit together, so a reader never sees evalNo with only some of
    // its layers.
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
    // Unlike OpenEvaluationInput, this never appends a row.
    if (!row) throw DatabaseError(QStringLiteral("There is no evaluation row %1.").arg(evalNo));
    return {*row, ReadLayers(db, evalNo), ReadMaterials(db)};
}

EvaluationInput OpenEvaluationInput(const QSqlDatabase& db, qint64 evalNo, bool* appended) {
    // The append, if any, and the following reads run without a transaction around them.
    EvalsRow row = FindOrAppendEvalsRow(db, evalNo, appended);
    return {std::move(row), ReadLayers(db, evalNo), ReadMaterials(db)};
}

void SaveEvaluationInput(const QSqlDatabase& db, const EvaluationInput& input) {
    Transaction transaction(db);
    const qint64 evalNo = input.Evals.EvalNo;
    // UpdateEvalsRow throws unless exactly one row matches, so a missing row is appended first
    // inside the same transaction.
    if (!ReadEvalsRow(db, evalNo)) AppendDefaultRow(db, evalNo);
    WriteRow(db, input.Evals);
    ReplaceLayers(db, evalNo, input.Layers);
    transaction.commit();
}

} // namespace talvero
