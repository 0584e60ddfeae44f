/*
 * Finds the highest peak above the noise floor in the spectrum's drawn half. It then sizes the
 * frequency axis from that peak: the axis ends a quarter beyond the highest bin that still carries
 * 5% of the peak, spans at least ten bins, never passes the last drawn bin, and is rounded up to a
 * whole 1, 2 or 5 step.
 */
#include "document/SpectrumView.h"

#include <algorithm>
#include <cmath>

namespace talvero {

namespace {

std::size_t DrawnBins(const TimeHistoryCurve& spectrum) {
    // Only the first half of the bins is drawn; X and Y of different lengths use the shorter one.
    return std::min(spectrum.X.size(), spectrum.Y.size()) / 2;
}

} // namespace

SpectrumPeak HighestPeak(const TimeHistoryCurve& spectrum) {
    SpectrumPeak peak;
    if (!spectrum.Problem.isEmpty()) return peak;
    for (std::size_t i = 0; i < DrawnBins(spectrum); ++i) {
        if (spectrum.Y[i] > peak.Amplitude && spectrum.Y[i] > SpectrumNoiseFloor) {
            peak.Found = true;
            peak.Frequency = spectrum.X[i];
            peak.Amplitude = spectrum.Y[i];
        }
    }
    return peak;
}

bool ChooseSpectrumAxis(const TimeHistoryCurve& spectrum, double& xMax, double& xStep) {
    const SpectrumPeak peak = HighestPeak(spectrum);
    const std::size_t bins = DrawnBins(spectrum);
    if (!peak.Found || bins < 2) return false;
    double highest = 0;
    for (std::size_t i = 0; i < bins; ++i)
        if (spectrum.Y[i] >= SpectrumAxisShare * peak.Amplitude)
            highest = std::max(highest, spectrum.X[i]);
    const double last = spectrum.X[bins - 1];
    // With bins 1 Hz apart from 0 and the last 5% bin at 40 Hz: the end is min(max(50, 10), last).
    const double least = spectrum.X[std::min(SpectrumAxisLeastBins, bins - 1)];
    const double end = std::min(std::max(highest * 1.25, least), last);
    if (!(end > 0)) return false;
    // About ten steps of 1, 2 or 5 × 10^n; the end a whole number of steps.
    const double raw = end / 10;
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    double step = decade;
    for (double f : {1.0, 2.0, 5.0, 10.0}) {
        step = f * decade;
        if (step >= raw) break;
    }
    xStep = step;
    // The small subtraction keeps an end already on a step, such as 50 with step 5, from rounding
    // up to 55 through floating-point error.
    xMax = std::ceil(end / step - 1e-9) * step;
    return true;
}

} // namespace talvero
