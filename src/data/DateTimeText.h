#pragma once

// The program's date-time value (days since 30 December 1899, fraction = time of day)
// next to Qt's date and time types, and every text of a date or time: those exchanged
// with the recorder and found in the older recorder's matrix files, and those shown.
//
// A recorder's date and time is wall-clock time without a zone; only the summer-time
// table moves it. So no value ever passes through the computer's zone: conversions use
// a QDate and a QTime (or a QDateTime in UTC, which no daylight-saving rule can skip or
// repeat), and texts are made from this file's own patterns, never a locale's format
// that may carry a zone name. The computer's zone is read in one place only, for "now".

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
// The value as a wall-clock date and time in UTC, to the nearest millisecond.
QDateTime ToQDateTime(DateTime value);
QDate ToQDate(DateTime value);
QTime ToQTime(DateTime value);

// The computer's clock as wall time: the date and time its owner sees on it, summer
// time included. The only place where the computer's zone is asked.
DateTime CurrentWallTime();

// The value in a QDateTime pattern ("dd.MM/HH:mm"); the patterns never ask for a zone.
QString FormatDateTime(DateTime value, const QString& pattern);
// "2003-07-15T10:00:00" (with ".zzz" only when there are milliseconds).
QString IsoText(DateTime value);
// "2003-07-15T10:00:00" or "2003-07-15T10:00" or "2003-07-15" (midnight); nothing when
// the text is no such date and time.
std::optional<DateTime> ParseIsoText(const QString& text);
// How the program shows a date, and a date with its time, on screen and on paper:
// "15.07.2003" and "15.07.2003 10:00:00" (the time at midnight too, so that columns of
// them line up). The date and time fields of the dialogs take the same patterns.
inline constexpr const char* ShownDatePattern = "dd.MM.yyyy";
inline constexpr const char* ShownTimePattern = "HH:mm";
QString DateText(DateTime value);
QString DateTimeText(DateTime value);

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
