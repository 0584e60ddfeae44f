#pragma once

// What differs between the stores beyond the SQL they share: where the data files live
// (files in the data folder of the embedded store, a table of their own beside the rows
// on the server), how numbering is kept to one client at a time, how row keys go on.
// Only the data module talks to it; the rest of the program asks the data module.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

class QSqlDatabase;

namespace talvero {

// One file of several read together: whether it is there, and its content or what
// reading it alone would have thrown.
struct StoredBytes {
    bool Exists = false;
    QByteArray Content;
    std::exception_ptr Error;
};

class DataFileStore {
public:
    virtual ~DataFileStore() = default;

    // How messages name the file: its path, or the file name on the server.
    virtual QString displayName(const QString& fileName) const = 0;
    virtual bool exists(const QString& fileName) const = 0;
    // Whether any of the files exists, in one request where the store is far away.
    virtual bool existsAny(const QStringList& fileNames) const {
        for (const QString& fileName : fileNames)
            if (exists(fileName)) return true;
        return false;
    }
    // The whole content; ConvertError when it is missing or larger than maxBytes.
    virtual QByteArray read(const QString& fileName, qint64 maxBytes) const = 0;

    // Several files, in the order given, each with the most bytes a file of its kind may
    // hold: what exists() and read() give for each, in as few requests as the store can.
    virtual QList<StoredBytes> readMany(const QList<std::pair<QString, qint64>>& files) const {
        QList<StoredBytes> read;
        for (const auto& [fileName, maxBytes] : files) {
            StoredBytes file;
            try {
                file.Exists = exists(fileName);
                file.Content = this->read(fileName, maxBytes);
            } catch (...) {
                file.Error = std::current_exception();
            }
            read.append(std::move(file));
        }
        return read;
    }

    // A new file of a store, while the store's transaction is open: complete before the
    // rows are committed. discardNew undoes it when the transaction is not committed.
    virtual void writeNew(const QString& fileName, const QByteArray& content) = 0;
    virtual void discardNew(const QString& fileName) = 0;
    // Replaces or creates a file on its own (Edit, archive copy), whole or not at all.
    virtual void put(const QString& fileName, const QByteArray& content) = 0;
    // Several files put, each as put() does it; a store far away writes them together.
    virtual void putMany(const QList<std::pair<QString, QByteArray>>& files) {
        for (const auto& [fileName, content] : files)
            put(fileName, content);
    }
    // Deleting the rows of a file: the part inside the transaction, and the part after
    // its commit, which returns a note when a file had to be left behind.
    virtual void removeWithRows(const QString& fileName) = 0;
    virtual QString removeAfterCommit(const QString& fileName) = 0;

    // Called first in a store's transaction: the numbers of one recorder are given out
    // by one client at a time.
    virtual void lockNumbers(std::uint16_t serialNo) = 0;
    // After rows were copied in with their engine-given keys: the engine goes on
    // numbering above them.
    virtual void rowKeysCopied(const QString& table, const QString& field) = 0;
};

// Files in dataDir, written to a temporary name and renamed into place.
std::unique_ptr<DataFileStore> MakeFolderFileStore(const QString& dataDir);
// The DATAFILES table of the connection's schema.
std::unique_ptr<DataFileStore> MakeTableFileStore(const QString& connectionName,
                                                  const QString& serverName);

} // namespace talvero
