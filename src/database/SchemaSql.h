#pragma once

// The statements that create a table set in one engine: the embedded SQLite files or a
// schema on a PostgreSQL server. Every name comes from the table set (our own constants),
// never from outside input.

#include "database/TableSchema.h"

namespace talvero {

enum class SqlEngine { Embedded, Server };

// CREATE TABLE IF NOT EXISTS schema.TABLE (...).
QString CreateTableSql(const TableDef& table, SqlEngine engine, const QString& schema);
// The name an index has in the engine: index names are per table file in the embedded
// store, but share one namespace per schema on the server.
QString IndexNameIn(const TableDef& table, const IndexDef& index, SqlEngine engine);
QString CreateIndexSql(const TableDef& table, const IndexDef& index, SqlEngine engine,
                       const QString& schema);

} // namespace talvero
