#pragma once

// What every program's EVALS row shares: the key and the description of the measuring
// point (LINE .. REMARK) in front, then each program's own columns; and how such a row is
// read, appended and overwritten. The row types stay each program's own plain records;
// the templates below read and write the description fields they both carry.

#include "database/SqlHelpers.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace talvero {

// EVALNO, LINE, VOLT, CONDUCTOR, LOCATION, COMPANY, ENGINEER, TERRAIN, DAMPER, SPAN, REMARK.
const QStringList& EvalsDescriptionColumns();

// Empty texts stay empty (NULL) in the table, as in a row nobody has filled yet.
QVariant EvalsTextValue(const QString& text);
// So does a number nobody entered; a stored NULL reads back as none.
QVariant EvalsNumberValue(const std::optional<int>& value);
std::optional<int> OptionalIntOf(const QVariant& value);

// Runs SELECT of columns (quoted) for the row evalNo; the query stands on the row, or
// std::nullopt when there is none.
std::optional<QSqlQuery> SelectEvalsRow(const QSqlDatabase& db, const QStringList& columns,
                                        qint64 evalNo);

// Overwrites the row evalNo: columns[1..] (the key columns[0] stays) take values in order.
// DatabaseError when there is no such row.
void UpdateEvalsRow(const QSqlDatabase& db, const QStringList& columns, const QVariantList& values,
                    qint64 evalNo);

[[noreturn]] void ThrowEvalsRowNotStored(qint64 evalNo);

// Reads the description fields from the first EvalsDescriptionColumns().size() values of
// q and leaves *i on the first of the program's own columns.
template <class Row> void ReadEvalsDescription(const QSqlQuery& q, Row& r, int* i) {
    const auto next = [&] { return q.value((*i)++); };
    r.EvalNo = next().toLongLong();
    r.Line = TextOf(next());
    r.Volt = TextOf(next());
    r.Conductor = TextOf(next());
    r.Location = TextOf(next());
    r.Company = TextOf(next());
    r.Engineer = TextOf(next());
    r.Terrain = TextOf(next());
    r.Damper = TextOf(next());
    r.Span = OptionalIntOf(next());
    r.Remark = TextOf(next());
}

// The description fields in column order after the key, for UpdateEvalsRow.
template <class Row> QVariantList EvalsDescriptionValues(const Row& r) {
    return {EvalsTextValue(r.Line),     EvalsTextValue(r.Volt),    EvalsTextValue(r.Conductor),
            EvalsTextValue(r.Location), EvalsTextValue(r.Company), EvalsTextValue(r.Engineer),
            EvalsTextValue(r.Terrain),  EvalsTextValue(r.Damper),  EvalsNumberValue(r.Span),
            EvalsTextValue(r.Remark)};
}

// The row of evalNo read by read(); when there is none, append() adds it and it is read
// again. *appended (when given) says whether it was added.
template <class Read, class Append>
auto FindOrAppendEvalsRowBy(qint64 evalNo, bool* appended, Read read, Append append) {
    if (appended) *appended = false;
    if (auto row = read()) return *row;
    append();
    if (appended) *appended = true;
    auto row = read();
    if (!row) ThrowEvalsRowNotStored(evalNo);
    return *row;
}

} // namespace talvero
