#pragma once

// The number and date forms of the printed reports.

#include "data/Records.h"

#include <QDate>
#include <QString>

namespace talvero::report {

// A number in a picture form such as "####0.0##": '0' digits are always printed, '#'
// digits only when they are significant.
QString Picture(const QString& picture, double value);

// Date and time in the system's short form; the day number 0 is 30 December 1899.
QString SystemDateTime(DateTime value);
QString SystemDate(const QDate& date);

} // namespace talvero::report
