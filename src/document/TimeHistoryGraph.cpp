#include "document/TimeHistoryGraph.h"

#include "data/DateTimeText.h"
#include "document/GraphTable.h"
#include "document/SpectrumView.h"

#include <algorithm>
#include <cmath>

namespace talvero {

namespace {

// The same rounding as the matrix graphs' data-scaled axes: about ten steps of 1, 2 or
// 5 × 10^n, the range widened outward to whole steps.
void RoundRange(double& min, double& max, double& step) {
    if (!(max > min)) max = min + 1;
    const double raw = (max - min) / 10.0;
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    step = decade;
    for (double f : {1.0, 2.0, 5.0, 10.0}) {
        step = f * decade;
        if (step >= raw) break;
    }
    min = std::floor(min / step) * step;
    max = std::ceil(max / step) * step;
}

// The mean weight of a window over n samples: how much of a sine's height it keeps.
double CoherentGain(FftWindow window, int n) {
    double sum = 0;
    for (int j = 0; j < n; ++j)
        sum += FftWindowWeight(window, j, n);
    return n > 0 && sum > 0 ? sum / n : 1;
}

// The highest peak as a peak-to-peak amplitude in the samples' unit, whatever the window
// weighting: a curve of bin magnitudes is scaled as a spectrum with numbers is.
QString PeakText(const TimeHistoryCurve& spectrum, FftWindow window,
                 const TimeHistoryViewForm& form) {
    const SpectrumPeak peak = HighestPeak(spectrum);
    if (!peak.Found) return QString();
    const double factor =
        form.FftPeakToPeak ? 1 : 2 / CoherentGain(window, static_cast<int>(spectrum.Y.size()));
    QString name, unit;
    SplitAxisTitle(form.TimeLeftTitle, name, unit);
    return QStringLiteral("Highest peak: %1 Hz, %2 (p-p)")
        .arg(ReadoutNumber(peak.Frequency),
             ReadoutNumber(peak.Amplitude * factor) +
                 (unit.isEmpty() ? QString() : QLatin1Char(' ') + unit));
}

} // namespace

QString TimeHistoryDateText(DateTime value) {
    // The time is left out at exactly midnight, as the caption has always been written.
    return QStringLiteral("Date/time: ") +
           (ToQTime(value) == QTime(0, 0) ? DateText(value) : DateTimeText(value));
}

TimeHistoryGraph BuildTimeHistoryGraph(int serialNo, int durationSeconds, const TimeHistoryData& th,
                                       bool fft, FftWindow window,
                                       const TimeHistoryViewForm& form) {
    TimeHistoryGraph g;
    g.Fft = fft;
    g.DurationSeconds = durationSeconds;
    g.Title = fft ? QStringLiteral("FFT") : QStringLiteral("Time history");
    g.LeftTitle = fft ? form.FftLeftTitle : form.TimeLeftTitle;
    g.BottomTitle = fft ? QStringLiteral("Frequency [Hz]") : QStringLiteral("Time [ms]");
    g.RecorderText = QStringLiteral("Recorder No.: %1").arg(serialNo);
    g.DateText = TimeHistoryDateText(th.DateTime);
    // Dates in file names without the colons some systems refuse.
    g.NameStem =
        QStringLiteral("%1 %2").arg(serialNo).arg(IsoText(th.DateTime)
                                                      .replace(QLatin1Char('T'), QLatin1Char(' '))
                                                      .replace(QLatin1Char(':'), QLatin1Char('.')));
    g.Curve = fft ? SpectrumCurve(th, durationSeconds, window, form.Samples)
                  : TimeViewCurve(th, durationSeconds, form.Samples);
    if (fft) {
        g.XMax = form.FftXMax;
        g.XStep = form.FftXStep;
        g.LeftNumbers = form.FftLeftNumbers;
        if (form.FftPeakToPeak) {
            // The curve holds peak amplitudes of the weighted samples.
            const double factor = 2 / CoherentGain(window, static_cast<int>(g.Curve.Y.size()));
            for (double& y : g.Curve.Y)
                y *= factor;
        }
        if (!g.Curve.Y.empty()) {
            const auto half = g.Curve.Y.begin() + static_cast<long>(g.Curve.Y.size() / 2);
            const auto [lo, hi] = std::minmax_element(g.Curve.Y.begin(), half);
            g.YMin = *lo;
            g.YMax = *hi;
            RoundRange(g.YMin, g.YMax, g.YStep);
        }
        ChooseSpectrumAxis(g.Curve, g.XMax, g.XStep);
        g.PeakText = PeakText(g.Curve, window, form);
    } else {
        // Without a duration the page says so; the axis keeps the length of one second.
        const double seconds = durationSeconds > 0 ? durationSeconds : 1;
        g.XMax = seconds * 1000;
        g.XStep = seconds * form.TimeTickPerSecond;
        g.YMax = form.TimeYMax;
        g.YStep = form.TimeYStep;
    }
    return g;
}

TimeHistoryGraph BuildTimeHistoryGraph(const SettingTyp& setup, const TimeHistoryData& th, bool fft,
                                       FftWindow window) {
    return BuildTimeHistoryGraph(setup.SerialNo, setup.HistDuration, th, fft, window,
                                 TimeHistoryViewForm{});
}

} // namespace talvero
