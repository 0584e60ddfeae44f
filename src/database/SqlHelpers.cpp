#include "database/SqlHelpers.h"

#include "database/StoreFaultText.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <map>
#include <memory>
#include <mutex>

namespace talvero {

namespace {

// A server that went away mid-change is said so plainly: the user should know that the
// change was not stored and why, not read the driver's words alone. SQLSTATE class 08 is
// a connection failure, 57P an administrator shutdown or crash; libpq itself reports a
// lost connection without any state.
StoreFault ServerFault(const QString& state) {
    if (state.isEmpty() || state.startsWith(QLatin1String("08")) ||
        state.startsWith(QLatin1String("57P")))
        return StoreFault::ConnectionLost;
    if (state == QLatin1String("42501")) return StoreFault::NotWritable;
    if (state == QLatin1String("53100")) return StoreFault::NoRoom;
    if (state == QLatin1String("55P03") || state == QLatin1String("40P01"))
        return StoreFault::InUse;
    return StoreFault::Other;
}

// SQLite's primary result codes (the driver hands the extended ones). Where the driver
// hands none, SQLite's own fixed texts tell the same.
StoreFault EmbeddedFault(const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    if (code.isEmpty()) {
        const QString text = error.databaseText();
        if (text.contains(QLatin1String("readonly")) ||
            text.contains(QLatin1String("unable to open database file")))
            return StoreFault::NotWritable;
        if (text.contains(QLatin1String("is locked"))) return StoreFault::InUse;
        if (text.contains(QLatin1String("disk is full"))) return StoreFault::NoRoom;
        return StoreFault::Other;
    }
    switch (code.toInt() & 0xff) {
    case 3:  // SQLITE_PERM
    case 8:  // SQLITE_READONLY
    case 14: // SQLITE_CANTOPEN: no journal can be made beside the table
        return StoreFault::NotWritable;
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return StoreFault::InUse;
    case 13: // SQLITE_FULL
        return StoreFault::NoRoom;
    default:
        return StoreFault::Other;
    }
}

// The engine's own words without the driver's ("Unable to fetch row"); of the server's
// several lines the first, which says what happened.
QString EngineWords(const QSqlError& error) {
    QString words = error.databaseText().trimmed();
    if (words.isEmpty()) words = error.driverText().trimmed();
    return words.section(u'\n', 0, 0).trimmed();
}

// The value as the driver writes it into a statement: quoted and escaped text, the
// server's bytea escape, numbers in their shortest exact form, NULL.
QString Literal(const QSqlDatabase& db, const QVariant& value) {
    QSqlField field(QString(), value.metaType());
    if (value.isNull()) {
        field.clear();
    } else {
        field.setValue(value);
    }
    return db.driver()->formatValue(field);
}

// sql with each "?" outside quotes replaced by the next value's literal.
QString WithLiterals(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    QString text;
    text.reserve(sql.size() + 16 * values.size());
    qsizetype next = 0;
    bool tooFew = false;
    QChar quote;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?') {
            tooFew = tooFew || next == values.size();
            if (!tooFew) text += Literal(db, values[next++]);
            continue;
        }
        text += c;
    }
    if (tooFew || next != values.size()) {
        throw DatabaseError(QStringLiteral("Database error: %1 values for the statement %2")
                                .arg(values.size())
                                .arg(sql.left(200)));
    }
    return text;
}

struct PreparedStatements {
    std::mutex Mutex;
    // By connection name and statement text.
    std::map<std::pair<QString, QString>, std::unique_ptr<QSqlQuery>> Queries;
};

PreparedStatements& Prepared() {
    static PreparedStatements statements;
    return statements;
}

} // namespace

bool IsServer(const QSqlDatabase& db) {
    return db.driverName() == QLatin1String("QPSQL");
}

[[noreturn]] void ThrowSqlError(const QSqlDatabase& db, const QSqlError& error) {
    if (db.driverName() == QLatin1String("QPSQL")) {
        const StoreFault fault = ServerFault(error.nativeErrorCode());
        if (fault == StoreFault::ConnectionLost) {
            throw DatabaseError(QStringLiteral("The connection to the archive server was lost; "
                                               "nothing of this change was stored.\n%1")
                                    .arg(error.text().trimmed()),
                                fault, EngineWords(error));
        }
        throw DatabaseError(QStringLiteral("Database error: %1").arg(error.text()), fault,
                            EngineWords(error));
    }
    // The tables live in the folder of the connection's main file.
    const QString folder = QDir::toNativeSeparators(QFileInfo(db.databaseName()).absolutePath());
    const StoreFault fault = EmbeddedFault(error);
    throw DatabaseError(FaultMessage(fault, FaultPlace::DataFolder, folder, EngineWords(error)),
                        fault, EngineWords(error), folder);
}

QSqlQuery RunSql(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The server prepares no schema statements; a statement without values needs no
    // preparing anyway.
    if (values.isEmpty() || IsServer(db)) {
        if (!query.exec(values.isEmpty() ? sql : WithLiterals(db, sql, values)))
            ThrowSqlError(db, query.lastError());
        return query;
    }
    if (!query.prepare(sql)) ThrowSqlError(db, query.lastError());
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec()) ThrowSqlError(db, query.lastError());
    return query;
}

QSqlQuery& RunPreparedSql(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    PreparedStatements& statements = Prepared();
    QSqlQuery* query = nullptr;
    {
        const std::lock_guard lock(statements.Mutex);
        std::unique_ptr<QSqlQuery>& kept = statements.Queries[{db.connectionName(), sql}];
        if (!kept) {
            auto prepared = std::make_unique<QSqlQuery>(db);
            prepared->setForwardOnly(true);
            if (!prepared->prepare(sql)) {
                const QSqlError error = prepared->lastError();
                statements.Queries.erase({db.connectionName(), sql});
                ThrowSqlError(db, error);
            }
            kept = std::move(prepared);
        }
        query = kept.get();
    }
    for (qsizetype i = 0; i < values.size(); ++i)
        query->bindValue(static_cast<int>(i), values[i]);
    if (!query->exec()) ThrowSqlError(db, query->lastError());
    return *query;
}

void ForgetPreparedSql(const QString& connectionName) {
    PreparedStatements& statements = Prepared();
    const std::lock_guard lock(statements.Mutex);
    auto it = statements.Queries.lower_bound({connectionName, QString()});
    while (it != statements.Queries.end() && it->first.first == connectionName)
        it = statements.Queries.erase(it);
}

Transaction::Transaction(QSqlDatabase db) : db_(std::move(db)) {
    if (!db_.transaction()) ThrowSqlError(db_, db_.lastError());
    open_ = true;
}

Transaction::~Transaction() {
    // A connection that died has nothing left to roll back; asking the driver to would
    // only make it complain on standard error.
    if (open_ && db_.isOpen()) db_.rollback();
}

void Transaction::commit() {
    // SQLite's driver drops the engine's result code of a failed COMMIT; run by hand, the
    // code stays and says why (another program's lock, a full disk). The server's driver
    // must do it itself: it tells a COMMIT that the server turned into a ROLLBACK.
    QSqlError error;
    if (db_.driverName() == QLatin1String("QSQLITE")) {
        QSqlQuery commit(db_);
        if (!commit.exec(QStringLiteral("COMMIT"))) error = commit.lastError();
    } else if (!db_.commit()) {
        error = db_.lastError();
    }
    if (error.type() != QSqlError::NoError) {
        if (db_.isOpen()) db_.rollback();
        open_ = false;
        ThrowSqlError(db_, error);
    }
    open_ = false;
}

} // namespace talvero
