#include "data/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef TALVERO_INSTALLED_COMPANIONS
// Where an installation puts the companions, relative to the folder of the programs.
#define TALVERO_INSTALLED_COMPANIONS "../share/talvero"
#endif

namespace talvero {

QString CompanionFolder(const QString& programDir) {
    if (QFileInfo::exists(QDir(programDir).filePath(QStringLiteral("SZ.TXT")))) return programDir;
    const QString installed =
        QDir::cleanPath(QDir(programDir).filePath(QStringLiteral(TALVERO_INSTALLED_COMPANIONS)));
    return QFileInfo(installed).isDir() ? installed : programDir;
}

QString CompanionFile(const QString& name) {
    return QDir(CompanionFolder(QCoreApplication::applicationDirPath())).filePath(name);
}

QString GetLocalDataPath() {
    QString path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (path.isEmpty()) return QDir::currentPath();
    // The platform's own data folder always exists on Windows; on a fresh Linux account
    // ~/.local/share may not, and only our two folders below it are ours to create.
    QDir().mkpath(path);
    return path;
}

QString FolderBelow(const QString& parent, const QString& name) {
    QString folder = parent;
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder + name + u'/';
}

bool EnsureFolder(const QString& folder) {
    QDir dir(folder);
    if (dir.exists()) return true;
    // One level only: a missing parent is a failure, as a user would expect of a folder
    // that names a place that does not exist.
    return QDir().mkdir(dir.absolutePath());
}

const QStringList& DemonstrationFiles() {
    static const QStringList files{QStringLiteral("devices.ff2"),  QStringLiteral("matrices.ff2"),
                                   QStringLiteral("evals.ff2"),    QStringLiteral("layers.ff2"),
                                   QStringLiteral("material.ff2"), QStringLiteral("timehists.ff2"),
                                   QStringLiteral("sample.vdt")};
    return files;
}

QStringList CopyDemonstrationData(const QString& demoDir, const QString& dataDir,
                                  const QStringList& files) {
    QStringList copied;
    for (const QString& name : files) {
        const QString target = QDir(dataDir).filePath(name);
        if (QFileInfo::exists(target)) continue;
        if (QFile::copy(QDir(demoDir).filePath(name), target)) copied << name;
    }
    return copied;
}

FolderResult ResolveProgramFolders(const QString& localData, const QString& companionDir,
                                   const ProgramFolderNames& names) {
    FolderResult result;
    result.BaseDir = FolderBelow(QDir::fromNativeSeparators(localData), names.BaseName);
    if (!EnsureFolder(result.BaseDir)) {
        result.FailedFolder = result.BaseDir;
        return result;
    }
    result.DataDir = FolderBelow(result.BaseDir, QStringLiteral("Data"));
    if (!QDir(result.DataDir).exists()) {
        if (!EnsureFolder(result.DataDir)) {
            result.FailedFolder = result.DataDir;
            return result;
        }
        result.DataDirCreated = true;
        CopyDemonstrationData(QDir(companionDir).filePath(names.DemoFolder), result.DataDir,
                              names.DemoFiles);
    }
    return result;
}

} // namespace talvero
