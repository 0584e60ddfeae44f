// What the user is told when a change of the tables failed: the folder, table file, data
// file or server concerned, found by looking at them once the change is undone.

#include "database/DataModule.h"
#include "database/StoreFaultText.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>

namespace talvero {

namespace {

// Whether a new file can be made in the folder, as the engine's journal and our data
// files must be; the system's reason when not.
QString FolderWriteProblem(const QString& dir) {
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".talvero-write-check-XXXXXX")));
    if (probe.open()) return {};
    return probe.errorString();
}

// Whether another program holds the table file: taking it for ourselves alone fails at
// once then. Our own connection holds nothing while this runs (its change is undone).
bool HeldByAnotherProgram(const QString& path) {
    const QString name = NewConnectionName("lock-check");
    bool held = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        if (db.open()) {
            QSqlQuery take(db);
            held = !take.exec(QStringLiteral("BEGIN EXCLUSIVE"));
            if (!held) take.exec(QStringLiteral("ROLLBACK"));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return held;
}

} // namespace

QString TDataModule1::failureText(const DatabaseError& error, const QString& notDone) const {
    // Our own rules (no free number, a tampered file name) say it all already.
    if (error.reason().isEmpty()) return error.text();
    const StoreFault fault = error.fault();
    const auto text = [&](FaultPlace place, const QString& where) {
        return notDone + QStringLiteral(": ") + FaultSentence(fault, place, where, error.reason()) +
               QStringLiteral(".\n") + FaultAdvice(fault, place);
    };
    if (dataDir_.isEmpty()) return text(FaultPlace::Server, location_);

    const QString folder = location_;
    const bool dataFile = !error.where().isEmpty() &&
                          QFileInfo(error.where()).absolutePath() == dataDir_ &&
                          !QFileInfo(error.where()).isDir();
    if (fault == StoreFault::NotWritable) {
        if (!FolderWriteProblem(dataDir_).isEmpty()) return text(FaultPlace::DataFolder, folder);
        if (dataFile) return text(FaultPlace::DataFile, QDir::toNativeSeparators(error.where()));
        for (const TableDef& def : tables_) {
            const QFileInfo file(QDir(dataDir_).filePath(def.FileName));
            if (file.exists() && !file.isWritable()) {
                return text(FaultPlace::TableFile, QDir::toNativeSeparators(file.filePath()));
            }
        }
        return text(FaultPlace::DataFolder, folder);
    }
    if (fault == StoreFault::InUse) {
        QStringList held;
        for (const TableDef& def : tables_) {
            const QString path = QDir(dataDir_).filePath(def.FileName);
            if (QFileInfo::exists(path) && HeldByAnotherProgram(path))
                held << QDir::toNativeSeparators(path);
        }
        if (held.size() == 1) return text(FaultPlace::TableFile, held.front());
        return text(FaultPlace::DataFolder, folder);
    }
    if (dataFile) return text(FaultPlace::DataFile, QDir::toNativeSeparators(error.where()));
    return text(FaultPlace::DataFolder, folder);
}

QString TDataModule1::WriteProblem() const {
    if (dataDir_.isEmpty() || !isOpen()) return {};
    if (const QString reason = FolderWriteProblem(dataDir_); !reason.isEmpty())
        return FaultSentence(StoreFault::NotWritable, FaultPlace::DataFolder, location_, reason);
    for (const TableDef& def : tables_) {
        const QFileInfo file(QDir(dataDir_).filePath(def.FileName));
        if (file.exists() && !file.isWritable()) {
            return FaultSentence(StoreFault::NotWritable, FaultPlace::TableFile,
                                 QDir::toNativeSeparators(file.filePath()),
                                 QStringLiteral("read-only"));
        }
    }
    return {};
}

} // namespace talvero
