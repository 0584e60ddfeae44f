#include "database/DataNames.h"

#include <QDir>

namespace talvero {

bool IsPlainFileName(const QString& fileName) {
    if (fileName.trimmed().isEmpty()) return false;
    if (fileName == QLatin1String(".") || fileName == QLatin1String("..")) return false;
    for (const QChar c : fileName) {
        // Both separators count on every platform: the tables travel between systems.
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 32) return false;
    }
    return !QDir::isAbsolutePath(fileName);
}

QString DataFilePath(const QString& dataDir, const QString& fileName) {
    if (!IsPlainFileName(fileName)) {
        throw DatabaseError(
            QStringLiteral("The data file name \"%1\" stored in the database is not a plain "
                           "file name inside the data folder; the file is not used.")
                .arg(fileName));
    }
    return QDir(dataDir).filePath(fileName);
}

} // namespace talvero
