/*
 * Describes the first program's tables as plain data. The field and index builders turn a name and
 * a few flags into FieldDef and IndexDef values. MakeTables puts together the six table
 * definitions, and AllTables builds that set once and hands out the same instance on every call.
 * FindTable and TableByName look tables up by name, ignoring case, and Quoted wraps identifiers
 * for either engine's SQL.
 */
#include "database/TableSchema.h"

#include <stdexcept>

namespace talvero {

// Names come back in the order of Fields, spelt as they were defined.
QStringList TableDef::FieldNames() const {
    QStringList names;
    for (const FieldDef& field : Fields)
        names.append(field.Name);
    return names;
}

// The match ignores case, so "serialno" finds SERIALNO; this agrees with how FindTable compares
// table names.
bool TableDef::HasField(const QString& name) const {
    for (const FieldDef& field : Fields) {
        if (field.Name.compare(name, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

namespace {

// A null pointer gives an empty QString, which FieldDef reads as "no default".
QString DefaultOf(const char* value) {
    return value ? QLatin1String(value) : QString();
}

} // namespace

// Only Word and Real fields take a default. Real, Flag and Memo fields are never required, and a
// RowKey is always required.
FieldDef WordField(const char* name, bool required, const char* defaultValue) {
    return {QLatin1String(name), FieldType::Word, 0, required, DefaultOf(defaultValue)};
}
FieldDef IntegerField(const char* name, bool required) {
    return {QLatin1String(name), FieldType::Integer, 0, required, {}};
}
FieldDef RealField(const char* name, const char* defaultValue) {
    return {QLatin1String(name), FieldType::Real, 0, false, DefaultOf(defaultValue)};
}
FieldDef FlagField(const char* name) {
    return {QLatin1String(name), FieldType::Flag, 0, false, {}};
}
FieldDef TextField(const char* name, int size, bool required) {
    return {QLatin1String(name), FieldType::Text, size, required, {}};
}
FieldDef MemoField(const char* name) {
    return {QLatin1String(name), FieldType::Memo, 0, false, {}};
}
FieldDef RowKeyField(const char* name) {
    return {QLatin1String(name), FieldType::RowKey, 0, true, {}};
}
// Each entry in fields may carry " DESC", which sorts that field descending.
IndexDef Index(const char* name, const QStringList& fields, bool unique, bool addedAtStartup) {
    return {QLatin1String(name), fields, unique, addedAtStartup};
}

namespace {

// The tables are appended in the order the working tables are opened: DEVICES, MATRICES,
// TIMEHISTS, MATERIAL, EVALS, LAYERS.
TableSet MakeTables() {
    TableSet tables;
    tables.append({QStringLiteral("DEVICES"),
                   QStringLiteral("devices.ff2"),
                   {WordField("SERIALNO", true), TextField("MODEL", 9), TextField("DESC", 80),
                    FlagField("WIND"), FlagField("TEMP"), TextField("SW", 5), TextField("HW", 5),
                    MemoField("COMMENTS"), WordField("LASTMEAS", false, "0")},
                   {QStringLiteral("SERIALNO")},
                   {Index("SERIALNO", {QStringLiteral("SERIALNO")}, true)}});

    // MATRICES is keyed on recorder and number together. Its descending index is flagged so that
    // it can be added at startup to tables that lack it.
    tables.append(
        {QStringLiteral("MATRICES"),
         QStringLiteral("matrices.ff2"),
         {WordField("MEASNO", true), RealField("BEGIN"), RealField("END"), TextField("DESC", 80),
          WordField("SERIALNO", true), TextField("FILENAME", 260, true), FlagField("CONTINUOUS"),
          MemoField("COMMENTS")},
         {QStringLiteral("SERIALNO"), QStringLiteral("MEASNO")},
         {Index("SER_MEAS_DESC", {QStringLiteral("SERIALNO DESC"), QStringLiteral("MEASNO DESC")},
                false, true)}});

    // TIMEHISTS has the same two-field key as MATRICES. On top of that it carries single-field and
    // combined indexes, plus its own descending index that is added at startup.
    tables.append(
        {QStringLiteral("TIMEHISTS"),
         QStringLiteral("timehists.ff2"),
         {WordField("SERIALNO", true), WordField("MEASNO", true), TextField("FILENAME", 260, true),
          RealField("DATE"), TextField("DESC", 80), MemoField("COMMENTS")},
         {QStringLiteral("SERIALNO"), QStringLiteral("MEASNO")},
         {Index("SERIALNO", {QStringLiteral("SERIALNO")}),
          Index("MEASNO", {QStringLiteral("MEASNO")}),
          Index("SER_MEAS", {QStringLiteral("SERIALNO"), QStringLiteral("MEASNO")}),
          Index("SER_MEAS_DESC", {QStringLiteral("SERIALNO DESC"), QStringLiteral("MEASNO DESC")},
                false, true)}});

    // MATERIAL is keyed on ID alone and has one index on that ID.
    tables.append({QStringLiteral("MATERIAL"),
                   QStringLiteral("material.ff2"),
                   {TextField("NAME", 80), WordField("ID", true), RealField("E")},
                   {QStringLiteral("ID")},
                   {Index("ID", {QStringLiteral("ID")})}});

    // The defaults are those of a newly appended evaluation row, so that a row added
    // through any path (dialog model or code) starts the same way.
    tables.append({QStringLiteral("EVALS"),
                   QStringLiteral("evals.ff2"),
                   {IntegerField("EVALNO", true),
                    TextField("LINE", 80),
                    TextField("VOLT", 20),
                    TextField("CONDUCTOR", 40),
                    TextField("LOCATION", 80),
                    TextField("COMPANY", 80),
                    TextField("ENGINEER", 80),
                    TextField("TERRAIN", 80),
                    TextField("DAMPER", 40),
                    WordField("SPAN"),
                    MemoField("REMARK"),
                    RealField("A", "450.0"),
                    RealField("B", "263.0"),
                    RealField("Y", "-0.2"),
                    RealField("Z", "-0.17"),
                    RealField("M", "15.6"),
                    WordField("MAT", false, "1"),
                    RealField("STRESS", "50.0"),
                    RealField("TEMP", "20.0"),
                    RealField("DIST", "89.0"),
                    RealField("AREA"),
                    RealField("EI"),
                    RealField("FACTOR", "20.0"),
                    WordField("USE", false, "3"),
                    RealField("DOUT")},
                   {QStringLiteral("EVALNO")},
                   {Index("EVALNO", {QStringLiteral("EVALNO")})}});

    // LAYERNO gives each layer its own key: two identical layers of one conductor must
    // stay two rows when one of them is edited or deleted. It also keeps the entry order.
    tables.append({QStringLiteral("LAYERS"),
                   QStringLiteral("layers.ff2"),
                   {IntegerField("EVALID"), WordField("N"), RealField("D"), WordField("MAT"),
                    RowKeyField("LAYERNO")},
                   {},
                   {Index("EVALID", {QStringLiteral("EVALID"), QStringLiteral("LAYERNO")})}});
    // The set is returned by value, and AllTables keeps the only cached copy.
    return tables;
}

} // namespace

const TableSet& AllTables() {
    // A function-local static is built on the first call only. Later calls return the same object,
    // so pointers that FindTable returns into it stay valid for the life of the program.
    static const TableSet tables = MakeTables();
    return tables;
}

// The returned pointer points into the given set, so it is only valid while that set lives
// unchanged. When two tables differ only in case, the first one in the set wins.
const TableDef* FindTable(const TableSet& tables, const QString& table) {
    for (const TableDef& def : tables) {
        if (def.Table.compare(table, Qt::CaseInsensitive) == 0) return &def;
    }
    return nullptr;
}

// Unlike FindTable, an unknown name here is an error: it throws std::invalid_argument rather than
// returning null.
const TableDef& TableByName(const QString& table) {
    if (const TableDef* def = FindTable(AllTables(), table)) return *def;
    throw std::invalid_argument("unknown table");
}

// Embedded double quotes are doubled, so a"b becomes "a""b".
QString Quoted(const QString& identifier) {
    QString inner = identifier;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

} // namespace talvero
