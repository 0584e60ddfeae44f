#include "reports/ReportFormat.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace talvero::report {

namespace {

// Stand-in for the program-wide picture formatter until it is available.
QString FormatFloat(const QString& picture, double value) {
    const int point = picture.indexOf('.');
    const QString whole = point < 0 ? picture : picture.left(point);
    const QString fraction = point < 0 ? QString() : picture.mid(point + 1);
    const int minWhole = static_cast<int>(whole.count('0'));
    const int minFraction = static_cast<int>(fraction.count('0'));
    const int maxFraction = static_cast<int>(fraction.size());
    QString text = QString::number(std::fabs(value), 'f', maxFraction);
    if (maxFraction > 0) {
        int keep = static_cast<int>(text.size());
        const int dot = static_cast<int>(text.indexOf('.'));
        while (keep > dot + 1 + minFraction && text[keep - 1] == '0')
            --keep;
        text.truncate(keep);
        if (text.endsWith('.')) text.chop(1);
    }
    int digits = static_cast<int>(text.indexOf('.'));
    if (digits < 0) digits = static_cast<int>(text.size());
    if (digits == 1 && text.startsWith('0') && minWhole == 0)
        text = text.mid(1);
    else if (digits < minWhole)
        text.prepend(QString(minWhole - digits, '0'));
    const bool zero = text.toDouble() == 0;
    return (value < 0 && !zero ? QStringLiteral("-") : QString()) + text;
}

} // namespace

QString Picture(const QString& picture, double value) {
    return FormatFloat(picture, value);
}

QString SystemDateTime(DateTime value) {
    // Day numbers carry no time zone: count them in UTC so no summer-time shift creeps in.
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    const auto ms = static_cast<qint64>(std::llround(value * 86400000.0));
    return QLocale::system().toString(epoch.addMSecs(ms), QLocale::ShortFormat);
}

QString SystemDate(const QDate& date) {
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

} // namespace talvero::report
