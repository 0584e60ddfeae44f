/*
 * Turns a raw sample record into curves to plot. SampleAmplitudes decodes the bytes as the
 * SampleForm lays them out. TimeViewCurve puts those amplitudes on a millisecond axis, and
 * SpectrumCurve weights them by a window and runs an FFTW forward transform for a magnitude
 * spectrum. When the duration is not positive, both curve functions return only a Problem text.
 */
#include "evaluation/TimeHistoryCurve.h"

#include <algorithm>
#include <cmath>
#include <fftw3.h>
#include <memory>
#include <numbers>

namespace talvero {

namespace {

QString NoDuration() {
    return QStringLiteral("The time history has no duration: the time axis cannot be drawn.");
}

} // namespace

std::vector<double> SampleAmplitudes(const TimeHistoryData& th, const SampleForm& form) {
    // Any BytesPerSample other than 2 is read as one byte per sample.
    const std::size_t width = form.BytesPerSample == 2 ? 2 : 1;
    // The count is the smaller of form.Count, with a negative count taken as 0, and the whole
    // samples the record holds. For example, Count 2048 at width 2 over 3001 bytes gives 1500
    // samples.
    const std::size_t count =
        std::min(static_cast<std::size_t>(std::max(form.Count, 0)), th.Samples.size() / width);
    std::vector<double> y(count);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned sample =
            width == 2 ? th.Samples[2 * i] | th.Samples[2 * i + 1] << 8 : th.Samples[i];
        y[i] = sample * form.UnitsPerCount;
    }
    return y;
}

double FftWindowWeight(FftWindow kind, int j, int n) {
    const double half = n / 2.0;
    switch (kind) {
    case FftWindow::Parzen:
        // The triangle is 0 at j = 0 and 1 at j = n/2. For n = 4 and j = 1 it gives 1 - |(1-2)/2|
        // = 0.5.
        return 1.0 - std::abs((j - half) / half);
    case FftWindow::Hanning:
        return 0.5 * (1.0 - std::cos(2.0 * std::numbers::pi * j / n));
    case FftWindow::Welch: {
        const double r = (j - half) / half;
        return 1.0 - r * r;
    }
    case FftWindow::Hamming:
        return 0.54 - 0.46 * std::cos(2.0 * std::numbers::pi * j / n);
    case FftWindow::None:
        break;
    }
    // None, and any value the switch does not list, weighs 1.
    return 1.0;
}

void ApplyFftWindow(std::span<double> values, FftWindow kind) {
    // None and an empty span leave the values unchanged.
    if (kind == FftWindow::None || values.empty()) return;
    const int n = static_cast<int>(values.size());
    for (int j = 0; j < n; ++j)
        values[static_cast<std::size_t>(j)] *= FftWindowWeight(kind, j, n);
}

TimeHistoryCurve TimeViewCurve(const TimeHistoryData& th, int durationSeconds,
                               const SampleForm& form) {
    TimeHistoryCurve curve;
    if (durationSeconds <= 0) {
        curve.Problem = NoDuration();
        return curve;
    }
    curve.Y = SampleAmplitudes(th, form);
    // The lowest sample is subtracted from every sample, so the curve's minimum sits at zero.
    const double lowest = *std::min_element(curve.Y.begin(), curve.Y.end());
    const std::size_t n = curve.Y.size();
    curve.X.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Sample i lies at i/(n-1) of the duration, in milliseconds. With 2048 samples over 2 s,
        // the last sample is at 2000 ms and the step is about 0.977 ms.
        curve.X[i] = 1000.0 / static_cast<double>(n - 1) * static_cast<double>(i) * durationSeconds;
        curve.Y[i] -= lowest;
    }
    return curve;
}

TimeHistoryCurve SpectrumCurve(const TimeHistoryData& th, int durationSeconds, FftWindow kind,
                               const SampleForm& form) {
    TimeHistoryCurve curve;
    if (durationSeconds <= 0) {
        curve.Problem = NoDuration();
        return curve;
    }
    std::vector<double> y = SampleAmplitudes(th, form);
    ApplyFftWindow(y, kind);
    const int n = static_cast<int>(y.size());

    using Buffer = std::unique_ptr<fftw_complex[], decltype(&fftw_free)>;
    // fftw_alloc_complex returns memory aligned for FFTW. The unique_ptr hands it back to
    // fftw_free on every path out.
    Buffer in(fftw_alloc_complex(static_cast<std::size_t>(n)), &fftw_free);
    Buffer out(fftw_alloc_complex(static_cast<std::size_t>(n)), &fftw_free);
    for (int i = 0; i < n; ++i) {
        in[i][0] = y[static_cast<std::size_t>(i)];
        in[i][1] = 0.0;
    }
    // FFTW's planner is not reentrant; the program plans on the user-interface thread only.
    fftw_plan plan = fftw_plan_dft_1d(n, in.get(), out.get(), FFTW_FORWARD, FFTW_ESTIMATE);
    fftw_execute(plan);
    fftw_destroy_plan(plan);

    curve.X.resize(static_cast<std::size_t>(n));
    curve.Y.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Bins are 1/T Hz apart: a 2-second history gives 0.5 Hz steps.
        curve.X[k] = i * (1.0 / durationSeconds);
        // Magnitude per sample, so that the height does not depend on the transform size.
        curve.Y[k] = i < 2 ? 0.0 : 2.0 * std::hypot(out[i][0], out[i][1]) / n;
    }
    return curve;
}

} // namespace talvero
