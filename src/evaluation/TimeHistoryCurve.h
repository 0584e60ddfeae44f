#pragma once

// The two views of a time history: amplitude over time, and its amplitude spectrum
// after weighting by an FFT window. Pure computation; the time-history window draws
// what comes out.

#include "data/FftWindow.h"
#include "data/TimeHistory.h"

#include <QString>
#include <optional>
#include <span>
#include <vector>

namespace talvero {

// Micrometres per sample count.
inline constexpr double MicrometresPerCount = 10000.0 / 969.0;

// Weights the values in place with the window of the kind; None leaves them as they are.
// The windows span the whole array (index j of n):
//   Parzen  1 - |(j - n/2) / (n/2)|          (triangle)
//   Hanning 0.5 (1 - cos(2 pi j / n))
//   Welch   1 - ((j - n/2) / (n/2))^2        (parabola)
//   Hamming 0.54 - 0.46 cos(2 pi j / n)
void ApplyFftWindow(std::span<double> values, FftWindow kind);
double FftWindowWeight(FftWindow kind, int j, int n);

// How a recorder lays its time history into the sample record: how many samples it
// uses (at least 2; also the transform size), their width, and what one count measures.
struct SampleForm {
    int Count = TimeHistorySamples;
    // 1: unsigned bytes; 2: unsigned 16-bit values, low byte first.
    int BytesPerSample = 1;
    double UnitsPerCount = MicrometresPerCount;
};
// The first recorders' form: 2048 byte samples in micrometres.
inline constexpr SampleForm ByteSamples{};

// The amplitudes of the samples of the form, in its unit. A form asking for more bytes
// than the record holds is cut to whole samples of the record.
std::vector<double> SampleAmplitudes(const TimeHistoryData& th, const SampleForm& form);

struct TimeHistoryCurve {
    std::vector<double> X; // milliseconds in the time view, hertz in the spectrum
    std::vector<double> Y; // the form's unit; in the spectrum twice the bin magnitude
    // Why nothing can be drawn (a time history without a duration); empty otherwise.
    QString Problem;
};

// Time view: all N samples of the form over durationSeconds, the lowest sample at zero.
TimeHistoryCurve TimeViewCurve(const TimeHistoryData& th, int durationSeconds,
                               const SampleForm& form = ByteSamples);
// Spectrum: the samples weighted by the window, an N-point transform; bins 0 and 1 are
// set to zero so that the constant offset shows no peak; X of bin i is i / T Hz. All N
// bins are returned; the window shows the first half.
TimeHistoryCurve SpectrumCurve(const TimeHistoryData& th, int durationSeconds, FftWindow kind,
                               const SampleForm& form = ByteSamples);

} // namespace talvero
