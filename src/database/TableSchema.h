#pragma once

// The tables of a program: their fields with types and sizes, keys and indexes, and the
// file that holds each in the data folder. A table set is a plain description; each store
// makes the statements of its own engine from it, so both programs hand their own set
// to the data module and every store keeps the same columns, keys and indexes.

#include <QList>
#include <QString>
#include <QStringList>

namespace talvero {

enum class FieldType {
    Word,    // 16-bit unsigned
    Integer, // 32-bit signed
    Real,    // 64-bit float
    Flag,    // boolean
    Text,    // at most Size characters
    Memo,    // text of any length
    RowKey,  // a number the engine gives each new row; the table's key
};

struct FieldDef {
    QString Name;
    FieldType Type = FieldType::Integer;
    int Size = 0;          // Text only
    bool Required = false; // NOT NULL
    QString Default;       // an SQL literal of our own, or empty
};

struct IndexDef {
    QString Name;
    QStringList Fields; // in order; "MEASNO DESC" sorts that field descending
    bool Unique = false;
    bool AddedAtStartup = false; // the "SER_MEAS_DESC" indexes that older tables may lack
};

struct TableDef {
    QString Table;          // DEVICES, MATRICES, ...
    QString FileName;       // devices.ff2, ... in the data folder of the embedded store
    QList<FieldDef> Fields; // display order
    QStringList Key;        // primary key; empty when a RowKey field is the key
    QList<IndexDef> Indexes;

    QStringList FieldNames() const;
    bool HasField(const QString& name) const;
};

using TableSet = QList<TableDef>;

// Field builders for table sets.
FieldDef WordField(const char* name, bool required = false, const char* defaultValue = nullptr);
FieldDef IntegerField(const char* name, bool required = false);
FieldDef RealField(const char* name, const char* defaultValue = nullptr);
FieldDef FlagField(const char* name);
FieldDef TextField(const char* name, int size, bool required = false);
FieldDef MemoField(const char* name);
FieldDef RowKeyField(const char* name);
IndexDef Index(const char* name, const QStringList& fields, bool unique = false,
               bool addedAtStartup = false);

// The first program's six tables, in the order in which the working tables are opened.
const TableSet& AllTables();
// The table of that name in a set; nullptr when the set has none.
const TableDef* FindTable(const TableSet& tables, const QString& table);
const TableDef& TableByName(const QString& table); // of AllTables(); throws when unknown

// An identifier of our own constants in double quotes, as both engines take it.
QString Quoted(const QString& identifier);

} // namespace talvero
