/*
 * Formats a bending stress as fixed-point text with one decimal, so 12.34 gives "12.3".
 */
#include "graphics/LabelFormat.h"

namespace talvero {

QString StressLabelText(double stress) {
    return QString::number(stress, 'f', 1);
}

} // namespace talvero
