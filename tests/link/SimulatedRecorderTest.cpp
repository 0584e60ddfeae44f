// What the simulated recorder holds must evaluate to what a real campaign could give: a
// count of measurements that fits its period and cycle time, vibration during part of
// the measured time only, and time histories whose height is the peak value listed.

#include "RecorderSimulator.h"
#include "evaluation/Lifetime.h"
#include "evaluation/TimeHistoryCurve.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using namespace talvero;

namespace {

RecorderShape Shape(int frequencyClasses, int windClasses, bool wind, bool temperature) {
    RecorderShape shape;
    shape.FrequencyClasses = frequencyClasses;
    shape.WindClasses = windClasses;
    shape.Wind = wind;
    shape.Temperature = temperature;
    return shape;
}

TEST(SimulatedRecorder, CountsArePlausibleForTheMeasuredPeriod) {
    struct Case {
        const char* name;
        RecorderShape shape;
    } cases[] = {{"32 x 32 x 8 with wind and temperature", Shape(32, 8, true, true)},
                 {"20 frequency classes without sensors", Shape(20, 4, false, false)},
                 {"16 x 3 with wind", Shape(16, 3, true, false)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecorderState r = DemoRecorder(c.shape);
        const SettingTyp& s = r.Setup;
        const MeasurementData& d = r.Data;
        // One measurement every cycle time from the first to the last, inside the window.
        EXPECT_NEAR((d.LastMeas - d.FirstMeas) * 86400.0 / s.CycleTime + 1, d.MeasCount, 1.0);
        EXPECT_GE(d.FirstMeas, s.BeginDate);
        EXPECT_LE(d.LastMeas, s.EndDate);
        std::uint64_t windSum = 0, temprSum = 0;
        for (const std::uint32_t n : d.WindCounts)
            windSum += n;
        for (const std::uint32_t n : d.TemprCounts)
            temprSum += n;
        EXPECT_EQ(windSum, c.shape.Wind ? d.MeasCount : 0u);
        EXPECT_EQ(temprSum, c.shape.Temperature ? d.MeasCount : 0u);

        // The evaluation's yearly figures: the conductor vibrates part of the year, and no
        // cell holds more than its frequency can give in the measured time.
        auto result = std::make_unique<EvaluationResult>();
        result->Counts = d;
        result->DiscardImplausible = true;
        ComputeYearFactor(s, *result);
        EXPECT_NEAR(result->MeasuredHours, d.MeasCount * double(s.Duration) / 3600, 1e-9);
        EXPECT_GT(result->VibrationHoursPerYear, 0.05 * 8760);
        EXPECT_LT(result->VibrationHoursPerYear, 0.6 * 8760);
        EXPECT_EQ(result->Counts.PV, d.PV) << "the plausibility filter zeroed cells";

        // Every class of the setup counts something, less the larger the amplitude.
        const int winds = c.shape.Wind ? c.shape.WindClasses : 1;
        std::uint64_t previous = UINT64_MAX;
        for (int a = 0; a < s.AmpliClasses.Count(); ++a) {
            std::uint64_t sum = 0;
            for (int f = 0; f < s.FreqClasses.Count(); ++f)
                for (int w = 0; w < winds; ++w) {
                    EXPECT_GE(d.PV[a][f][w], 1u) << a << "/" << f << "/" << w;
                    sum += d.PV[a][f][w];
                }
            EXPECT_LE(sum, previous) << "amplitude class " << a + 1;
            previous = sum;
        }
    }
}

TEST(SimulatedRecorder, TimeHistoriesAreVibrationsAsHighAsTheirPeakValue) {
    const RecorderState r = DemoRecorder();
    for (const int slot : {0, 5, 16}) {
        SCOPED_TRACE(slot);
        TimeHistoryData th;
        th.Samples = r.Samples[std::size_t(slot)];
        const auto [low, high] = std::minmax_element(th.Samples.begin(), th.Samples.end());
        const int peak = r.Entries[std::size_t(slot)].PeakValue;
        EXPECT_LE(*high - *low, peak + 1);
        EXPECT_GE(*high - *low, peak * 8 / 10);

        // The spectrum peaks at an aeolian frequency, no higher than the signal.
        const TimeHistoryCurve spectrum =
            SpectrumCurve(th, r.Setup.HistDuration, FftWindow::Hamming);
        const auto half = spectrum.Y.begin() + static_cast<long>(spectrum.Y.size() / 2);
        const auto top = std::max_element(spectrum.Y.begin(), half);
        const double frequency = spectrum.X[std::size_t(top - spectrum.Y.begin())];
        EXPECT_GE(frequency, 5.0);
        EXPECT_LE(frequency, 100.0);
        EXPECT_LT(*top, peak * MicrometresPerCount);
    }
}

} // namespace
