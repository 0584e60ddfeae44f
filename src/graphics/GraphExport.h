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
// page and an SVG drawing get the same size in millimetres). The page looks as on screen,
// scaled to the size. An error text when it fails.
QString WritePageFile(GraphPage& page, const QString& path, const QSize& pixels);

// "Export page...": file name and format, then the size; the page written.
void ExportPageCommand(GraphPage& page, Interaction& ui, QWidget* dialogParent);
// "Export data...": the plotted data as CSV.
void ExportDataCommand(GraphPage& page);
// "Copy page": the page as an image on the clipboard, at its size on screen.
void CopyPageCommand(GraphPage& page);

} // namespace talvero
