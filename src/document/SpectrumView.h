#pragma once

// How a spectrum is first shown: its frequency axis ends a little above the highest
// frequency that still carries a noticeable share of the peak, so that the peaks spread
// over the page instead of crowding its left edge; and where its highest peak is.

#include "evaluation/TimeHistoryCurve.h"

#include <cstddef>

namespace talvero {

// Amplitudes below this share of the highest peak do not stretch the frequency axis.
inline constexpr double SpectrumAxisShare = 0.05;
// Below this a spectrum's amplitude is the transform's rounding noise: a recording that
// never moved shows no peak.
inline constexpr double SpectrumNoiseFloor = 1e-9;
// The axis shows at least this many frequency bins.
inline constexpr std::size_t SpectrumAxisLeastBins = 10;

struct SpectrumPeak {
    bool Found = false; // false: a flat (all zero) or empty spectrum
    double Frequency = 0;
    double Amplitude = 0; // as the curve holds it
};

// The highest bin of the drawn half (the first half of the bins).
SpectrumPeak HighestPeak(const TimeHistoryCurve& spectrum);

// The frequency axis' end and tick step for the spectrum; false (nothing changed) when
// the spectrum has no peak to show.
bool ChooseSpectrumAxis(const TimeHistoryCurve& spectrum, double& xMax, double& xStep);

} // namespace talvero
