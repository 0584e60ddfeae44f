// The server store's data files: rows of DATAFILES, written in the transaction of the
// rows that name them, so rows and file can never disagree.

#include "data/Errors.h"
#include "database/DataFileStore.h"
#include "database/DataNames.h"
#include "database/SqlHelpers.h"
#include "database/TableSchema.h"

#include <QHash>
#include <algorithm>

namespace talvero {

namespace {

// Any fixed number keeps our locks apart from those of other programs on the server.
constexpr int NumberLockClass = 0x54414c; // "TAL"

// Keeps data files as rows of DATAFILES on the named connection. It looks the connection up on
// each call and does not hold it, so writes and deletes run in whatever transaction that
// connection has open.
class TableFileStore final : public DataFileStore {
public:
    TableFileStore(QString connectionName, QString serverName)
        : connectionName_(std::move(connectionName)), serverName_(std::move(serverName)) {}

    // Readers name only the file part of what they are given.
    QString displayName(const QString& fileName) const override { return fileName; }
    // Any row with exactly that name makes next() true; an empty result gives false.
    bool exists(const QString& fileName) const override {
        return RunSql(db(), QStringLiteral("SELECT 1 FROM \"DATAFILES\" WHERE \"FILENAME\" = ?"),
                      {fileName})
            .next();
    }
    // An empty list returns false at once, because an empty IN () list would not be valid SQL;
    // otherwise there is one "?" per name in a single query.
    bool existsAny(const QStringList& fileNames) const override {
        if (fileNames.isEmpty()) return false;
        QStringList marks;
        QVariantList values;
        for (const QString& fileName : fileNames) {
            marks << QStringLiteral("?");
            values << fileName;
        }
        return RunSql(db(),
                      QStringLiteral("SELECT 1 FROM \"DATAFILES\" WHERE \"FILENAME\" IN (%1)")
                          .arg(marks.join(QStringLiteral(", "))),
                      values)
            .next();
    }
    // The content comes back only when its length is within maxBytes, so a file that is too large
    // sends its size but not its bytes. For example, a 5000-byte file with maxBytes 4096 yields
    // 5000 and NULL. The values bind in text order: maxBytes first, then fileName.
    QByteArray read(const QString& fileName, qint64 maxBytes) const override {
        QSqlQuery q = RunSql(db(),
                             QStringLiteral("SELECT octet_length(\"CONTENT\"), CASE WHEN "
                                            "octet_length(\"CONTENT\") <= ? THEN \"CONTENT\" END "
                                            "FROM \"DATAFILES\" WHERE \"FILENAME\" = ?"),
                             {maxBytes, fileName});
        // No row means no such file on the server; this throws a ConvertError that names the
        // server.
        if (!q.next()) throwNotStored(fileName);
        if (q.value(0).toLongLong() > maxBytes)
            throwTooLarge(fileName, q.value(0).toLongLong(), maxBytes);
        return q.value(1).toByteArray();
    }
    // One query for all; a file larger than the largest allowed comes without content.
    QList<StoredBytes> readMany(const QList<std::pair<QString, qint64>>& files) const override {
        // Maps each returned file name to its size and, if that size is within the largest limit,
        // its content.
        QHash<QString, std::pair<qint64, QByteArray>> found;
        if (!files.isEmpty()) {
            // The query has room for only one limit, so it uses the largest, and each file's own
            // limit is checked afterwards. With limits 100 and 4000, a 300-byte file arrives with
            // its content but is then refused against 100.
            qint64 largest = 0;
            QVariantList values;
            QStringList marks;
            for (const auto& [fileName, maxBytes] : files) {
                largest = std::max(largest, maxBytes);
                values << fileName;
                marks << QStringLiteral("?");
            }
            // The limit goes first because its "?" comes before the IN list in the statement text.
            values.prepend(largest);
            QSqlQuery q = RunSql(db(),
                                 QStringLiteral("SELECT \"FILENAME\", octet_length(\"CONTENT\"), "
                                                "CASE WHEN octet_length(\"CONTENT\") <= ? THEN "
                                                "\"CONTENT\" END FROM \"DATAFILES\" "
                                                "WHERE \"FILENAME\" IN (%1)")
                                     .arg(marks.join(QStringLiteral(", "))),
                                 values);
            while (q.next()) {
                found.insert(q.value(0).toString(),
                             {q.value(1).toLongLong(), q.value(2).toByteArray()});
            }
        }
        QList<StoredBytes> read;
        // There is one entry per requested file, in the order requested, whatever order the rows
        // came back in; a name asked for twice gets two entries.
        for (const auto& [fileName, maxBytes] : files) {
            StoredBytes file;
            const auto it = found.constFind(fileName);
            file.Exists = it != found.cend();
            // Throwing and catching here gives each entry the same ConvertError that read throws,
            // held as an exception pointer, so one bad file does not stop the rest of the batch.
            try {
                if (!file.Exists) throwNotStored(fileName);
                if (it->first > maxBytes) throwTooLarge(fileName, it->first, maxBytes);
                file.Content = it->second;
            } catch (const ConvertError&) {
                file.Error = std::current_exception();
            }
            read.append(std::move(file));
        }
        return read;
    }
    // A plain INSERT: a name already present fails on the FILENAME key and raises a DatabaseError
    // through RunSql, unlike put.
    void writeNew(const QString& fileName, const QByteArray& content) override {
        RunSql(db(),
               QStringLiteral("INSERT INTO \"DATAFILES\" (\"FILENAME\", \"CONTENT\") "
                              "VALUES (?, ?)"),
               {fileName, content});
    }
    void discardNew(const QString&) override {} // went with the transaction
    // Inserts the file or replaces its content. The conflict target FILENAME must be a unique key
    // for ON CONFLICT to apply.
    void put(const QString& fileName, const QByteArray& content) override {
        RunSql(db(),
               QStringLiteral("INSERT INTO \"DATAFILES\" (\"FILENAME\", \"CONTENT\") VALUES (?, ?) "
                              "ON CONFLICT (\"FILENAME\") DO UPDATE SET \"CONTENT\" = "
                              "excluded.\"CONTENT\""),
               {fileName, content});
    }
    // One statement for all: a copy sends one request per batch, not one per file.
    void putMany(const QList<std::pair<QString, QByteArray>>& files) override {
        // An empty batch returns before a VALUES list with no rows could be built.
        if (files.isEmpty()) return;
        QVariantList values;
        QStringList rows;
        // Two values per file, in the same order as its "(?, ?)" group, so the marks and the
        // values line up one to one.
        for (const auto& [fileName, content] : files) {
            values << fileName << content;
            rows << QStringLiteral("(?, ?)");
        }
        RunSql(db(),
               QStringLiteral("INSERT INTO \"DATAFILES\" (\"FILENAME\", \"CONTENT\") VALUES %1 "
                              "ON CONFLICT (\"FILENAME\") DO UPDATE SET \"CONTENT\" = "
                              "excluded.\"CONTENT\"")
                   .arg(rows.join(QStringLiteral(", "))),
               values);
    }
    // The delete joins the current transaction, so it is undone or kept together with the rows
    // that name the file.
    void removeWithRows(const QString& fileName) override {
        RunSql(db(), QStringLiteral("DELETE FROM \"DATAFILES\" WHERE \"FILENAME\" = ?"),
               {fileName});
    }
    // Nothing is left to remove after commit, because the row went in the transaction; the empty
    // text is returned for every name.
    QString removeAfterCommit(const QString&) override { return {}; }
    // Held until the transaction ends; a new recorder has no row to lock yet, so the
    // lock is on its number, not on its row.
    void lockNumbers(std::uint16_t serialNo) override {
        // The two-integer form of the lock takes the fixed class and the recorder's number. It
        // waits until no other transaction holds the same pair, and the server releases it at
        // commit or rollback.
        RunSql(db(), QStringLiteral("SELECT pg_advisory_xact_lock(?, ?)"),
               {NumberLockClass, int{serialNo}});
    }
    // An identity column does not look at the keys inserted with it.
    void rowKeysCopied(const QString& table, const QString& field) override {
        // Moves the table's identity sequence to one past the largest key: with a maximum of 41,
        // the false flag makes the next value 42; an empty table gives 1. The names are written
        // into the text quoted, and the table name is passed quoted as a value too.
        RunSql(db(),
               QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), "
                              "(SELECT COALESCE(max(%1), 0) + 1 FROM %2), false)")
                   .arg(Quoted(field), Quoted(table)),
               {Quoted(table), field});
    }

private:
    [[noreturn]] void throwNotStored(const QString& fileName) const {
        throw ConvertError(QStringLiteral("Cannot read %1: the file is not stored on the "
                                          "archive server %2.")
                               .arg(fileName, serverName_));
    }
    [[noreturn]] static void throwTooLarge(const QString& fileName, qint64 size, qint64 maxBytes) {
        throw ConvertError(QStringLiteral("Cannot read %1: it holds %2 bytes, more than a "
                                          "file of its kind can (%3).")
                               .arg(fileName)
                               .arg(size)
                               .arg(maxBytes));
    }
    // Fetches the registered connection by name without opening it; each call uses whatever
    // connection currently has that name.
    QSqlDatabase db() const { return QSqlDatabase::database(connectionName_, false); }

    QString connectionName_;
    // Used only in the message for a file that is not stored.
    QString serverName_;
};

} // namespace

// The caller gets the store only through the DataFileStore interface.
std::unique_ptr<DataFileStore> MakeTableFileStore(const QString& connectionName,
                                                  const QString& serverName) {
    return std::make_unique<TableFileStore>(connectionName, serverName);
}

} // namespace talvero
