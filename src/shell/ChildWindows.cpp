/*
 * Tells a matrix graph window apart from other children by its Qt meta-object class name; null
 * gives false.
 */
#include "shell/ChildWindows.h"

#include <QWidget>

namespace talvero {

bool IsMatrixWindow(const QWidget* child) {
    return child && child->inherits("talvero::TfrmChild2DGraphs");
}

} // namespace talvero
