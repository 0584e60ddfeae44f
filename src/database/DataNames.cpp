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
                .arg(fileName.left(100)));
    }
    return QDir(dataDir).filePath(fileName);
}

QString DataFilePath(const QString& dataDir, const QString& fileName, const QString& extension) {
    return DataFilePath(dataDir, CheckedDataFileName(fileName, extension));
}

QString CheckedDataFileName(const QString& fileName, const QString& extension) {
    DataFilePath(QString(), fileName);
    // A name of the other kind or of a table file ("devices.ff2") is refused: a write or
    // a delete through it would destroy what that file holds.
    if (!fileName.endsWith(extension, Qt::CaseInsensitive) || fileName.size() <= extension.size()) {
        throw DatabaseError(QStringLiteral("The data file name \"%1\" stored in the database is "
                                           "no %2 file name; the file is not used.")
                                .arg(fileName.left(100), extension));
    }
    return fileName;
}

} // namespace talvero
