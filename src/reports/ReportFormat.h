#pragma once

// The number and date forms of the printed reports.

#include "data/Records.h"

#include <QDate>
#include <QString>

namespace talvero::report {

// A number in a picture form such as "####0.0##": '0' digits are always printed, '#'
// digits only when they are significant.
QString Picture(const QString& picture, double value);

// Date and time as the program writes them everywhere ("2003-07-15 10:00:00").
QString ReportDateTime(DateTime value);
QString ReportDate(const QDate& date);

} // namespace talvero::report
