/*
 * Parses and writes the lines of the summer-time table and tests instants against its periods.
 * Reading gathers all lines through TextLineReader, drops trailing blank lines, then parses each
 * line and keeps up to MaxEntries periods. The first bad line is raised only after the valid
 * periods are stored. The recorder-time conversions add or subtract one hour only when the
 * unshifted value lies inside a stored period.
 */
#include "data/SummerTime.h"

#include "data/DateTimeText.h"
#include "data/Errors.h"
#include "data/FileAccess.h"
#include "data/TextLines.h"

#include <QFile>

namespace talvero {

namespace {

// One hour in the day units that the shifts below add to or take from a DateTime.
constexpr double OneHour = 1.0 / 24.0;

// Takes the text up to the next `separator` as a whole number and moves past it; with
// no separator (the last part) it takes the rest.
std::optional<int> NextPart(QStringView& rest, QChar separator) {
    QStringView part = rest;
    if (!separator.isNull()) {
        const qsizetype at = rest.indexOf(separator);
        // A missing separator fails the whole line; "2003:30.03" has no "/" after the month, so
        // the month part gives nothing.
        if (at < 0) return std::nullopt;
        part = rest.left(at);
        rest = rest.mid(at + 1);
    } else {
        rest = {};
    }
    bool ok = false;
    // Trimming allows spaces around a number, as in "2003: 30.03/ 02:00-26.10/03:00"; an empty or
    // non-digit part fails.
    const int value = part.trimmed().toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}

} // namespace

std::optional<SummerTimePeriod> ParseSummerTimeLine(const QString& line) {
    QStringView rest(line);
    const auto year = NextPart(rest, QLatin1Char(':'));
    const auto beginDay = NextPart(rest, QLatin1Char('.'));
    const auto beginMonth = NextPart(rest, QLatin1Char('/'));
    const auto beginHour = NextPart(rest, QLatin1Char(':'));
    const auto beginMinute = NextPart(rest, QLatin1Char('-'));
    const auto endDay = NextPart(rest, QLatin1Char('.'));
    const auto endMonth = NextPart(rest, QLatin1Char('/'));
    const auto endHour = NextPart(rest, QLatin1Char(':'));
    // The last part takes the rest of the line, so any text after the end minute makes toInt fail.
    const auto endMinute = NextPart(rest, QChar());
    if (!year || !beginDay || !beginMonth || !beginHour || !beginMinute || !endDay || !endMonth ||
        !endHour || !endMinute)
        return std::nullopt;
    // The table's years have four digits; a larger one would not write back.
    if (*year < 1 || *year > 9999) return std::nullopt;
    // Both instants take the line's one year, so a period never spans a year end; a field set that
    // gives no DateTime rejects the line.
    const auto begin = DateTimeFromFields(*year, *beginMonth, *beginDay, *beginHour, *beginMinute);
    const auto end = DateTimeFromFields(*year, *endMonth, *endDay, *endHour, *endMinute);
    // An end at or before the begin is refused, e.g. "2003:30.03/02:00-30.03/02:00".
    if (!begin || !end || *end <= *begin) return std::nullopt;
    return SummerTimePeriod{*begin, *end};
}

QString SummerTimeLine(const SummerTimePeriod& period) {
    const QString pattern = QStringLiteral("dd.MM/HH:mm");
    // The year is zero-padded to four digits, so a period parsed from
    // "2003:30.03/02:00-26.10/03:00" is written back as the same text.
    return QStringLiteral("%1:%2-%3")
        .arg(ToQDate(period.Begin).year(), 4, 10, QLatin1Char('0'))
        .arg(FormatDateTime(period.Begin, pattern), FormatDateTime(period.End, pattern));
}

void SummerTimeTable::add(const SummerTimePeriod& period) {
    // Once MaxEntries periods are held, further periods are dropped without notice.
    if (periods_.size() < MaxEntries) periods_.append(period);
}

void SummerTimeTable::load(const QString& path) {
    periods_.clear();
    // A missing file is no error: the table stays empty and no date is shifted.
    if (!QFile::exists(path)) return;
    read(path, ReadRegularFile(path, MaxSmallTextFileBytes));
}

void SummerTimeTable::read(const QString& name, const QByteArray& content) {
    periods_.clear();
    TextLineReader lines(name, content);
    QStringList all;
    // All lines are gathered first so that blank lines at the end can be removed before anything
    // is parsed.
    while (!lines.atEnd())
        all.append(lines.nextLine("a summer-time period"));
    while (!all.isEmpty() && all.last().trimmed().isEmpty())
        all.removeLast();
    // failAt throws, so an empty file leaves the table empty.
    if (all.isEmpty())
        lines.failAt(1, QStringLiteral("the file lists no summer-time period, so no date is "
                                       "moved by summer time."));

    int badLine = 0;
    // The loop stops at MaxEntries, so lines after the fiftieth period are neither parsed nor
    // reported.
    for (qsizetype i = 0; i < all.size() && periods_.size() < MaxEntries; ++i) {
        const auto period = ParseSummerTimeLine(all.at(i));
        if (period)
            periods_.append(*period);
        else if (!badLine)
            badLine = static_cast<int>(i + 1);
    }
    // This runs after the loop, so a caller that catches the error keeps every valid period;
    // badLine is 1-based, e.g. 3 for all.at(2).
    if (badLine)
        lines.failAt(badLine, QStringLiteral("\"%1\" is no summer-time period of the form "
                                             "YYYY:DD.MM/hh:mm-DD.MM/hh:mm; the line was skipped.")
                                  .arg(all.at(badLine - 1).left(40)));
}

bool SummerTimeTable::isSummerTime(DateTime value) const {
    // Begin is inclusive and End exclusive, so the instant at End is already standard time.
    for (const auto& period : periods_)
        if (period.Begin <= value && value < period.End) return true;
    return false;
}

DateTime FromRecorderTime(DateTime value, const SummerTimeTable& summerTime) {
    return summerTime.isSummerTime(value) ? value + OneHour : value;
}

DateTime ToRecorderTime(DateTime value, const SummerTimeTable& summerTime) {
    return summerTime.isSummerTime(value) ? value - OneHour : value;
}

} // namespace talvero
