#pragma once

// Exporting a graph page: the picture as PNG, PDF or SVG at a chosen size, the plotted
// data as CSV, the picture on the clipboard. The commands ask through the interaction
// and report failures there.

#include <QSize>
#include <QString>

class QWidget;

namespace talvero {

class GraphPage;
class Interaction;

enum class PageFileFormat { Png, Pdf, Svg, Unknown };

// By the file's suffix.
PageFileFormat PageFormatOf(const QString& path);

// The largest side of an exported page, in pixels.
inline constexpr int MostExportPixels = 10000;

// Writes the page as the file's suffix says, at the given size in 96-dpi pixels (a PDF
// page and an SVG drawing get the same size in millimetres). The page is drawn as shown
// (its axes zoomed or not), without the screen's hints, laid out anew for the size with
// its texts at the export text scale. An error text when it fails.
QString WritePageFile(GraphPage& page, const QString& path, const QSize& pixels);
// The text scale of exported pages: the nominal sizes, never below the system's font.
double ExportTextScale();

// "Export page...": file name and format (proposed from the measurement and the page),
// then the size (the one chosen last, kept in the settings file); the page written.
// The path written; empty when cancelled or failed (the failure is shown).
QString ExportPageCommand(GraphPage& page, Interaction& ui, QWidget* dialogParent,
                          const QString& settingsFile = QString());
// "Export data...": the plotted data as CSV. The path written; empty when none.
QString ExportDataCommand(GraphPage& page);
// "Copy page": the page as an image on the clipboard, at its size on screen.
void CopyPageCommand(GraphPage& page);

} // namespace talvero
