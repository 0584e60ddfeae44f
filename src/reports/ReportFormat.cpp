#include "reports/ReportFormat.h"

#include "data/DateTimeText.h"
#include "data/PictureFormat.h"

#include <QLocale>

namespace talvero::report {

QString Picture(const QString& picture, double value) {
    return FormatFloat(picture, value);
}

QString SystemDateTime(DateTime value) {
    return QLocale::system().toString(ToQDateTime(value), QLocale::ShortFormat);
}

QString SystemDate(const QDate& date) {
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

} // namespace talvero::report
