#pragma once

// Small helpers that run one statement with bound values and turn every engine failure
// into a DatabaseError, and a transaction that rolls back unless it was committed.
//
// A server may be far away, and every message to it costs a round trip: a statement
// that runs once goes as one simple query with its values written in by the driver's own
// quoting (as the driver itself does for an EXECUTE), never as PREPARE, EXECUTE and
// DEALLOCATE; a statement that runs many times is prepared once per connection and then
// only executed.

#include "database/DataNames.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace talvero {

// Runs sql once with the values in place of its "?" marks, in order; throws
// DatabaseError on failure. The embedded tables bind them to a prepared statement, the
// server gets them written into a single simple query.
QSqlQuery RunSql(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// Runs a statement that is used many times on the connection: prepared on its first use,
// kept until the connection is closed (ForgetPreparedSql), executed with the values
// bound. The query returned is the kept one: read its rows before the same statement
// runs again.
QSqlQuery& RunPreparedSql(const QSqlDatabase& db, const QString& sql, const QVariantList& values);
// Drops the statements kept for a connection; called before the connection is closed.
void ForgetPreparedSql(const QString& connectionName);

// Whether db is a connection to the server store (else the embedded tables).
bool IsServer(const QSqlDatabase& db);

// The DatabaseError of a failed statement: its fault, the engine's words and, for the
// embedded tables, their folder. For statements run by hand (a prepared one reused).
[[noreturn]] void ThrowSqlError(const QSqlDatabase& db, const QSqlError& error);

class Transaction {
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    QSqlDatabase db_;
    bool open_ = false;
};

// Empty text for NULL; the tables leave unfilled text fields NULL.
inline QString TextOf(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

} // namespace talvero
