#include "database/SqlHelpers.h"

#include <QSqlError>

namespace talvero {

namespace {

// A server that went away mid-change is said so plainly: the user should know that the
// change was not stored and why, not read the driver's words alone. SQLSTATE class 08 is
// a connection failure, 57P an administrator shutdown or crash; libpq itself reports a
// lost connection without any state.
bool ConnectionLost(const QSqlDatabase& db, const QSqlError& error) {
    if (db.driverName() != QLatin1String("QPSQL")) return false;
    const QString state = error.nativeErrorCode();
    return state.isEmpty() || state.startsWith(QLatin1String("08")) ||
           state.startsWith(QLatin1String("57P"));
}

[[noreturn]] void Fail(const QSqlDatabase& db, const QSqlError& error) {
    if (ConnectionLost(db, error)) {
        throw DatabaseError(QStringLiteral("The connection to the archive server was lost; "
                                           "nothing of this change was stored.\n%1")
                                .arg(error.text().trimmed()));
    }
    throw DatabaseError(QStringLiteral("Database error: %1").arg(error.text()));
}

} // namespace

QSqlQuery RunSql(const QSqlDatabase& db, const QString& sql,
                 std::initializer_list<QVariant> values) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The server prepares no schema statements; a statement without values needs no
    // preparing anyway.
    if (values.size() == 0) {
        if (!query.exec(sql)) Fail(db, query.lastError());
        return query;
    }
    if (!query.prepare(sql)) Fail(db, query.lastError());
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec()) Fail(db, query.lastError());
    return query;
}

Transaction::Transaction(QSqlDatabase db) : db_(std::move(db)) {
    if (!db_.transaction()) Fail(db_, db_.lastError());
    open_ = true;
}

Transaction::~Transaction() {
    if (open_) db_.rollback();
}

void Transaction::commit() {
    if (!db_.commit()) {
        const QSqlError error = db_.lastError();
        db_.rollback();
        open_ = false;
        Fail(db_, error);
    }
    open_ = false;
}

} // namespace talvero
