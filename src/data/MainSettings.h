#pragma once

// The main window's part of the settings file: window placement and the FFT window kind.

#include <QRect>
#include <QSize>
#include <QString>

namespace talvero {

inline constexpr int DefaultWindowType = 4; // Hamming

struct MainSettings {
    QRect Geometry;
    int WindowType = DefaultWindowType;
};

// Settings file of the program: <BaseDir>/<program file name without extension>.ini.
QString SettingsFilePath(const QString& baseDir, const QString& programFile);

// Missing keys and values that are no whole number fall back to the defaults: position
// 0,0, size nine tenths of the screen. A window wider or higher than the screen is cut to
// the screen's width or height; its position is left as stored. WindowType is read only
// in admin mode.
MainSettings ReadMainSettings(const QString& path, QSize screen, bool adminMode);

// WindowType is written only in admin mode.
void WriteMainSettings(const QString& path, const MainSettings& settings, bool adminMode);

} // namespace talvero
