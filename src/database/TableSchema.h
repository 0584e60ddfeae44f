#pragma once

// The six tables: which file holds each, their fields with types and sizes, their
// indexes. Each table lives in its own SQLite file in the data folder; the files are
// attached to one connection under the schema name given here.

#include <QList>
#include <QString>
#include <QStringList>

namespace talvero {

struct IndexDef {
    QString Name;
    QString Sql;                 // CREATE INDEX statement for the schema of the table
    bool AddedAtStartup = false; // the "SER_MEAS_DESC" indexes that older tables may lack
};

struct TableDef {
    QString Table;    // DEVICES, MATRICES, ...
    QString FileName; // devices.ff2, ...
    QString Schema;   // name under which the file is attached
    QString CreateSql;
    QStringList Fields; // every field that must be present
    QList<IndexDef> Indexes;
};

// In the order in which the working tables are opened.
const QList<TableDef>& AllTables();
const TableDef& TableByName(const QString& table);

} // namespace talvero
