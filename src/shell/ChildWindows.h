#pragma once

class QWidget;

namespace talvero {

// The two kinds of MDI child: matrix graph windows and time-history windows.
bool IsMatrixWindow(const QWidget* child);

} // namespace talvero
