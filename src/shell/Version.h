#pragma once

// The program's version data, shown by the About dialog. The version number comes from
// the build (the CMake project version).

#include <QString>

namespace talvero {

struct VersionInfo {
    QString ProductName;
    QString FileVersion;
    QString LegalCopyright;
    QString Comments;
};

inline VersionInfo ProgramVersion() {
    return {QStringLiteral("TALVERO"), QStringLiteral(TALVERO_VERSION),
            QStringLiteral("Copyright \u00A9 the TALVERO developers"),
            QStringLiteral("Evaluation of aeolian vibration measurements on overhead "
                           "conductors")};
}

} // namespace talvero
