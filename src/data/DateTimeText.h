#pragma once

// The program's date-time value (days since 30 December 1899, fraction = time of day)
// next to Qt's date and time types, and the date texts exchanged with the recorder and
// found in the older recorder's matrix files.

#include "data/Records.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace talvero {

// Day 0 of the date-time value.
QDate DateTimeEpoch();

DateTime ToDateTime(const QDate& date, const QTime& time = QTime(0, 0));
DateTime ToDateTime(const QDateTime& dateTime);
// The value as a local date and time, to the nearest millisecond.
QDateTime ToQDateTime(DateTime value);
QDate ToQDate(DateTime value);
QTime ToQTime(DateTime value);
// "2003-07-15T10:00:00" (with ".zzz" only when there are milliseconds).
QString IsoText(DateTime value);

// The value of the given fields; nothing when they give no valid date or time.
std::optional<DateTime> DateTimeFromFields(int year, int month, int day, int hour = 0,
                                           int minute = 0, int second = 0);

// "DDMMYYYYHHMM": day, month, 4-digit year, hour, minute.
std::optional<DateTime> ParseRecorderDateText(const QString& text);
QString RecorderDateText(DateTime value);

// "yymmddhhmm" of the older recorder's matrix files: 70..99 are 1970..1999,
// 00..69 are 2000..2069.
std::optional<DateTime> ParseMatrixDateText(const QString& text);
QString MatrixDateText(DateTime value);

// Splits the value into whole days and time of day and sets the seconds to 0; without
// truncation 30 seconds or more count as one more minute. The milliseconds stay as
// they were, as every caller has always received them.
DateTime RoundToMinute(DateTime value, bool truncate);

} // namespace talvero
