#include "SimulatedRecordings.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace talvero {

namespace {

constexpr double ConductorDiameterM = 0.0219;
constexpr int SpeedBins = 20; // of 1 m/s each, from calm to 20 m/s

template <typename Limits> double Mid(const Limits& limits, int k) {
    return (static_cast<double>(limits.Lower(k)) + static_cast<double>(limits.Upper(k))) / 2.0;
}

// Share of the time the wind blows between lo and hi m/s (Weibull, shape 2, scale 4 m/s).
double WindShare(double lo, double hi) {
    const auto cdf = [](double v) { return 1.0 - std::exp(-(v / 4.0) * (v / 4.0)); };
    return cdf(hi) - cdf(lo);
}

// Vortex shedding frequency of the conductor in wind of speed v (m/s): f = 0.185 v / d.
double StrouhalFrequency(double v) {
    return 0.185 * v / ConductorDiameterM;
}

// Laminar winds of 1.5 to 5 m/s excite aeolian vibration most; gusty strong wind hardly.
double Excitation(double v) {
    const double x = (v - 3.0) / 1.8;
    return std::exp(-x * x);
}

// Weight of a class around a centre frequency, spread on a logarithmic scale.
double AroundFrequency(double mid, double centre, double spread) {
    if (!(mid > 0) || !(centre > 0)) return 0;
    const double x = std::log(mid / centre) / spread;
    return std::exp(-x * x / 2.0);
}

// Distributes total over the classes 1..n by the weights, so that the rounded counts add up.
template <typename Weight, typename Store>
void Distribute(std::uint32_t total, int n, Weight weight, Store store) {
    double sum = 0;
    for (int k = 1; k <= n; ++k)
        sum += weight(k);
    if (!(sum > 0)) return;
    double cumulative = 0;
    std::uint32_t given = 0;
    for (int k = 1; k <= n; ++k) {
        cumulative += weight(k);
        const auto upTo = static_cast<std::uint32_t>(std::llround(total * cumulative / sum));
        store(k, upTo - given);
        given = upTo;
    }
}

// The wind class (0-based) a speed falls into; speeds beyond the classes count in the
// nearest one.
int WindClassOf(const ClassLimits& wind, double v) {
    for (int k = 1; k <= wind.Count(); ++k)
        if (v < wind.Upper(k)) return k - 1;
    return wind.Count() - 1;
}

std::uint32_t AtLeastOne(double cycles) {
    return static_cast<std::uint32_t>(std::max<long long>(1, std::llround(cycles)));
}

// Deterministic noise in -1..1.
double Noise(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / double(1u << 24) * 2.0 - 1.0;
}

} // namespace

std::uint32_t MeasurementsBetween(DateTime first, DateTime last, int cycleTime) {
    if (cycleTime <= 0 || last < first) return 1;
    return static_cast<std::uint32_t>(std::llround((last - first) * 86400.0 / cycleTime)) + 1;
}

void FillAeolianCounts(const SettingTyp& setup, MeasurementData& data) {
    const int nA = std::clamp(setup.AmpliClasses.Count(), 0, MaxClasses);
    const int nF = std::clamp(setup.FreqClasses.Count(), 0, MaxClasses);
    const int nW = std::clamp(setup.WindClasses.Count(), 0, MaxWindClasses);
    const int nT = std::clamp(setup.TemprClasses.Count(), 0, MaxClasses);

    if (setup.HasTempr && nT > 0)
        Distribute(
            data.MeasCount, nT,
            [&](int k) {
                const double x = (Mid(setup.TemprClasses, k) - 12.0) / 7.0;
                return std::exp(-x * x / 2.0);
            },
            [&](int k, std::uint32_t n) { data.TemprCounts[std::size_t(k - 1)] = n; });
    if (setup.HasWind && nW == 0) return;
    const int winds = setup.HasWind ? nW : 1;

    std::array<std::uint32_t, SpeedBins> measurements{};
    Distribute(
        data.MeasCount, SpeedBins, [](int b) { return WindShare(b - 1, b); },
        [&](int b, std::uint32_t n) { measurements[std::size_t(b - 1)] = n; });

    // Cycles by amplitude, frequency and wind class, summed over the speeds.
    std::vector<double> cycles(std::size_t(MaxClasses * MaxClasses * MaxWindClasses), 0.0);
    const auto cell = [&](int a, int f, int w) -> double& {
        return cycles[std::size_t((a * MaxClasses + f) * MaxWindClasses + w)];
    };
    for (int b = 0; b < SpeedBins; ++b) {
        const double v = b + 0.5;
        const int w = setup.HasWind ? WindClassOf(setup.WindClasses, v) : 0;
        if (setup.HasWind) data.WindCounts[std::size_t(w)] += measurements[std::size_t(b)];
        const double excitation = Excitation(v);
        const double f0 = StrouhalFrequency(v);
        // The conductor vibrates during part of the measured seconds of this wind.
        const double inWind =
            measurements[std::size_t(b)] * double(setup.Duration) * 0.6 * excitation * f0;
        double frequencyTotal = 0;
        for (int f = 1; f <= nF; ++f)
            frequencyTotal += AroundFrequency(Mid(setup.FreqClasses, f), f0, 0.22);
        // Stronger excitation, larger bending amplitudes; the counts fall off with amplitude.
        const double scale = 25.0 + 45.0 * excitation;
        double amplitudeTotal = 0;
        for (int a = 1; a <= nA; ++a)
            amplitudeTotal += std::exp(-Mid(setup.AmpliClasses, a) / scale);
        if (!(frequencyTotal > 0) || !(amplitudeTotal > 0)) continue;
        for (int f = 1; f <= nF; ++f) {
            const double inFrequency =
                inWind * AroundFrequency(Mid(setup.FreqClasses, f), f0, 0.22) / frequencyTotal;
            for (int a = 1; a <= nA; ++a)
                cell(a - 1, f - 1, w) +=
                    inFrequency * std::exp(-Mid(setup.AmpliClasses, a) / scale) / amplitudeTotal;
        }
    }
    for (int a = 0; a < nA; ++a)
        for (int w = 0; w < winds; ++w) {
            double sum = 0;
            for (int f = 0; f < nF; ++f) {
                data.PV[a][f][w] = AtLeastOne(cell(a, f, w));
                sum += cell(a, f, w);
            }
            // Rainflow counting finds a few cycles fewer than peak-valley counting.
            data.RF[a][w] = AtLeastOne(sum * 0.93);
        }
}

void FillAeolianTimeHistory(SampleRecord& samples, int slot, std::uint8_t peak, int seconds) {
    const double duration = seconds > 0 ? seconds : 5;
    const double f = 10.0 + (slot * 7) % 50;
    const double half = peak / 2.0;
    std::uint32_t noise = 1234u + std::uint32_t(slot);
    for (int i = 0; i < TimeHistorySamples; ++i) {
        const double t = duration * i / TimeHistorySamples;
        const double wave = 0.75 * std::sin(2 * std::numbers::pi * f * t) +
                            0.2 * std::sin(2 * std::numbers::pi * 1.03 * f * t + 1.0) +
                            0.05 * Noise(noise);
        samples[std::size_t(i)] =
            static_cast<std::uint8_t>(std::clamp(std::lround(128 + half * wave), 0L, 255L));
    }
}

void FillSubspanCounts(const zk3::SettingTyp& setup, std::uint32_t measurements,
                       zk3::PVMatrix& pv) {
    const int nA = std::clamp(setup.AmpliClasses.Count(), 0, MaxClasses);
    const int nF = std::clamp(setup.FreqClasses.Count(), 0, MaxClasses);
    // Strong wind makes the subspans oscillate during some 8 % of the measured time, in
    // their first mode (1.2 Hz) more than in their second.
    const double vibrating = measurements * double(setup.Duration) * 0.08;
    const struct { double frequency, timeShare; } modes[] = {{1.2, 0.65}, {2.4, 0.35}};
    constexpr double AmplitudeScaleMm = 35.0;
    double amplitudeTotal = 0;
    for (int a = 1; a <= nA; ++a)
        amplitudeTotal += std::exp(-Mid(setup.AmpliClasses, a) / AmplitudeScaleMm);
    std::vector<double> cycles(std::size_t(MaxClasses * MaxClasses), 0.0);
    for (const auto& mode : modes) {
        double frequencyTotal = 0;
        for (int f = 1; f <= nF; ++f)
            frequencyTotal += AroundFrequency(Mid(setup.FreqClasses, f), mode.frequency, 0.2);
        if (!(frequencyTotal > 0) || !(amplitudeTotal > 0)) continue;
        const double inMode = vibrating * mode.timeShare * mode.frequency;
        for (int f = 1; f <= nF; ++f)
            for (int a = 1; a <= nA; ++a)
                cycles[std::size_t((a - 1) * MaxClasses + f - 1)] +=
                    inMode * AroundFrequency(Mid(setup.FreqClasses, f), mode.frequency, 0.2) /
                    frequencyTotal * std::exp(-Mid(setup.AmpliClasses, a) / AmplitudeScaleMm) /
                    amplitudeTotal;
    }
    for (int a = 0; a < nA; ++a)
        for (int f = 0; f < nF; ++f)
            pv[std::size_t(a)][std::size_t(f)] =
                AtLeastOne(cycles[std::size_t(a * MaxClasses + f)]);
}

void FillSubspanTimeHistory(SampleRecord& samples, int slot, std::uint8_t peak, int seconds) {
    constexpr int Count = TimeHistorySamples / 4; // 512 samples of two bytes
    constexpr double Middle = 200;                // counts of 2.4 mm
    const double duration = seconds > 0 ? seconds : 5;
    const double f = 1.0 + 0.1 * (slot % 20);
    const double half = peak / 2.0;
    samples.fill(0);
    for (int i = 0; i < Count; ++i) {
        const double t = duration * i / Count;
        const double swell = 0.85 + 0.15 * std::sin(2 * std::numbers::pi * 0.2 * t);
        const double wave = 0.85 * swell * std::sin(2 * std::numbers::pi * f * t) +
                            0.12 * std::sin(2 * std::numbers::pi * 2 * f * t + 0.5);
        const auto sample = static_cast<std::uint16_t>(std::lround(Middle + half * wave));
        samples[std::size_t(2 * i)] = static_cast<std::uint8_t>(sample & 0xFF);
        samples[std::size_t(2 * i + 1)] = static_cast<std::uint8_t>(sample >> 8);
    }
}

} // namespace talvero
