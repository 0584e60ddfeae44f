#include "ui/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace talvero {

namespace {

// The title bar and borders of a frame, which the window's own size leaves out.
QSize FrameRoom(const QWidget* near) {
    const QStyle* style = near ? near->style() : nullptr;
    const int title = style ? style->pixelMetric(QStyle::PM_TitleBarHeight) : 24;
    return QSize(16, std::max(title, 24) + 16);
}

QRect FreeArea(const QWidget* near) {
    const QScreen* screen = near ? near->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

} // namespace

QSize FittedToScreen(const QSize& wanted, const QWidget* near) {
    const QSize room = FreeArea(near).size() - FrameRoom(near);
    return wanted.boundedTo(room.expandedTo(QSize(200, 150)));
}

void OpenFittedToScreen(QWidget& window, const QSize& wanted) {
    const QWidget* near = window.parentWidget() ? window.parentWidget() : &window;
    const QSize size = FittedToScreen(wanted, near);
    window.resize(size);
    const QRect area = FreeArea(near);
    const QSize frame = FrameRoom(near);
    // The frame's top left corner, so that the whole window with its frame is seen.
    window.move(area.left() + std::max(0, (area.width() - size.width() - frame.width()) / 2),
                area.top() + std::max(0, (area.height() - size.height() - frame.height()) / 2));
}

} // namespace talvero
