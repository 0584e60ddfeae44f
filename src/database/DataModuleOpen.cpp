// Opening the tables: check every existing file without writing to it, then attach all
// files to one connection, create what is missing and add the start-up indexes.

#include "database/DataFileStore.h"
#include "database/DataModule.h"
#include "database/SchemaSql.h"
#include "database/SqlHelpers.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSet>
#include <QSqlError>

Q_LOGGING_CATEGORY(lcDatabase, "talvero.database")

namespace talvero {

namespace {

QAtomicInt connectionCounter;

// The first table's file is the main file of the connection; the others are attached
// to it under their table's name.
QString SchemaOf(const TableSet& tables, qsizetype i) {
    return i == 0 ? QStringLiteral("main") : tables[i].Table.toLower();
}

struct FileState {
    bool Exists = false;
    bool HasTable = false;
    QSet<QString> Indexes;
};

struct CheckFailure {
    QString Detail;
};

QSet<QString> Names(QSqlQuery&& query) {
    QSet<QString> names;
    while (query.next())
        names.insert(query.value(0).toString().toUpper());
    return names;
}

// Reads the schema of one table file on a read-only connection of its own, so that a
// damaged or foreign file is never written to.
FileState CheckFile(const TableDef& def, const QString& path, int busyTimeoutMs) {
    FileState state;
    const QFileInfo info(path);
    if (!info.exists()) return state;
    state.Exists = true;
    if (!info.isFile()) throw CheckFailure{path + QStringLiteral(": not a file")};

    const QString name = NewConnectionName("check");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // A journal beside the file means a change was cut off (crash, power loss): only
        // a writing connection may roll it back, and that rollback is what keeps the
        // file whole. Every other file is only read here.
        const bool cutOffChange = QFileInfo::exists(path + QStringLiteral("-journal"));
        db.setConnectOptions(
            QStringLiteral("%1QSQLITE_BUSY_TIMEOUT=%2")
                .arg(cutOffChange ? QString() : QStringLiteral("QSQLITE_OPEN_READONLY;"))
                .arg(busyTimeoutMs));
        try {
            if (!db.open()) throw DatabaseError(db.lastError().text());
            const QSet<QString> tables = Names(
                RunSql(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")));
            // A file whose schema page is whole can still have damaged pages: opening
            // it would show an empty list, and a store would write into the damage.
            QSqlQuery check = RunSql(db, QStringLiteral("PRAGMA quick_check"));
            if (check.next() && check.value(0).toString() != QLatin1String("ok")) {
                throw DatabaseError(QStringLiteral("the file is damaged (%1)")
                                        .arg(check.value(0).toString().left(200)));
            }
            state.HasTable = tables.contains(def.Table);
            if (state.HasTable) {
                state.Indexes = Names(RunSql(
                    db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'")));
                QSqlQuery columns = RunSql(
                    db, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {def.Table});
                const QSet<QString> present = Names(std::move(columns));
                for (const QString& field : def.FieldNames()) {
                    if (!present.contains(field)) {
                        throw DatabaseError(
                            QStringLiteral("table %1 has no field %2").arg(def.Table, field));
                    }
                }
            }
        } catch (const DatabaseError& e) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw CheckFailure{path + QStringLiteral(": ") + e.text()};
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return state;
}

} // namespace

QString NewConnectionName(const char* purpose) {
    return QStringLiteral("talvero.%1.%2").arg(QLatin1String(purpose)).arg(++connectionCounter);
}

QString OpenStatus::message() const {
    if (!Text.isEmpty()) return Text;
    switch (Result) {
    case OpenResult::Ok:
        return {};
    case OpenResult::CannotCreateIndex:
        return QStringLiteral("Cannot create new index.");
    case OpenResult::ServerUnreachable:
        return QStringLiteral("The archive server cannot be reached.");
    case OpenResult::CannotOpenDatabases:
        break;
    }
    return QStringLiteral("Cannot open Databases.");
}

TDataModule1::TDataModule1() : connectionName_(NewConnectionName("tables")) {}

TDataModule1::~TDataModule1() {
    close();
}

bool TDataModule1::isOpen() const {
    return QSqlDatabase::contains(connectionName_) &&
           QSqlDatabase::database(connectionName_, false).isOpen();
}

QSqlDatabase TDataModule1::database() const {
    return QSqlDatabase::database(connectionName_, false);
}

void TDataModule1::close() {
    ForgetPreparedSql(connectionName_);
    if (QSqlDatabase::contains(connectionName_)) {
        {
            QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(connectionName_);
    }
    files_.reset();
    currentSerial_.reset();
    currentMatrix_.reset();
    currentTimeHist_.reset();
}

OpenStatus TDataModule1::open(const QString& dataDir, const TableSet& tables, OpenMode mode) {
    close();
    tables_ = tables;
    OpenStatus status =
        tables_.isEmpty()
            ? OpenStatus{OpenResult::CannotOpenDatabases, QStringLiteral("no tables"), {}}
            : openChecked(dataDir, mode);
    if (!status.ok()) {
        qCWarning(lcDatabase).noquote()
            << status.message() << (status.Detail == status.Text ? QString() : status.Detail);
        close();
    } else if (mode == OpenMode::CreateMissing) {
        removeLeftoverJournals();
    }
    return status;
}

OpenStatus TDataModule1::openChecked(const QString& dataDir, OpenMode mode) {
    const auto failed = [](OpenResult result, const QString& detail) {
        return OpenStatus{result, detail, {}};
    };
    if (!QFileInfo(dataDir).isDir()) {
        return failed(OpenResult::CannotOpenDatabases, dataDir + QStringLiteral(": no folder"));
    }
    dataDir_ = QDir(dataDir).absolutePath();
    location_ = QDir::toNativeSeparators(dataDir_);
    files_ = MakeFolderFileStore(dataDir_);

    QList<FileState> states;
    try {
        for (const TableDef& def : tables_) {
            states.append(CheckFile(def, QDir(dataDir_).filePath(def.FileName), busyTimeoutMs_));
        }
    } catch (const CheckFailure& failure) {
        return failed(OpenResult::CannotOpenDatabases, failure.Detail);
    }
    const TableSet& tables = tables_;
    const bool readOnly = mode == OpenMode::ExistingOnly;
    if (readOnly) {
        for (qsizetype i = 0; i < tables.size(); ++i) {
            const QString path =
                QDir::toNativeSeparators(QDir(dataDir_).filePath(tables[i].FileName));
            if (!states[i].Exists || !states[i].HasTable) {
                const QString text = states[i].Exists
                                         ? QStringLiteral("The table file %1 holds no table %2.")
                                               .arg(path, tables[i].Table)
                                         : QStringLiteral("%1 has no table file %2.")
                                               .arg(location_, tables[i].FileName);
                return {OpenResult::CannotOpenDatabases, text, text};
            }
        }
    }

    // Only now may files be created: every existing one has been found sound.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    db.setDatabaseName(QDir(dataDir_).filePath(tables.front().FileName));
    // Read-only reaches the attached files as well.
    db.setConnectOptions(QStringLiteral("%1QSQLITE_BUSY_TIMEOUT=%2")
                             .arg(readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;") : QString())
                             .arg(busyTimeoutMs_));
    if (!db.open()) return failed(OpenResult::CannotOpenDatabases, db.lastError().text());

    try {
        for (qsizetype i = 1; i < tables.size(); ++i) {
            RunSql(db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(Quoted(SchemaOf(tables, i))),
                   {QDir(dataDir_).filePath(tables[i].FileName)});
        }
        if (readOnly) return {};
        // Creating what is missing is one transaction: a folder never ends up with half
        // of its tables.
        Transaction transaction(db);
        for (qsizetype i = 0; i < tables.size(); ++i) {
            const TableDef& def = tables[i];
            const QString schema = SchemaOf(tables, i);
            if (!states[i].HasTable) RunSql(db, CreateTableSql(def, SqlEngine::Embedded, schema));
            for (const IndexDef& index : def.Indexes) {
                if (!index.AddedAtStartup && !states[i].Indexes.contains(index.Name.toUpper())) {
                    RunSql(db, CreateIndexSql(def, index, SqlEngine::Embedded, schema));
                }
            }
        }
        transaction.commit();
    } catch (const DatabaseError& e) {
        return failed(OpenResult::CannotOpenDatabases, e.text());
    }

    // The descending indexes that make "newest first" cheap; tables from older
    // installations may lack them.
    QString file;
    try {
        Transaction transaction(db);
        for (qsizetype i = 0; i < tables.size(); ++i) {
            for (const IndexDef& index : tables[i].Indexes) {
                if (!index.AddedAtStartup || states[i].Indexes.contains(index.Name.toUpper()))
                    continue;
                file = tables[i].FileName;
                RunSql(db,
                       CreateIndexSql(tables[i], index, SqlEngine::Embedded, SchemaOf(tables, i)));
            }
        }
        transaction.commit();
    } catch (const DatabaseError& e) {
        return failed(OpenResult::CannotCreateIndex, file + QStringLiteral(": ") + e.text());
    }
    return {};
}

} // namespace talvero
