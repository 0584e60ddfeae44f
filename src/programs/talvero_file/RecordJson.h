#pragma once

// The records as JSON for the file tool; keys are the records' field names, dates are
// objects with the ISO text and the day number.

#include "data/Records.h"
#include "data/TimeHistory.h"

#include <QJsonArray>
#include <QJsonObject>

namespace talvero::filetool {

QJsonObject DateJson(DateTime value);
QJsonObject ClassLimitsJson(const ClassLimits& limits);

// Count, Lowest, Top and the upper limits of the first `shown` classes, for either
// program's class limits.
template <class Limits> QJsonObject LimitsJson(const Limits& limits, int shown) {
    QJsonArray upper;
    for (int k = 1; k <= shown; ++k)
        upper.append(limits.Upper(k));
    return {{QStringLiteral("Count"), limits.Count()},
            {QStringLiteral("Lowest"), limits.Lowest()},
            {QStringLiteral("Top"), limits.Top()},
            {QStringLiteral("Upper"), upper}};
}

// Adds the fields every recorder's setup and measurement share.
void InsertTimingJson(QJsonObject& object, const RecordingTiming& timing);
void InsertCountsJson(QJsonObject& object, const MeasurementCounts& counts);
QJsonObject SetupJson(const SettingTyp& setup);
// The counts of the classes in use (wind: at least class 1, which a recorder without
// wind sensor uses).
QJsonObject MeasurementJson(const SettingTyp& setup, const MeasurementData& data);
// Of the setup a time-history file holds SetupCode, SerialNo and HistDuration only.
QJsonObject TimeHistorySetupJson(const SettingTyp& setup);
QJsonObject TimeHistoryJson(const TimeHistoryData& th);

// Classes of the wind dimension that hold counts.
int UsedWindClasses(const SettingTyp& setup);

} // namespace talvero::filetool
