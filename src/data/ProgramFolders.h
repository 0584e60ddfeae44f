#pragma once

// The program's folders: the folder of its companions (SZ.TXT, the demonstration data,
// the manual), the base folder in the user's local application data, the data folder
// below it, and the first-run copy of the demonstration data into the data folder.

#include <QString>
#include <QStringList>
#include <optional>

namespace talvero {

// Where the program's companions lie. Beside the program file (a build folder, a program
// unpacked into one folder) when SZ.TXT is there; else in the installed data folder
// relative to it (<prefix>/bin/ -> <prefix>/share/talvero/) when that exists; else
// beside the program file, so that what is missing is named there. Only ever read: what
// the program writes goes into the user's folders.
QString CompanionFolder(const QString& programDir);
// A companion of the running program, by name (e.g. "SZ.TXT"), for the tools.
QString CompanionFile(const QString& name);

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
// comes from (a folder in the companion folder, and the files in the order copied).
struct ProgramFolderNames {
    QString BaseName = QStringLiteral("TALVERO");
    QString DemoFolder = QStringLiteral("demodata");
    QStringList DemoFiles = DemonstrationFiles();
};

// BaseDir := localData + BaseName + "/", DataDir := BaseDir + "Data/", each created when
// missing. The demonstration data is copied only when DataDir itself had to be made, so
// a user who removed some files does not get them back. companionDir is CompanionFolder's.
FolderResult ResolveProgramFolders(const QString& localData, const QString& companionDir,
                                   const ProgramFolderNames& names = {});

} // namespace talvero
