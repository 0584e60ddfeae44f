#include "database/SqlHelpers.h"

#include <QSqlError>

namespace talvero {

QSqlQuery RunSql(const QSqlDatabase& db, const QString& sql,
                 std::initializer_list<QVariant> values) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        throw DatabaseError(QStringLiteral("Database error: %1").arg(query.lastError().text()));
    }
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        throw DatabaseError(QStringLiteral("Database error: %1").arg(query.lastError().text()));
    }
    return query;
}

Transaction::Transaction(QSqlDatabase db) : db_(std::move(db)) {
    if (!db_.transaction()) {
        throw DatabaseError(QStringLiteral("Database error: %1").arg(db_.lastError().text()));
    }
    open_ = true;
}

Transaction::~Transaction() {
    if (open_) db_.rollback();
}

void Transaction::commit() {
    if (!db_.commit()) {
        const QString text = db_.lastError().text();
        db_.rollback();
        open_ = false;
        throw DatabaseError(QStringLiteral("Database error: %1").arg(text));
    }
    open_ = false;
}

} // namespace talvero
