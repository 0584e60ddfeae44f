/*
 * Classifies a data file by the exact text of its first line. It turns that into a program name or
 * into the error a reader throws. CheckFileTag builds on ProgramOfTag, so both agree on which tag
 * belongs to which program.
 */
#include "edition_zk3/Zk3FileFormat.h"

#include "data/MeasurementFile.h"

namespace talvero::zk3 {

FileProgram ProgramOfTag(const QString& firstLine) {
    if (firstLine == QLatin1String(FileTag)) return FileProgram::Zk3;
    if (firstLine == QLatin1String(MeasurementFileTag)) return FileProgram::Talvero;
    return FileProgram::Unknown;
}

QString FileProgramName(FileProgram program) {
    switch (program) {
    case FileProgram::Talvero:
        return QStringLiteral("TALVERO");
    case FileProgram::Zk3:
        return QStringLiteral("TALVERO_ZK3");
    // Unknown falls through to the text after the switch, so each enumerator yields a name.
    case FileProgram::Unknown:
        break;
    }
    return QStringLiteral("unknown");
}

void CheckFileTag(const QString& path, const QString& firstLine) {
    switch (ProgramOfTag(firstLine)) {
    case FileProgram::Zk3:
        return;
    case FileProgram::Talvero:
        throw EInvalidFileFormat(path, IncompatibleFormatText);
    case FileProgram::Unknown:
        break;
    }
    // Reached only for an unknown tag; the other program's tag has already thrown with the more
    // specific text.
    throw EInvalidFileFormat(path, InvalidFormatText);
}

} // namespace talvero::zk3
