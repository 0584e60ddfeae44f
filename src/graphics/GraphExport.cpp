/*
 * Writes a graph page to PNG, PDF or SVG at a size given in export pixels. Each format draws a
 * fresh picture page of that size into an in-memory buffer, and only a complete buffer reaches the
 * file through TryWriteFileSafely. The command functions ask for the file and the size through the
 * interaction, report failures there, and remember the chosen size in the settings file.
 */
#include "graphics/GraphExport.h"

#include "data/FileAccess.h"
#include "data/GraphSettings.h"
#include "graphics/GraphPage.h"
#include "graphics/PageExportDialog.h"
#include "ui/Interaction.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

namespace talvero {

namespace {

// Pixels are turned into physical sizes at this density: millimetres for PDF, dots per metre for
// PNG, and the resolution for SVG.
constexpr double ScreenDpi = ExportPixelsPerInch;

// The page drawn anew at the size of the picture: its texts keep their size in points,
// the plot area takes what room is left, whatever the proportions.
void DrawScaled(GraphPage& page, QCPPainter& painter, const QSize& pixels) {
    // A separate page laid out for exactly this size, so the texts keep their point size at the
    // export scale whatever the proportions of the picture.
    auto picture = page.MakePicturePage(pixels, ExportTextScale());
    picture->Render(painter, pixels);
}

QString WritePng(GraphPage& page, const QSize& pixels, QBuffer& buffer) {
    // A null image means the pixel buffer could not be allocated, e.g. 10000 × 10000 pixels need
    // about 400 MB at four bytes each.
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QStringLiteral("there is not enough memory for an image of that size");
    image.fill(Qt::white);
    // Printed, the picture keeps the size chosen in millimetres.
    const int dotsPerMetre = static_cast<int>(std::lround(ScreenDpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QCPPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawScaled(page, painter, pixels);
    painter.end();
    return image.save(&buffer, "PNG") ? QString()
                                      : QStringLiteral("the image could not be encoded");
}

QString WritePdf(GraphPage& page, const QSize& pixels, QBuffer& buffer) {
    QPdfWriter writer(&buffer);
    writer.setTitle(PrintJobTitle());
    writer.setCreator(PrintJobTitle());
    // 1200 dpi only sets how finely the PDF places its drawing; the window set below keeps the
    // drawing in pixel units.
    writer.setResolution(1200);
    // E.g. 1123 × 794 pixels at 96 dpi give a page of about 297.1 × 210.1 mm, A4 landscape.
    const QSizeF millimetres(pixels.width() * 25.4 / ScreenDpi, pixels.height() * 25.4 / ScreenDpi);
    writer.setPageLayout(QPageLayout(QPageSize(millimetres, QPageSize::Millimeter),
                                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QCPPainter painter;
    if (!painter.begin(&writer)) return QStringLiteral("the PDF file could not be started");
    // Vectorised painting without a pixmap cache keeps lines and texts as vector paths in the
    // file.
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps pixel coordinates 0 … width, 0 … height onto the whole page, whatever the device's own
    // resolution.
    painter.setWindow(QRect(QPoint(0, 0), pixels));
    DrawScaled(page, painter, pixels);
    return painter.end() ? QString() : QStringLiteral("the PDF file could not be finished");
}

QString WriteSvg(GraphPage& page, const QSize& pixels, QBuffer& buffer) {
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(pixels);
    // The view box in pixels matches the size, so the drawing's coordinates stay one-to-one with
    // the picture.
    generator.setViewBox(QRect(QPoint(0, 0), pixels));
    generator.setResolution(static_cast<int>(ScreenDpi));
    generator.setTitle(page.Graph() ? page.Graph()->TitleText() : QString());
    generator.setDescription(PrintJobTitle());
    QCPPainter painter;
    if (!painter.begin(&generator)) return QStringLiteral("the SVG file could not be started");
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    DrawScaled(page, painter, pixels);
    return painter.end() ? QString() : QStringLiteral("the SVG file could not be finished");
}

} // namespace

PageFileFormat PageFormatOf(const QString& path) {
    // The suffix is lower-cased first, so "Graph.PDF" counts as PDF; a path without a known suffix
    // gives Unknown.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png")) return PageFileFormat::Png;
    if (suffix == QLatin1String("pdf")) return PageFileFormat::Pdf;
    if (suffix == QLatin1String("svg")) return PageFileFormat::Svg;
    return PageFileFormat::Unknown;
}

QString WritePageFile(GraphPage& page, const QString& path, const QSize& pixels) {
    const PageFileFormat format = PageFormatOf(path);
    if (format == PageFileFormat::Unknown)
        return QStringLiteral("Pages can be exported as PNG, PDF or SVG files, not as \"%1\".")
            .arg(QFileInfo(path).fileName());
    // Both sides must lie within 1 … MostExportPixels; e.g. 0 × 600 or 12000 × 800 are refused
    // before anything is drawn.
    if (pixels.width() < 1 || pixels.height() < 1 || pixels.width() > MostExportPixels ||
        pixels.height() > MostExportPixels)
        return QStringLiteral("A page can be exported at 1 to %1 pixels each way, not at %2 × %3.")
            .arg(MostExportPixels)
            .arg(pixels.width())
            .arg(pixels.height());
    // Builds the page if needed, so its graph exists before the picture page copies its zoom and
    // edited texts.
    page.EnsureBuilt();
    // Made in memory, then written safely: the old file stays until the new one is whole.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString reason = format == PageFileFormat::Png   ? WritePng(page, pixels, buffer)
                     : format == PageFileFormat::Pdf ? WritePdf(page, pixels, buffer)
                                                     : WriteSvg(page, pixels, buffer);
    buffer.close();
    // The file is written only when encoding succeeded; otherwise the encoder's reason is reported
    // and the file is left untouched.
    if (reason.isEmpty()) reason = TryWriteFileSafely(path, buffer.data());
    if (!reason.isEmpty())
        return QStringLiteral("The page could not be written to %1: %2").arg(path, reason);
    return QString();
}

double ExportTextScale() {
    // Never below 1, so exported texts are at least their nominal size even when the system font
    // is small.
    return std::max(1.0, LeastTextScale());
}

QString ExportPageCommand(GraphPage& page, Interaction& ui, QWidget* dialogParent,
                          const QString& settingsFile) {
    const QString path =
        ui.saveFileName(QStringLiteral("Export page"), page.FileStem() + QStringLiteral(".png"),
                        QStringLiteral("PNG images (*.png);;PDF files (*.pdf);;SVG images (*.svg)"),
                        QStringLiteral("png"));
    if (path.isEmpty()) return QString();
    // For a path with an unknown suffix, WritePageFile returns only the format message and writes
    // nothing, so this shows that message without opening the size dialog.
    if (PageFormatOf(path) == PageFileFormat::Unknown) {
        ui.message(MessageKind::Error, WritePageFile(page, path, page.size()));
        return QString();
    }
    PageExportDialog dialog(path, ReadExportSize(settingsFile), dialogParent);
    if (ui.execDialog(dialog) != QDialog::Accepted) return QString();
    // The chosen size is stored before writing, so it is offered next time even if this write
    // fails.
    WriteExportSize(settingsFile, dialog.ChosenSize());
    const QString error = WritePageFile(page, path, dialog.PixelSize());
    if (!error.isEmpty()) {
        ui.message(MessageKind::Error, error);
        return QString();
    }
    ui.notice(QStringLiteral("Page exported to %1"), path);
    return path;
}

QString ExportDataCommand(GraphPage& page) {
    return page.ExportData();
}

void CopyPageCommand(GraphPage& page) {
    page.CopyToClipboard();
}

} // namespace talvero
