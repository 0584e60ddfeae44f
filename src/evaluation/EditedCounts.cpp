/*
 * Copies the peak-valley counts edited in the matrix dialog back into a measurement, and parses a
 * cell's text into a 32-bit count.
 */
#include "evaluation/EditedCounts.h"

#include "data/NumberText.h"
#include "evaluation/Lifetime.h"

#include <algorithm>

namespace talvero {

void TakeEditedCounts(const SettingTyp& setup, const MeasurementData& edited,
                      MeasurementData& target) {
    // Class counts are clamped to 0..32 and wind classes to 1..8, which bounds every index into
    // PV.
    const auto nA = static_cast<std::size_t>(std::clamp(setup.AmpliClasses.Count(), 0, 32));
    const auto nF = static_cast<std::size_t>(std::clamp(setup.FreqClasses.Count(), 0, 32));
    // Without wind classes the counts live in wind class 1, which must not be dropped.
    const auto nW = static_cast<std::size_t>(
        UsesWindClasses(setup) ? std::clamp(setup.WindClasses.Count(), 1, 8) : 1);
    for (std::size_t i = 0; i < nA; ++i)
        for (std::size_t j = 0; j < nF; ++j)
            for (std::size_t w = 0; w < nW; ++w)
                target.PV[i][j][w] = edited.PV[i][j][w];
}

std::optional<std::uint32_t> ParseCount(const QString& text) {
    const auto value = ParseInteger(text);
    // 4294967295 is the largest uint32_t; negative values are refused as well, so the cast below
    // cannot wrap.
    if (!value || *value < 0 || *value > 4294967295LL) return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

} // namespace talvero
