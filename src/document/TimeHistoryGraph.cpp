#include "document/TimeHistoryGraph.h"

#include "data/DateTimeText.h"

#include <QLocale>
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

} // namespace

QString TimeHistoryDateText(DateTime value) {
    const QDateTime at = ToQDateTime(value);
    const QLocale locale = QLocale::system();
    QString text = locale.toString(at.date(), QLocale::ShortFormat);
    if (at.time() != QTime(0, 0))
        text += QLatin1Char(' ') + locale.toString(at.time(), QLocale::LongFormat);
    return QStringLiteral("Date/time: ") + text;
}

TimeHistoryGraph BuildTimeHistoryGraph(const SettingTyp& setup, const TimeHistoryData& th, bool fft,
                                       FftWindow window) {
    TimeHistoryGraph g;
    g.Fft = fft;
    g.DurationSeconds = setup.HistDuration;
    g.Title = fft ? QStringLiteral("FFT") : QStringLiteral("Time history");
    g.LeftTitle = fft ? QStringLiteral("Amplitude") : QStringLiteral("Amplitude [µm]");
    g.BottomTitle = fft ? QStringLiteral("Frequency [Hz]") : QStringLiteral("Time [ms]");
    g.RecorderText = QStringLiteral("Recorder No.: %1").arg(setup.SerialNo);
    g.DateText = TimeHistoryDateText(th.DateTime);
    g.Curve =
        fft ? SpectrumCurve(th, g.DurationSeconds, window) : TimeViewCurve(th, g.DurationSeconds);
    if (fft && !g.Curve.Y.empty()) {
        const auto half = g.Curve.Y.begin() + static_cast<long>(g.Curve.Y.size() / 2);
        const auto [lo, hi] = std::minmax_element(g.Curve.Y.begin(), half);
        g.YMin = *lo;
        g.YMax = *hi;
        RoundRange(g.YMin, g.YMax, g.YStep);
    }
    return g;
}

} // namespace talvero
