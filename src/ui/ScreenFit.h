#pragma once

// Windows that open within the screen: a size a window wants is cut to the screen's free
// area (without panels and task bar), with room for the frame the window manager adds.

#include <QSize>

class QWidget;

namespace talvero {

// Within the free area of the screen the widget (or its parent) is on, else the primary
// screen's.
QSize FittedToScreen(const QSize& wanted, const QWidget* near);
// Resizes the window to the fitted size and centres it on that free area.
void OpenFittedToScreen(QWidget& window, const QSize& wanted);

} // namespace talvero
