#pragma once

// The program's folders: the base folder in the user's local application data, the data
// folder below it, and the first-run copy of the demonstration data into the data folder.

#include <QString>
#include <QStringList>
#include <optional>

namespace talvero {

// The user's local application-data folder (not created), or the current working folder
// when the platform cannot name one.
QString GetLocalDataPath();

// Appends a separator when missing, then the sub-folder name and a separator.
QString FolderBelow(const QString& parent, const QString& name);

// Creates the folder (one level, parents are not created) unless it exists. False when it
// is missing and cannot be made.
bool EnsureFolder(const QString& folder);

// The first program's demonstration files, in the order they are copied.
const QStringList& DemonstrationFiles();

// Copies each named file from demoDir into dataDir under the same name; a file already
// in dataDir is kept, a file that cannot be copied is skipped. Returns the names of the
// files copied.
QStringList CopyDemonstrationData(const QString& demoDir, const QString& dataDir,
                                  const QStringList& files = DemonstrationFiles());

struct FolderResult {
    QString BaseDir;
    QString DataDir;
    bool DataDirCreated = false;
    // The folder that could not be created; empty on success.
    QString FailedFolder;
    bool ok() const { return FailedFolder.isEmpty(); }
};

// The folders of one program: its base folder's name and where its demonstration data
// comes from (a folder beside the program file, and the files in the order copied).
struct ProgramFolderNames {
    QString BaseName = QStringLiteral("TALVERO");
    QString DemoFolder = QStringLiteral("demodata");
    QStringList DemoFiles = DemonstrationFiles();
};

// BaseDir := localData + BaseName + "/", DataDir := BaseDir + "Data/", each created when
// missing. The demonstration data is copied only when DataDir itself had to be made, so
// a user who removed some files does not get them back.
FolderResult ResolveProgramFolders(const QString& localData, const QString& programDir,
                                   const ProgramFolderNames& names = {});

} // namespace talvero
