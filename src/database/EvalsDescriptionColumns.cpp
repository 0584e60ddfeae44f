/*
 * Implements the EVALS helpers shared by the programs. They quote column lists, map empty texts
 * and unset numbers to NULL and back, select a row by EVALNO, and overwrite it with bound values.
 * UpdateEvalsRow binds the values in column order after the key, then binds the key last for the
 * WHERE clause, so callers must supply values in exactly that order.
 */
#include "database/EvalsDescriptionColumns.h"

#include "database/TableSchema.h"

namespace talvero {

namespace {

// Identifiers in quotes: a server keeps upper-case names only so.
QString QuotedList(const QStringList& names, const QString& suffix = {}) {
    // Each name is quoted, the suffix is added, and the results are joined by a comma and a space;
    // with suffix " = ?", two names give two assignments with placeholders.
    QStringList quoted;
    for (const QString& name : names)
        quoted << Quoted(name) + suffix;
    return quoted.join(QStringLiteral(", "));
}

// Values are bound by position, so their order must match the placeholders.
void BindAll(QSqlQuery& q, const QVariantList& values) {
    for (const QVariant& value : values)
        q.addBindValue(value);
}

} // namespace

const QStringList& EvalsDescriptionColumns() {
    static const QStringList columns = {
        QStringLiteral("EVALNO"),    QStringLiteral("LINE"),     QStringLiteral("VOLT"),
        QStringLiteral("CONDUCTOR"), QStringLiteral("LOCATION"), QStringLiteral("COMPANY"),
        QStringLiteral("ENGINEER"),  QStringLiteral("TERRAIN"),  QStringLiteral("DAMPER"),
        QStringLiteral("SPAN"),      QStringLiteral("REMARK")};
    return columns;
}

QVariant EvalsTextValue(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant EvalsNumberValue(const std::optional<int>& value) {
    return value ? QVariant(*value) : QVariant();
}

// A NULL becomes no value; any other value goes through toInt, so text that is not a number reads
// as 0.
std::optional<int> OptionalIntOf(const QVariant& value) {
    if (value.isNull()) return std::nullopt;
    return value.toInt();
}

std::optional<QSqlQuery> SelectEvalsRow(const QSqlDatabase& db, const QStringList& columns,
                                        qint64 evalNo) {
    QSqlQuery q = RunSql(db,
                         QStringLiteral("SELECT ") + QuotedList(columns) +
                             QStringLiteral(" FROM \"EVALS\" WHERE \"EVALNO\" = ?"),
                         {evalNo});
    // next() moves the query onto the first matching row, which the caller reads; a second row
    // with the same key is not looked at.
    if (!q.next()) return std::nullopt;
    return q;
}

void UpdateEvalsRow(const QSqlDatabase& db, const QStringList& columns, const QVariantList& values,
                    qint64 evalNo) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // mid(1) drops the key column; for example, 25 columns give 24 "= ?" placeholders, and with
    // the one in WHERE, 25 values are bound.
    if (!q.prepare(QStringLiteral("UPDATE \"EVALS\" SET ") +
                   QuotedList(columns.mid(1), QStringLiteral(" = ?")) +
                   QStringLiteral(" WHERE \"EVALNO\" = ?")))
        ThrowSqlError(db, q.lastError());
    BindAll(q, values);
    q.addBindValue(evalNo);
    if (!q.exec()) ThrowSqlError(db, q.lastError());
    // The update counts only when exactly one row changed: no row throws here, and so do two rows
    // with the same key.
    if (q.numRowsAffected() != 1)
        throw DatabaseError(QStringLiteral("There is no evaluation row %1.").arg(evalNo));
}

void ThrowEvalsRowNotStored(qint64 evalNo) {
    throw DatabaseError(QStringLiteral("The evaluation row %1 was not stored.").arg(evalNo));
}

} // namespace talvero
