/*
 * Paints the toolbar icons and the program icon in code. Each tool icon is one transparent 22 by
 * 22 pixmap, painted with antialiasing and a black one-pixel pen by the drawing function that
 * MakeToolIcon picks. The drawing functions work in that 22-pixel grid and set their own brushes,
 * and some set their own pens. The program icon paints one design on a 32-unit grid, scaled into
 * 16, 32, 48 and 64 pixel pixmaps that share one QIcon.
 */
#include "shell/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace talvero {

namespace {

void DrawRecorder(QPainter& p) {
    p.setBrush(QColor(80, 80, 80));
    p.drawRoundedRect(QRectF(2, 9, 12, 9), 1, 1);
    p.setBrush(QColor(0, 200, 0));
    p.drawRect(QRectF(4, 11, 4, 2));
    p.setBrush(QColor(0, 0, 200));
    // The arrow is drawn after the body, so its tip at (17, 13) lies over the body, which starts
    // at y 9.
    QPainterPath arrow;
    arrow.moveTo(15, 2);
    arrow.lineTo(19, 2);
    arrow.lineTo(19, 8);
    arrow.lineTo(21, 8);
    arrow.lineTo(17, 13);
    arrow.lineTo(13, 8);
    arrow.lineTo(15, 8);
    arrow.closeSubpath();
    p.drawPath(arrow);
}

void DrawFolder(QPainter& p) {
    p.setBrush(QColor(230, 190, 60));
    QPainterPath folder;
    folder.moveTo(2, 6);
    folder.lineTo(8, 6);
    folder.lineTo(10, 8);
    folder.lineTo(19, 8);
    folder.lineTo(19, 18);
    folder.lineTo(2, 18);
    folder.closeSubpath();
    p.drawPath(folder);
    // The flap is painted over the folder's lower part. Its top edge, from x 4 to 21, is shifted
    // right of its bottom edge, from x 2 to 19.
    p.setBrush(QColor(250, 220, 110));
    QPainterPath flap;
    flap.moveTo(4, 11);
    flap.lineTo(21, 11);
    flap.lineTo(19, 18);
    flap.lineTo(2, 18);
    flap.closeSubpath();
    p.drawPath(flap);
}

void DrawPrinter(QPainter& p) {
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 2, 10, 7));
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRectF(2, 8, 18, 8));
    p.setBrush(Qt::white);
    // The sheets are painted in order, so the front sheet covers the body from y 13 to 16 while
    // the back sheet shows above it.
    p.drawRect(QRectF(6, 13, 10, 7));
    p.setBrush(QColor(0, 200, 0));
    p.drawRect(QRectF(16, 10, 2, 1));
}

void DrawReport(QPainter& p) {
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 1, 14, 19));
    // This draws lines at y 5, 8, 11 and 14; the next step, 17, is past the limit of 15.
    for (int y = 5; y <= 15; y += 3)
        p.drawLine(QPointF(7, y), QPointF(15, y));
    p.setBrush(QColor(200, 0, 0));
    // The red block covers part of the line at y 14.
    p.drawRect(QRectF(12, 14, 3, 4));
}

void DrawRecorderSetup(QPainter& p) {
    p.setBrush(QColor(80, 80, 80));
    p.drawRoundedRect(QRectF(2, 6, 14, 10), 1, 1);
    p.setPen(QPen(QColor(0, 0, 200), 2));
    // Adding x + 4 puts the 2-pixel lines at x 10, 14 and 18, running from y 2 to 20 across the
    // body.
    for (int x : {6, 10, 14})
        p.drawLine(QPointF(x + 4, 2), QPointF(x + 4, 20));
    // Pen changes stay on the painter, so the black pen is set back before the slider rectangles
    // are outlined.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(220, 220, 220));
    // Each slider is 4 wide and centred on one line (x 10, 14 and 18), at a different height.
    p.drawRect(QRectF(8, 4, 4, 3));
    p.drawRect(QRectF(12, 13, 4, 3));
    p.drawRect(QRectF(16, 8, 4, 3));
}

// An arrow out of the lower right corner: something leaves the program.
void DrawOutArrow(QPainter& p) {
    p.setPen(QPen(QColor(0, 0, 200), 2));
    p.drawLine(QPointF(13, 19), QPointF(20, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 200));
    // The triangle's corner at (21, 10) lies past the line's end at (20, 12), so the line ends
    // inside the head.
    p.drawPolygon(QPolygonF({QPointF(21, 10), QPointF(21, 16), QPointF(15, 10)}));
    // The pen is set back to the one MakeToolIcon started with, but the brush stays blue, so
    // callers draw this arrow last.
    p.setPen(QPen(Qt::black, 1));
}

void DrawPageExport(QPainter& p) {
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1, 2, 16, 14));
    p.setBrush(QColor(200, 0, 0));
    p.drawRect(QRectF(4, 5, 9, 2));
    p.drawRect(QRectF(4, 9, 5, 2));
    p.drawRect(QRectF(4, 13, 11, 1));
    DrawOutArrow(p);
}

void DrawDataExport(QPainter& p) {
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1, 2, 16, 14));
    // Half-pixel positions put the one-pixel lines on pixel centres, so antialiasing does not blur
    // them over two rows.
    for (double y : {6.5, 10.5})
        p.drawLine(QPointF(1, y), QPointF(17, y));
    p.drawLine(QPointF(7, 2), QPointF(7, 16));
    DrawOutArrow(p);
}

} // namespace

QIcon MakeToolIcon(ToolIcon kind) {
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    // There is no default case; a kind not listed gives a fully transparent icon.
    switch (kind) {
    case ToolIcon::ReadRecorder:
        DrawRecorder(p);
        break;
    case ToolIcon::OpenData:
        DrawFolder(p);
        break;
    case ToolIcon::PrintGraph:
        DrawPrinter(p);
        break;
    case ToolIcon::Report:
        DrawReport(p);
        break;
    case ToolIcon::RecorderSetup:
        DrawRecorderSetup(p);
        break;
    case ToolIcon::ExportPage:
        DrawPageExport(p);
        break;
    case ToolIcon::ExportData:
        DrawDataExport(p);
        break;
    }
    return QIcon(pixmap);
}

QIcon MakeProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // The scale fits the 32-unit design to each size; for 16 pixels it is 0.5.
        p.scale(size / 32.0, size / 32.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 60, 140));
        p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
        p.setPen(QPen(QColor(230, 230, 230), 2));
        p.drawLine(QPointF(5, 6), QPointF(5, 27));
        p.drawLine(QPointF(27, 6), QPointF(27, 27));
        QPainterPath wave;
        wave.moveTo(5, 9);
        for (int i = 1; i <= 22; ++i)
            wave.lineTo(5 + i, 9 + 6 * std::sin(i * 3.14159 / 11.0 * 2) * (i / 22.0) + i * 0.2);
        p.setPen(QPen(QColor(255, 200, 0), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(wave);
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace talvero
