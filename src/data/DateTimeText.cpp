/*
 * Converts the program's date-time value, a double of days since day 0 with the time of day as its
 * fraction, to and from Qt dates and times and the texts used by the recorder, the matrix files
 * and the screen. Split and Join are the one path between the double and whole days plus
 * milliseconds, and every conversion and RoundToMinute goes through them. Parsers check digits and
 * field ranges and give no value instead of throwing.
 */
#include "data/DateTimeText.h"

#include <cmath>

namespace talvero {

namespace {

constexpr double MsecsPerDay = 86400000.0;

// Negative values keep the historical convention: the whole part counts days back from
// day 0 and the fraction, taken without its sign, is still the time of day.
struct DayAndTime {
    qint64 days;
    qint64 msecs; // 0 .. MsecsPerDay-1
};

// Example: 1.75 gives day 1 and 64800000 ms (18:00); -1.25 gives day -1 and 21600000 ms (06:00),
// the fraction taken without its sign.
DayAndTime Split(DateTime value) {
    // Far beyond any calendar a recorder can hold; keeps the casts below defined.
    if (!(std::fabs(value) < 1e9)) return {0, 0};
    double whole = std::trunc(value);
    qint64 msecs = std::llround(std::fabs(value - whole) * MsecsPerDay);
    qint64 days = static_cast<qint64>(whole);
    // A fraction within half a millisecond of a whole day rounds to 86400000 and is carried into
    // the next day.
    if (msecs >= static_cast<qint64>(MsecsPerDay)) { // rounding reached midnight
        msecs -= static_cast<qint64>(MsecsPerDay);
        ++days;
    }
    return {days, msecs};
}

DateTime Join(qint64 days, qint64 msecs) {
    const double fraction = static_cast<double>(msecs) / MsecsPerDay;
    // The fraction is subtracted for negative days, so Join(-1, 21600000) is -1.25 and Split gives
    // back the same parts.
    return days < 0 ? static_cast<double>(days) - fraction : static_cast<double>(days) + fraction;
}

// Digits only, exactly `length` of them, from position `from`.
std::optional<int> Digits(const QString& text, qsizetype from, qsizetype length) {
    if (from + length > text.size()) return std::nullopt;
    int value = 0;
    for (qsizetype i = from; i < from + length; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        // Callers read at most four digits, so the value cannot overflow.
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace

QDate DateTimeEpoch() {
    return QDate(1899, 12, 30);
}

DateTime ToDateTime(const QDate& date, const QTime& time) {
    const qint64 days = DateTimeEpoch().daysTo(date);
    return Join(days, time.isValid() ? time.msecsSinceStartOfDay() : 0);
}

QDateTime ToQDateTime(DateTime value) {
    const DayAndTime split = Split(value);
    return QDateTime(DateTimeEpoch().addDays(split.days),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(split.msecs)), Qt::UTC);
}

DateTime CurrentWallTime() {
    const QDateTime now = QDateTime::currentDateTime();
    return ToDateTime(now.date(), now.time());
}

QString FormatDateTime(DateTime value, const QString& pattern) {
    return ToQDateTime(value).toString(pattern);
}

QDate ToQDate(DateTime value) {
    return DateTimeEpoch().addDays(Split(value).days);
}

QTime ToQTime(DateTime value) {
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(Split(value).msecs));
}

QString IsoText(DateTime value) {
    return FormatDateTime(value, ToQTime(value).msec() ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")
                                                       : QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

std::optional<DateTime> ParseIsoText(const QString& text) {
    const QString t = text.trimmed();
    const qsizetype split = t.indexOf(QLatin1Char('T'));
    // Without a 'T' the whole text is the date and the time stays at midnight.
    const QDate date = QDate::fromString(split < 0 ? t : t.left(split), Qt::ISODate);
    QTime time(0, 0);
    if (split >= 0) {
        const QString clock = t.mid(split + 1);
        // Hours and minutes at least; a zone or an offset is no part of a wall-clock time.
        if (clock.size() < 5) return std::nullopt;
        // Seconds and milliseconds are optional here; a clock Qt cannot parse leaves the time
        // invalid.
        time = QTime::fromString(clock, Qt::ISODateWithMs);
    }
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return ToDateTime(date, time);
}

QString DateText(DateTime value) {
    return FormatDateTime(value, QLatin1String(ShownDatePattern));
}

QString DateTimeText(DateTime value) {
    return FormatDateTime(value, QLatin1String(ShownDatePattern) + QStringLiteral(" HH:mm:ss"));
}

std::optional<DateTime> DateTimeFromFields(int year, int month, int day, int hour, int minute,
                                           int second) {
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    // A field out of range, such as month 13 or hour 24, gives no value.
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return ToDateTime(date, time);
}

std::optional<DateTime> ParseRecorderDateText(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() != 12) return std::nullopt;
    // Fixed positions: day 0-1, month 2-3, year 4-7, hour 8-9, minute 10-11; the seconds are
    // always 0.
    const auto day = Digits(t, 0, 2), month = Digits(t, 2, 2), year = Digits(t, 4, 4),
               hour = Digits(t, 8, 2), minute = Digits(t, 10, 2);
    if (!day || !month || !year || !hour || !minute) return std::nullopt;
    return DateTimeFromFields(*year, *month, *day, *hour, *minute);
}

QString RecorderDateText(DateTime value) {
    return FormatDateTime(value, QStringLiteral("ddMMyyyyHHmm"));
}

std::optional<DateTime> ParseMatrixDateText(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() != 10) return std::nullopt;
    const auto yy = Digits(t, 0, 2), month = Digits(t, 2, 2), day = Digits(t, 4, 2),
               hour = Digits(t, 6, 2), minute = Digits(t, 8, 2);
    if (!yy || !month || !day || !hour || !minute) return std::nullopt;
    // The pivot is 70: 70 reads as 1970, 69 as 2069.
    const int year = *yy >= 70 ? 1900 + *yy : 2000 + *yy;
    return DateTimeFromFields(year, *month, *day, *hour, *minute);
}

QString MatrixDateText(DateTime value) {
    // Only two year digits are written, so a value reads back to the same year only within 1970 to
    // 2069.
    return FormatDateTime(value, QStringLiteral("yyMMddHHmm"));
}

DateTime RoundToMinute(DateTime value, bool truncate) {
    const DayAndTime split = Split(value);
    qint64 days = split.days;
    qint64 msecs = split.msecs;
    // Example: 10:15:45.250 is 36945250 ms, giving hour 10, minute 15, second 45 and 250 ms.
    qint64 hour = msecs / 3600000;
    qint64 minute = msecs / 60000 % 60;
    const qint64 second = msecs / 1000 % 60;
    const qint64 millis = msecs % 1000;
    // Rounding up from 23:59:30 carries through minute and hour into 00:00 of the next day.
    if (!truncate && second >= 30) {
        if (++minute == 60) {
            minute = 0;
            if (++hour == 24) {
                hour = 0;
                ++days;
            }
        }
    }
    return Join(days, (hour * 60 + minute) * 60000 + millis);
}

} // namespace talvero
