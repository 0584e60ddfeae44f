// Opening the tables on a PostgreSQL server: connect, create the program's schema with
// its tables, indexes and the data-file table on first use, and check what is there.

#include "database/DataFileStore.h"
#include "database/DataModule.h"
#include "database/SchemaSql.h"
#include "database/SqlHelpers.h"

#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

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
        // Only what is missing is created: even "IF NOT EXISTS" locks an existing table
        // against writes, and another client storing at that moment would deadlock with it.
        const auto exists = [&](const QString& name) {
            QSqlQuery q = RunSql(db, QStringLiteral("SELECT to_regclass(?) IS NOT NULL"),
                                 {Quoted(schema) + u'.' + Quoted(name)});
            return q.next() && q.value(0).toBool();
        };
        if (mode == OpenMode::ExistingOnly) {
            // What is only read is never created: a mistyped schema is an error.
            const auto missing = [&](const QString& text) {
                return OpenStatus{OpenResult::CannotOpenDatabases, text, text};
            };
            if (!RunSql(db, QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"),
                        {schema})
                     .next()) {
                return missing(QStringLiteral("The archive server %1 has no schema \"%2\".")
                                   .arg(where, schema));
            }
            for (const TableDef& def : tables_) {
                if (!exists(def.Table)) {
                    return missing(
                        QStringLiteral(
                            "The schema \"%1\" on the archive server %2 has no table %3.")
                            .arg(schema, where, def.Table));
                }
            }
            if (!exists(QStringLiteral("DATAFILES"))) {
                return missing(
                    QStringLiteral("The schema \"%1\" on the archive server %2 has no table %3.")
                        .arg(schema, where, QStringLiteral("DATAFILES")));
            }
            RunSql(db, QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
        } else {
            Transaction transaction(db);
            RunSql(db, QStringLiteral("SELECT pg_advisory_xact_lock(?, 0)"), {SchemaLockClass});
            RunSql(db, QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(Quoted(schema)));
            for (const TableDef& def : tables_) {
                if (!exists(def.Table)) RunSql(db, CreateTableSql(def, SqlEngine::Server, schema));
                for (const IndexDef& index : def.Indexes) {
                    if (!exists(IndexNameIn(def, index, SqlEngine::Server)))
                        RunSql(db, CreateIndexSql(def, index, SqlEngine::Server, schema));
                }
            }
            if (!exists(QStringLiteral("DATAFILES"))) RunSql(db, DataFilesTableSql(schema));
            transaction.commit();
        }
        // Every statement of this connection names the tables without their schema.
        RunSql(db, QStringLiteral("SET search_path TO %1").arg(Quoted(schema)));
        for (const TableDef& def : tables_) {
            const QSqlRecord record = db.record(Quoted(def.Table));
            for (const QString& field : def.FieldNames()) {
                if (!record.contains(field)) {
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
