/*
 * Keeps the main window's placement, and in admin mode the FFT window kind, in the MAIN and FFT
 * groups of the program's INI settings file. Each value is read as trimmed text and parsed as a
 * whole number, and anything that does not parse takes its default.
 */
#include "data/MainSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace talvero {

namespace {

int ReadInt(const QSettings& ini, const QString& key, int fallback) {
    bool ok = false;
    const int value = ini.value(key).toString().trimmed().toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

// With base dir "D:/data" and program "C:/bin/talvero.exe" this gives "D:/data/talvero.ini";
// completeBaseName drops only the last suffix, so "a.b.exe" gives "a.b.ini".
QString SettingsFilePath(const QString& baseDir, const QString& programFile) {
    return QDir(baseDir).filePath(QFileInfo(programFile).completeBaseName() +
                                  QStringLiteral(".ini"));
}

MainSettings ReadMainSettings(const QString& path, QSize screen, bool adminMode) {
    const QSettings ini(path, QSettings::IniFormat);
    MainSettings settings;
    const int left = ReadInt(ini, QStringLiteral("MAIN/Left"), 0);
    const int top = ReadInt(ini, QStringLiteral("MAIN/Top"), 0);
    // The default divides before it multiplies: a screen 1920 wide gives 1920 / 10 × 9 = 1728.
    int width = ReadInt(ini, QStringLiteral("MAIN/Width"), screen.width() / 10 * 9);
    int height = ReadInt(ini, QStringLiteral("MAIN/Height"), screen.height() / 10 * 9);
    // Only the size is clipped, so a stored window can still start partly off the screen.
    if (screen.width() < width) width = screen.width();
    if (screen.height() < height) height = screen.height();
    settings.Geometry = QRect(left, top, width, height);
    // Outside admin mode the stored kind is neither read nor overwritten (see WriteMainSettings),
    // so a user session cannot change it. The value is not range-checked here.
    settings.WindowType = adminMode
                              ? ReadInt(ini, QStringLiteral("FFT/WindowType"), DefaultWindowType)
                              : DefaultWindowType;
    return settings;
}

void WriteMainSettings(const QString& path, const MainSettings& settings, bool adminMode) {
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(QStringLiteral("MAIN/Left"), settings.Geometry.left());
    ini.setValue(QStringLiteral("MAIN/Top"), settings.Geometry.top());
    ini.setValue(QStringLiteral("MAIN/Width"), settings.Geometry.width());
    ini.setValue(QStringLiteral("MAIN/Height"), settings.Geometry.height());
    if (adminMode) ini.setValue(QStringLiteral("FFT/WindowType"), settings.WindowType);
    ini.sync();
}

} // namespace talvero
