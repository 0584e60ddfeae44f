#include "DemoMeasurement.h"

#include <QDate>
#include <cmath>
#include <initializer_list>

namespace talvero::demo {

namespace {

void SetLimits(ClassLimits& limits, std::int32_t lowest,
               std::initializer_list<std::int32_t> upper) {
    limits = ClassLimits{};
    limits[0] = static_cast<std::int32_t>(upper.size());
    limits[1] = lowest;
    int k = 3;
    for (const std::int32_t value : upper)
        limits[k++] = value;
    limits[2] = limits[k - 1];
}

double Mid(const ClassLimits& limits, int k) {
    return (limits.Lower(k) + limits.Upper(k)) / 2.0;
}

// Share of the period in each class of a Weibull wind climate (shape 2, scale 4 m/s).
double WindShare(const ClassLimits& wind, int k) {
    const auto cdf = [](double v) { return 1.0 - std::exp(-std::pow(v / 4.0, 2.0)); };
    const double upper = k == wind.Count() ? 1e9 : wind.Upper(k);
    return cdf(upper) - cdf(wind.Lower(k));
}

// Laminar winds of 1.5 to 5 m/s excite aeolian vibration most; gusty strong wind hardly.
double Excitation(double windSpeed) {
    return std::exp(-std::pow((windSpeed - 3.0) / 1.8, 2.0));
}

// Distributes total over the classes by the given weights so that the rounded counts add up.
template <typename Weight, typename Store>
void Distribute(std::uint32_t total, int classes, Weight weight, Store store) {
    double sum = 0;
    for (int k = 1; k <= classes; ++k)
        sum += weight(k);
    double cumulative = 0;
    std::uint32_t given = 0;
    for (int k = 1; k <= classes; ++k) {
        cumulative += weight(k);
        const auto upTo = static_cast<std::uint32_t>(std::lround(total * cumulative / sum));
        store(k, upTo - given);
        given = upTo;
    }
}

} // namespace

double StrouhalFrequency(double windSpeed) {
    return 0.185 * windSpeed / (ConductorDiameterMm / 1000.0);
}

void BuildDemoMeasurement(SettingTyp& setup, MeasurementData& data) {
    ClearRecorderSetup(setup);
    ClearMeasurementData(data);

    // Software 42, hardware 3, wind and temperature sensor 1, no bridge amplifier.
    setup.SetupCode = QStringLiteral("4203010100%1").arg(SerialNo, 3, 10, QLatin1Char('0'));
    ApplySetupCode(setup);
    SetLimits(setup.AmpliClasses, 20,
              {50, 75, 100, 125, 150, 200, 250, 300, 350, 400, 500, 600, 700, 800, 1000, 1200});
    SetLimits(setup.FreqClasses, 3, {5, 7, 9, 11, 13, 15, 18, 21, 25, 30, 35, 40, 50, 60, 80, 100});
    SetLimits(setup.WindClasses, 0, {1, 2, 3, 4, 5, 6, 8, 12});
    SetLimits(setup.TemprClasses, -20, {-15, -10, -5, 0, 5, 10, 15, 20, 25, 30, 35, 40});
    setup.Duration = 10;
    setup.CycleTime = 900;
    setup.HistDuration = 10;
    setup.Hysteresis = 10;
    setup.TimeHistHyst = 300;

    // 13 weeks from 2 March 2026, one measurement of 10 s every 15 minutes.
    const double first = QDate(1899, 12, 30).daysTo(QDate(2026, 3, 2));
    data.MeasCount = 91 * 96;
    data.FirstMeas = first;
    data.LastMeas = first + (data.MeasCount - 1) * setup.CycleTime / 86400.0;
    setup.BeginDate = data.FirstMeas;
    setup.EndDate = data.LastMeas;

    const ClassLimits& amp = setup.AmpliClasses;
    const ClassLimits& freq = setup.FreqClasses;
    const ClassLimits& wind = setup.WindClasses;
    const ClassLimits& tempr = setup.TemprClasses;

    // Every measurement falls into one wind and one temperature class.
    Distribute(
        data.MeasCount, wind.Count(), [&](int k) { return WindShare(wind, k); },
        [&](int k, std::uint32_t n) { data.WindCounts[k - 1] = n; });
    Distribute(
        data.MeasCount, tempr.Count(),
        [&](int k) { return std::exp(-std::pow((Mid(tempr, k) - 9.0) / 6.5, 2.0) / 2.0); },
        [&](int k, std::uint32_t n) { data.TemprCounts[k - 1] = n; });

    for (int w = 1; w <= wind.Count(); ++w) {
        const double v = w == wind.Count() ? 9.0 : Mid(wind, w);
        const double excitation = Excitation(v);
        // Cycles while the conductor vibrates during the measured seconds of this wind.
        const double seconds = static_cast<double>(data.WindCounts[w - 1]) * setup.Duration;
        const double f0 = StrouhalFrequency(v);
        const auto cycles =
            static_cast<std::uint32_t>(std::lround(seconds * 0.6 * excitation * f0));
        // Stronger excitation, larger bending amplitudes; the counts fall off with amplitude.
        const double scale = 25.0 + 45.0 * excitation;

        for (int f = 1; f <= freq.Count(); ++f) {
            const double spread = std::log(Mid(freq, f) / f0) / 0.22;
            const double frequencyWeight = std::exp(-spread * spread / 2.0);
            double total = 0;
            for (int g = 1; g <= freq.Count(); ++g) {
                const double s = std::log(Mid(freq, g) / f0) / 0.22;
                total += std::exp(-s * s / 2.0);
            }
            const auto inCell =
                static_cast<std::uint32_t>(std::lround(cycles * frequencyWeight / total));
            Distribute(
                inCell, amp.Count(), [&](int a) { return std::exp(-Mid(amp, a) / scale); },
                [&](int a, std::uint32_t n) { data.PV[a - 1][f - 1][w - 1] = n; });
        }
        // Rainflow counting finds a few cycles fewer than peak-valley counting.
        for (int a = 1; a <= amp.Count(); ++a) {
            std::uint32_t sum = 0;
            for (int f = 1; f <= freq.Count(); ++f)
                sum += data.PV[a - 1][f - 1][w - 1];
            data.RF[a - 1][w - 1] = static_cast<std::uint32_t>(sum * 0.93);
        }
    }
}

} // namespace talvero::demo
