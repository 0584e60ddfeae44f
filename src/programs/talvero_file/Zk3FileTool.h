#pragma once

// What the file commands share for measurements of TALVERO_ZK3: the bundle conductor's
// inputs given as options, and the subspan correction as the program's graphs window
// applies it.

#include "edition_zk3/Zk3MatrixGraphData.h"
#include "edition_zk3/Zk3Records.h"

#include <QStringList>
#include <optional>

namespace talvero::filetool {

// The bundle options --force N, --weight KG/M, --dist M and --subspan M as given.
struct BundleOptionTexts {
    std::optional<QString> Force, Weight, Dist, Subspan;
};
// Takes the four out of args, unchecked.
BundleOptionTexts TakeBundleOptionTexts(QStringList& args);
// All four or none, since one forgotten option would silently give "no correction";
// ConvertError otherwise, and for a value that is no number.
std::optional<zk3::BundleInputs> BundleInputsOf(const BundleOptionTexts& texts);
// Both at once.
std::optional<zk3::BundleInputs> TakeBundleInputs(QStringList& args);

// Fills ModeFrequency and CorrectedPV as the graphs window does; without bundle inputs
// the correction finds no mode frequency and the matrix stays as measured.
void CorrectZk3Measurement(const zk3::SettingTyp& setup, zk3::MeasurementData& data,
                           const std::optional<zk3::BundleInputs>& bundle);

// Refuses the first program's evaluation options for a subspan measurement, which they
// would not change: consumed counts how many arguments those options took.
void RefuseEvaluationOptions(qsizetype consumed, const QString& path);

} // namespace talvero::filetool
