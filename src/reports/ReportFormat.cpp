/*
 * Gives the reports their number and date texts by passing them on to the program's shared picture
 * and date formatters.
 */
#include "reports/ReportFormat.h"

#include "data/DateTimeText.h"
#include "data/PictureFormat.h"

namespace talvero::report {

QString Picture(const QString& picture, double value) {
    return FormatFloat(picture, value);
}

QString ReportDateTime(DateTime value) {
    return DateTimeText(value);
}

QString ReportDate(const QDate& date) {
    return DateText(ToDateTime(date));
}

} // namespace talvero::report
