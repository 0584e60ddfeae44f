#pragma once

// What tells the two programs' data files apart: the tag on their first line. The
// subspan recorder's readers refuse a file of the other program with a message the
// user can act on instead of misreading its numbers.

#include "data/Errors.h"

#include <QString>

namespace talvero::zk3 {

// First line of every .VDT, .THS and .QMS file of this program.
inline constexpr const char* FileTag = "QM560ZK3 560";
// Second line of a .THS file; "100" is the other program's.
inline constexpr const char* TimeHistoryFileVersion = "300";
// Second line of a .QMS setup file.
inline constexpr const char* SetupFileVersion = "203";

inline constexpr const char* IncompatibleFormatText = "Incompatible file format (TALVERO)";
inline constexpr const char* InvalidFormatText = "Invalid file format";

// A file that is not of this program's format. text() is exactly what the user is shown
// ("Invalid file format"); path() names the file for callers that show more than one.
class EInvalidFileFormat : public ConvertError {
public:
    EInvalidFileFormat(const QString& path, const char* text)
        : ConvertError(QString::fromLatin1(text)), path_(path) {}
    const QString& path() const noexcept { return path_; }

private:
    QString path_;
};

enum class FileProgram { Talvero, Zk3, Unknown };

// The program whose tag the first line of a data file carries.
FileProgram ProgramOfTag(const QString& firstLine);
// "TALVERO", "TALVERO_ZK3" or "unknown".
QString FileProgramName(FileProgram program);

// Refuses a first line that is not this program's tag: the other program's tag gives
// "Incompatible file format (TALVERO)", anything else "Invalid file format".
void CheckFileTag(const QString& path, const QString& firstLine);

} // namespace talvero::zk3
