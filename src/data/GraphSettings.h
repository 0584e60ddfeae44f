#pragma once

// What the graph windows remember in the settings file: the size a graph window was last
// given, and the size and unit of the last exported page.

#include <QSize>
#include <QString>

namespace talvero {

// The size of an exported page in the unit the user chose: pixels, or millimetres at
// 96 pixels per inch.
struct ExportSize {
    double Width = 160;
    double Height = 100;
    bool Millimetres = true;

    QSize Pixels() const;
};

inline constexpr double ExportPixelsPerInch = 96;

// A picture for a report page: 160 × 100 mm, the width of the text on an A4 page.
ExportSize DefaultExportSize();
// The size stored last; the default where none is stored or it is no size.
ExportSize ReadExportSize(const QString& settingsFile);
void WriteExportSize(const QString& settingsFile, const ExportSize& size);

// The client size of the graph window the user resized last; empty when none is stored.
QSize ReadGraphWindowSize(const QString& settingsFile);
void WriteGraphWindowSize(const QString& settingsFile, const QSize& size);

} // namespace talvero
