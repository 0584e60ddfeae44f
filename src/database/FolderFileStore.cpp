// The embedded store's data files: plain files in the data folder.

#include "data/FileAccess.h"
#include "database/DataFileStore.h"
#include "database/DataNames.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <cerrno>

Q_DECLARE_LOGGING_CATEGORY(lcDatabase)

namespace talvero {

namespace {

StoreFault FaultOfSystemError(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return StoreFault::NotWritable;
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return StoreFault::NoRoom;
    default:
        return StoreFault::Other;
    }
}

class FolderFileStore final : public DataFileStore {
public:
    explicit FolderFileStore(QString dataDir) : dataDir_(std::move(dataDir)) {}

    QString displayName(const QString& fileName) const override { return path(fileName); }
    bool exists(const QString& fileName) const override {
        return QFileInfo::exists(path(fileName));
    }
    QByteArray read(const QString& fileName, qint64 maxBytes) const override {
        return ReadRegularFile(path(fileName), maxBytes);
    }
    // The fault is kept so that the store's message can say what to do about it.
    void writeNew(const QString& fileName, const QByteArray& content) override {
        const QString p = path(fileName);
        int error = 0;
        const QString reason = TryWriteFileSafely(p, content, &error);
        if (reason.isEmpty()) return;
        throw DatabaseError(QStringLiteral("Cannot write %1: %2").arg(p, reason),
                            FaultOfSystemError(error), reason, p);
    }
    void discardNew(const QString& fileName) override { QFile::remove(path(fileName)); }
    void put(const QString& fileName, const QByteArray& content) override {
        WriteFileSafely(path(fileName), content);
    }
    void removeWithRows(const QString&) override {}
    // A file that is already gone is fine; one that stays is harmless without rows, so
    // it gives a note, not an error.
    QString removeAfterCommit(const QString& fileName) override {
        const QString p = path(fileName);
        QFile file(p);
        if (!file.exists() || file.remove()) return {};
        qCWarning(lcDatabase).noquote() << "cannot delete" << p << file.errorString();
        return QStringLiteral("The measurement was deleted, but its file %1 could not be "
                              "removed (%2); it is no longer used.")
            .arg(QFileInfo(p).fileName(), file.errorString());
    }
    // One program at a time writes the embedded tables: the table file's own lock
    // orders the stores.
    void lockNumbers(std::uint16_t) override {}
    // SQLite numbers a row key above the highest one present by itself.
    void rowKeysCopied(const QString&, const QString&) override {}

private:
    QString path(const QString& fileName) const { return DataFilePath(dataDir_, fileName); }

    QString dataDir_;
};

} // namespace

std::unique_ptr<DataFileStore> MakeFolderFileStore(const QString& dataDir) {
    return std::make_unique<FolderFileStore>(dataDir);
}

} // namespace talvero
