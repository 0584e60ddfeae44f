#pragma once

// Small helpers that run one statement with bound values and turn every engine failure
// into a DatabaseError, and a transaction that rolls back unless it was committed.

#include "database/DataNames.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <initializer_list>

namespace talvero {

// Prepares sql, binds the values in order and runs it (a statement without values runs
// unprepared); throws DatabaseError on failure.
QSqlQuery RunSql(const QSqlDatabase& db, const QString& sql,
                 std::initializer_list<QVariant> values = {});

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
