#pragma once

// Taking the peak-valley counts edited in the matrix editor back into a measurement.

#include "data/Records.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace talvero {

// Copies PV[i][j][w] for the amplitude, frequency and wind classes of `setup` from
// `edited` into `target` (wind class 1 alone when the setup has no wind classes). Nothing
// else of `target` changes: its evaluation results stay those of the last evaluation.
void TakeEditedCounts(const SettingTyp& setup, const MeasurementData& edited,
                      MeasurementData& target);

// The whole-number count of a matrix cell, or nothing when the text is none (or does not
// fit a 32-bit count).
std::optional<std::uint32_t> ParseCount(const QString& text);

} // namespace talvero
