/*
 * Reads and writes the graph windows' entries of the INI settings file through QSettings, all
 * under the GRAPH group. Each reader falls back when the path is empty or a stored value is
 * missing, is no positive finite number, or names an unknown unit: the export size falls back to
 * the default page and the window size to an empty size. Each writer does nothing on an empty path
 * and syncs the file before returning.
 */
#include "data/GraphSettings.h"

#include <QSettings>
#include <cmath>

namespace talvero {

namespace {

const QString Section = QStringLiteral("GRAPH/");

// Values are read as trimmed text, so a hand-edited " 160 " still counts; text that is no number,
// or is infinite, NaN, zero or negative, gives 0, which the callers take as nothing stored.
double ReadPositive(const QSettings& ini, const QString& key) {
    bool ok = false;
    const double value = ini.value(Section + key).toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(value) && value > 0 ? value : 0;
}

} // namespace

// Millimetres become pixels at 96 per inch: 160 mm gives 160 × 96 / 25.4 ≈ 604.7, rounded to 605;
// a size in pixels is only rounded.
QSize ExportSize::Pixels() const {
    const double perUnit = Millimetres ? ExportPixelsPerInch / 25.4 : 1.0;
    return {static_cast<int>(std::lround(Width * perUnit)),
            static_cast<int>(std::lround(Height * perUnit))};
}

ExportSize DefaultExportSize() {
    return {};
}

ExportSize ReadExportSize(const QString& settingsFile) {
    if (settingsFile.isEmpty()) return DefaultExportSize();
    const QSettings ini(settingsFile, QSettings::IniFormat);
    ExportSize size;
    size.Width = ReadPositive(ini, QStringLiteral("ExportWidth"));
    size.Height = ReadPositive(ini, QStringLiteral("ExportHeight"));
    const QString unit = ini.value(Section + QStringLiteral("ExportUnit")).toString().trimmed();
    // A missing width, a missing height or an unknown unit discards the whole stored entry, so
    // stored values are never mixed with the defaults.
    if (size.Width <= 0 || size.Height <= 0 ||
        (unit != QLatin1String("mm") && unit != QLatin1String("px")))
        return DefaultExportSize();
    size.Millimetres = unit == QLatin1String("mm");
    return size;
}

void WriteExportSize(const QString& settingsFile, const ExportSize& size) {
    if (settingsFile.isEmpty()) return;
    QSettings ini(settingsFile, QSettings::IniFormat);
    ini.setValue(Section + QStringLiteral("ExportWidth"), size.Width);
    ini.setValue(Section + QStringLiteral("ExportHeight"), size.Height);
    ini.setValue(Section + QStringLiteral("ExportUnit"),
                 size.Millimetres ? QStringLiteral("mm") : QStringLiteral("px"));
    ini.sync();
}

QSize ReadGraphWindowSize(const QString& settingsFile) {
    if (settingsFile.isEmpty()) return {};
    const QSettings ini(settingsFile, QSettings::IniFormat);
    const double width = ReadPositive(ini, QStringLiteral("WindowWidth"));
    const double height = ReadPositive(ini, QStringLiteral("WindowHeight"));
    if (width <= 0 || height <= 0) return {};
    // The cast cuts off any fraction, so a stored 800.9 gives 800.
    return {static_cast<int>(width), static_cast<int>(height)};
}

void WriteGraphWindowSize(const QString& settingsFile, const QSize& size) {
    // A size with a zero or negative side is not stored; it would read back as empty anyway.
    if (settingsFile.isEmpty() || size.isEmpty()) return;
    QSettings ini(settingsFile, QSettings::IniFormat);
    ini.setValue(Section + QStringLiteral("WindowWidth"), size.width());
    ini.setValue(Section + QStringLiteral("WindowHeight"), size.height());
    ini.sync();
}

} // namespace talvero
