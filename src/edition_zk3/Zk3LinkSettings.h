#pragma once

// Where the second program keeps its port settings, and the command that saves the
// recorder's settings as its default.
//
// The port settings ("COM"/"Number", "COM"/"Timeout", as the first program reads them)
// live in "TALVERO.INI". An installation may put that file beside the program file; an
// installed program's folder is not writable, though, so a port the user chooses is
// written to the program's own settings folder, and from then on that file is the one
// read.

#include <QString>

class QSettings;

namespace talvero::zk3 {

inline constexpr char PortSettingsFileName[] = "TALVERO.INI";
inline constexpr int MaxSetDefaultCommandLength = 255;

// The file to read the port settings from: the settings folder's "TALVERO.INI" when
// there is one, else the one in the program file's folder when there is one, else the
// settings folder's (missing: the defaults hold).
QString PortSettingsReadPath(const QString& programDir, const QString& settingsDir);

// The file a chosen port is written to: always the settings folder's. When it does not
// exist yet but the program folder has one, it starts as a copy of that, so that the
// installation's other keys (time-out, device) still hold after the first write. The
// settings folder must exist.
QString PortSettingsWritePath(const QString& programDir, const QString& settingsDir);

// "COMMAND"/"SetDefault", at most 255 characters; "S" when the key is missing or blank.
QString ReadSetDefaultCommand(QSettings& settings);

} // namespace talvero::zk3
