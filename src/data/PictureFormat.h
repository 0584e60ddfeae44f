#pragma once

// Numbers shown to the user in a picture format such as "####0.0#": before the point a
// "0" is a digit that is always written and a "#" one written only when needed; after the
// point the number of "0"s and "#"s is the most decimals written, the "0"s the least.
// The last decimal is rounded half away from zero on the number's 15 significant digits,
// so 2.675 with "0.00" gives "2.68", as a user who reads 2.675 expects. A "," before the
// point groups the thousands. Text before the first and after the last picture character
// is copied. The decimal point is always ".", whatever the system's locale.

#include <QString>

namespace talvero {

QString FormatFloat(const QString& picture, double value);

} // namespace talvero
