#pragma once

// New graph windows open at the size the user last gave one, never smaller than a graph
// window's opening size and never larger than the workspace; the size the user gives a
// graph window by dragging its frame is kept in the settings file for the next one.

#include <QString>

class QMdiSubWindow;

namespace talvero {

void FitNewGraphWindow(QMdiSubWindow& sub, const QString& settingsFile);

} // namespace talvero
