// The server store's data files: rows of DATAFILES, written in the transaction of the
// rows that name them, so rows and file can never disagree.

#include "data/Errors.h"
#include "database/DataFileStore.h"
#include "database/DataNames.h"
#include "database/SqlHelpers.h"
#include "database/TableSchema.h"

namespace talvero {

namespace {

// Any fixed number keeps our locks apart from those of other programs on the server.
constexpr int NumberLockClass = 0x54414c; // "TAL"

class TableFileStore final : public DataFileStore {
public:
    TableFileStore(QString connectionName, QString serverName)
        : connectionName_(std::move(connectionName)), serverName_(std::move(serverName)) {}

    // Readers name only the file part of what they are given.
    QString displayName(const QString& fileName) const override { return fileName; }
    bool exists(const QString& fileName) const override {
        return RunSql(db(), QStringLiteral("SELECT 1 FROM \"DATAFILES\" WHERE \"FILENAME\" = ?"),
                      {fileName})
            .next();
    }
    QByteArray read(const QString& fileName, qint64 maxBytes) const override {
        QSqlQuery q = RunSql(db(),
                             QStringLiteral("SELECT octet_length(\"CONTENT\"), CASE WHEN "
                                            "octet_length(\"CONTENT\") <= ? THEN \"CONTENT\" END "
                                            "FROM \"DATAFILES\" WHERE \"FILENAME\" = ?"),
                             {maxBytes, fileName});
        if (!q.next()) {
            throw ConvertError(QStringLiteral("Cannot read %1: the file is not stored on the "
                                              "archive server %2.")
                                   .arg(fileName, serverName_));
        }
        if (q.value(0).toLongLong() > maxBytes) {
            throw ConvertError(QStringLiteral("Cannot read %1: it holds %2 bytes, more than a "
                                              "file of its kind can (%3).")
                                   .arg(fileName)
                                   .arg(q.value(0).toLongLong())
                                   .arg(maxBytes));
        }
        return q.value(1).toByteArray();
    }
    void writeNew(const QString& fileName, const QByteArray& content) override {
        RunSql(db(),
               QStringLiteral("INSERT INTO \"DATAFILES\" (\"FILENAME\", \"CONTENT\") "
                              "VALUES (?, ?)"),
               {fileName, content});
    }
    void discardNew(const QString&) override {} // went with the transaction
    void put(const QString& fileName, const QByteArray& content) override {
        RunSql(db(),
               QStringLiteral("INSERT INTO \"DATAFILES\" (\"FILENAME\", \"CONTENT\") VALUES (?, ?) "
                              "ON CONFLICT (\"FILENAME\") DO UPDATE SET \"CONTENT\" = "
                              "excluded.\"CONTENT\""),
               {fileName, content});
    }
    void removeWithRows(const QString& fileName) override {
        RunSql(db(), QStringLiteral("DELETE FROM \"DATAFILES\" WHERE \"FILENAME\" = ?"),
               {fileName});
    }
    QString removeAfterCommit(const QString&) override { return {}; }
    // Held until the transaction ends; a new recorder has no row to lock yet, so the
    // lock is on its number, not on its row.
    void lockNumbers(std::uint16_t serialNo) override {
        RunSql(db(), QStringLiteral("SELECT pg_advisory_xact_lock(?, ?)"),
               {NumberLockClass, int{serialNo}});
    }
    // An identity column does not look at the keys inserted with it.
    void rowKeysCopied(const QString& table, const QString& field) override {
        RunSql(db(),
               QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), "
                              "(SELECT COALESCE(max(%1), 0) + 1 FROM %2), false)")
                   .arg(Quoted(field), Quoted(table)),
               {Quoted(table), field});
    }

private:
    QSqlDatabase db() const { return QSqlDatabase::database(connectionName_, false); }

    QString connectionName_;
    QString serverName_;
};

} // namespace

std::unique_ptr<DataFileStore> MakeTableFileStore(const QString& connectionName,
                                                  const QString& serverName) {
    return std::make_unique<TableFileStore>(connectionName, serverName);
}

} // namespace talvero
