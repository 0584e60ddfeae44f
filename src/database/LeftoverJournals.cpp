// The super-journals ("devices.ff2-mj1A2B3C9D4") that SQLite writes beside the main table
// file when one commit changes several table files. A program killed while it wrote one
// can leave it behind, referred to by no table's journal; SQLite then never removes it.

#include "data/FileAccess.h"
#include "database/DataModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlQuery>

Q_DECLARE_LOGGING_CATEGORY(lcDatabase)

namespace talvero {

namespace {

// A journal SQLite would roll back: there, and not cleared (a journal whose first byte is
// zero is ignored and goes with the next change of its table).
bool LiveJournal(const QString& path) {
    QFile journal(path);
    if (!journal.open(QIODevice::ReadOnly)) return QFileInfo::exists(path);
    char first = 0;
    return journal.read(&first, 1) == 1 && first != 0;
}

// A super-journal lists the journals of the commit's files, each name closed by a zero
// byte. While one of them is live, SQLite needs the super-journal to decide whether that
// journal is to be rolled back: it stays.
bool ReferredToByAJournal(const QString& path) {
    QByteArray content;
    try {
        content = ReadRegularFile(path, MaxSmallTextFileBytes);
    } catch (const ConvertError&) {
        return true; // what cannot be read is not removed
    }
    for (const QByteArray& name : content.split('\0')) {
        if (!name.isEmpty() && LiveJournal(QFile::decodeName(name))) return true;
    }
    return false;
}

} // namespace

void TDataModule1::removeLeftoverJournals() {
    const QDir dir(dataDir_);
    QStringList candidates;
    for (const TableDef& def : tables_) {
        for (const QString& name :
             dir.entryList({def.FileName + QStringLiteral("-mj*")}, QDir::Files | QDir::Hidden))
            candidates << dir.filePath(name);
    }
    if (candidates.isEmpty()) return;

    // Every table taken for this connection alone: no other program is in the middle of
    // a commit, and taking them has rolled back what a crash cut off. Without waiting:
    // when another program uses the tables, the files wait for the next start.
    QSqlQuery q(database());
    q.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    if (q.exec(QStringLiteral("BEGIN EXCLUSIVE"))) {
        bool whole = true;
        for (const TableDef& def : tables_)
            whole = whole && !LiveJournal(dir.filePath(def.FileName + QStringLiteral("-journal")));
        for (const QString& path : candidates) {
            if (!whole || ReferredToByAJournal(path)) continue;
            if (!QFile::remove(path))
                qCWarning(lcDatabase).noquote() << "cannot remove the leftover journal" << path;
        }
        q.exec(QStringLiteral("ROLLBACK"));
    }
    q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(busyTimeoutMs_));
}

} // namespace talvero
