#pragma once

// The subspan recorder's records as JSON for the file tool, keyed by field name like
// the first program's (RecordJson.h).

#include "edition_zk3/Zk3Records.h"

#include <QJsonObject>

namespace talvero::filetool {

QJsonObject Zk3ClassLimitsJson(const zk3::RealClassLimits& limits);
QJsonObject Zk3SetupJson(const zk3::SettingTyp& setup);
// PV of the classes in use; with withCorrection also the four bundle inputs,
// ModeFrequency and CorrectedPV, which CorrectSubspanMatrix must have filled.
QJsonObject Zk3MeasurementJson(const zk3::SettingTyp& setup, const zk3::MeasurementData& data,
                               bool withCorrection);
// Of the setup a time-history file holds SetupCode, SerialNo, FreqClasses, HistDuration.
QJsonObject Zk3TimeHistorySetupJson(const zk3::SettingTyp& setup);

} // namespace talvero::filetool
