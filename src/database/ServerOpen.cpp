// Opening the tables on a PostgreSQL server: connect, create the program's schema with
// its tables, indexes and the data-file table on first use, and check what is there.

#include "database/DataFileStore.h"
#include "database/DataModule.h"
#include "database/SchemaSql.h"
#include "database/SqlHelpers.h"

#include <QHash>
#include <QLoggingCategory>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

Q_DECLARE_LOGGING_CATEGORY(lcDatabase)

namespace talvero {

namespace {

// Two programs meeting an empty schema at once must not both create it.
constexpr int SchemaLockClass = 0x54414d; // "TAM"

const QString ServerDriver = QStringLiteral("QPSQL");

QString DataFilesTableSql(const QString& schema) {
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1.\"DATAFILES\" (\n"
                          "  \"FILENAME\" VARCHAR(260) NOT NULL PRIMARY KEY,\n"
                          "  \"CONTENT\" BYTEA NOT NULL\n)")
        .arg(Quoted(schema));
}

// What a schema holds: its tables and indexes by name, each with its columns (upper
// case, as the field check compares them).
struct SchemaContents {
    bool Exists = false;
    QHash<QString, QSet<QString>> Relations;
};

// One look at the catalogue instead of one question per table and index.
SchemaContents ReadSchema(const QSqlDatabase& db, const QString& schema) {
    QSqlQuery q = RunSql(db,
                         QStringLiteral("SELECT c.relname, a.attname FROM pg_namespace n "
                                        "LEFT JOIN pg_class c ON c.relnamespace = n.oid "
                                        "LEFT JOIN pg_attribute a ON a.attrelid = c.oid "
                                        "AND a.attnum > 0 AND NOT a.attisdropped "
                                        "WHERE n.nspname = ?"),
                         {schema});
    SchemaContents contents;
    while (q.next()) {
        contents.Exists = true;
        if (q.isNull(0)) continue;
        QSet<QString>& columns = contents.Relations[q.value(0).toString()];
        if (!q.isNull(1)) columns.insert(q.value(1).toString().toUpper());
    }
    return contents;
}

} // namespace

OpenStatus TDataModule1::openServer(const ServerAddress& address, const TableSet& tables,
                                    const QString& password, OpenMode mode) {
    close();
    tables_ = tables;
    dataDir_.clear();
    OpenStatus status =
        tables_.isEmpty()
            ? OpenStatus{OpenResult::CannotOpenDatabases, QStringLiteral("no tables"), {}}
            : openServerChecked(address, password, mode);
    if (!status.ok()) {
        qCWarning(lcDatabase).noquote() << status.message();
        close();
    }
    return status;
}

OpenStatus TDataModule1::openServerChecked(const ServerAddress& address, const QString& password,
                                           OpenMode mode) {
    const QString where = address.display();
    const auto unreachable = [&](const QString& reason) {
        return OpenStatus{OpenResult::ServerUnreachable, reason.trimmed(),
                          QStringLiteral("The archive server %1 cannot be reached:\n%2")
                              .arg(where, reason.trimmed())};
    };
    if (!QSqlDatabase::isDriverAvailable(ServerDriver)) {
        return unreachable(QStringLiteral("Qt's PostgreSQL driver (QPSQL) is not installed."));
    }
    if (address.Schema.isEmpty() || address.Database.isEmpty()) {
        return unreachable(QStringLiteral("No database or schema given."));
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(ServerDriver, connectionName_);
    db.setHostName(address.Host);
    db.setPort(address.Port);
    db.setDatabaseName(address.Database);
    db.setUserName(address.User);
    if (!password.isEmpty()) db.setPassword(password);
    // The server's notices ("already exists, skipping") are no news to the user.
    db.setConnectOptions(QStringLiteral(
        "connect_timeout=5;application_name=talvero;options=-cclient_min_messages=warning"));
    if (!db.open()) return unreachable(db.lastError().databaseText());
    location_ = where;

    const QString schema = address.Schema;
    try {
        SchemaContents contents = ReadSchema(db, schema);
        const auto missing = [&](const QString& relation) {
            return !contents.Relations.contains(relation);
        };
        const auto anyMissing = [&] {
            if (!contents.Exists || missing(QStringLiteral("DATAFILES"))) return true;
            for (const TableDef& def : tables_) {
                if (missing(def.Table)) return true;
                for (const IndexDef& index : def.Indexes)
                    if (missing(IndexNameIn(def, index, SqlEngine::Server))) return true;
            }
            return false;
        };
        if (mode == OpenMode::ExistingOnly) {
            // What is only read is never created: a mistyped schema is an error.
            const auto refused = [&](const QString& text) {
                return OpenStatus{OpenResult::CannotOpenDatabases, text, text};
            };
            if (!contents.Exists) {
                return refused(QStringLiteral("The archive server %1 has no schema \"%2\".")
                                   .arg(where, schema));
            }
            QStringList needed;
            for (const TableDef& def : tables_)
                needed << def.Table;
            needed << QStringLiteral("DATAFILES");
            for (const QString& table : needed) {
                if (missing(table)) {
                    return refused(
                        QStringLiteral(
                            "The schema \"%1\" on the archive server %2 has no table %3.")
                            .arg(schema, where, table));
                }
            }
            RunSql(db, QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
        } else if (anyMissing()) {
            Transaction transaction(db);
            RunSql(db, QStringLiteral("SELECT pg_advisory_xact_lock(?, 0)"), {SchemaLockClass});
            RunSql(db, QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(Quoted(schema)));
            // Looked at again under the lock: another program may have just created it.
            // Only what is missing is created: even "IF NOT EXISTS" locks an existing
            // table against writes, and another client storing at that moment would
            // deadlock with it.
            contents = ReadSchema(db, schema);
            for (const TableDef& def : tables_) {
                if (missing(def.Table)) RunSql(db, CreateTableSql(def, SqlEngine::Server, schema));
                for (const IndexDef& index : def.Indexes) {
                    if (missing(IndexNameIn(def, index, SqlEngine::Server)))
                        RunSql(db, CreateIndexSql(def, index, SqlEngine::Server, schema));
                }
            }
            if (missing(QStringLiteral("DATAFILES"))) RunSql(db, DataFilesTableSql(schema));
            transaction.commit();
            contents = ReadSchema(db, schema);
        }
        // Every statement of this connection names the tables without their schema.
        RunSql(db, QStringLiteral("SET search_path TO %1").arg(Quoted(schema)));
        for (const TableDef& def : tables_) {
            const QSet<QString> columns = contents.Relations.value(def.Table);
            for (const QString& field : def.FieldNames()) {
                if (!columns.contains(field.toUpper())) {
                    throw DatabaseError(
                        QStringLiteral("%1.%2 has no field %3").arg(schema, def.Table, field));
                }
            }
        }
    } catch (const DatabaseError& e) {
        return {OpenResult::CannotOpenDatabases, where + QStringLiteral(": ") + e.text(), {}};
    }
    files_ = MakeTableFileStore(connectionName_, where);
    return {};
}

} // namespace talvero
