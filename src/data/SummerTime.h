#pragma once

// The summer-time periods of SZ.TXT (one line per year, "YYYY:DD.MM/hh:mm-DD.MM/hh:mm")
// and the one-hour shift of every date-time exchanged with the recorder, whose clock
// always runs on standard time.

#include "data/Records.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace talvero {

struct SummerTimePeriod {
    DateTime Begin = 0; // first instant of summer time
    DateTime End = 0;   // first instant after it

    bool operator==(const SummerTimePeriod&) const = default;
};

// "2003:30.03/02:00-26.10/03:00"; nothing when the line gives no valid period.
std::optional<SummerTimePeriod> ParseSummerTimeLine(const QString& line);
QString SummerTimeLine(const SummerTimePeriod& period);

class SummerTimeTable {
public:
    static constexpr int MaxEntries = 50;

    void clear() { periods_.clear(); }
    // Empties the table and reads the file; a missing file leaves it empty (no summer
    // time at all). Lines are read until the end or until MaxEntries periods are held.
    // A line that gives no valid period is skipped, so that one typing error does not
    // lose the years after it; once the file has been read, the first such line is
    // reported by a ConvertError naming the file and line. An empty file is reported
    // the same way. Blank lines at the very end are ignored.
    void load(const QString& path);
    void read(const QString& name, const QByteArray& content);
    void add(const SummerTimePeriod& period);

    bool isSummerTime(DateTime value) const;
    const QList<SummerTimePeriod>& periods() const { return periods_; }

private:
    QList<SummerTimePeriod> periods_;
};

// From the recorder: one hour later inside summer time. To the recorder: one hour
// earlier. Both test the value before it is shifted. The table is the program's SZ.TXT,
// loaded by whoever talks to the recorder or reads its dumps and handed down.
DateTime FromRecorderTime(DateTime value, const SummerTimeTable& summerTime);
DateTime ToRecorderTime(DateTime value, const SummerTimeTable& summerTime);

} // namespace talvero
