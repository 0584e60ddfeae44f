#pragma once

#include <QString>

namespace talvero {

// A bending stress as the axis labels show it: picture "####0.0".
QString StressLabelText(double stress);

} // namespace talvero
