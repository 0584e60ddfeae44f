// The simulated QM560-ZK3 must hold what a subspan recorder could have recorded: a
// matrix of cycles its frequencies can give in the measured time, and time histories
// of 16-bit samples as high as their peak value says.

#include "Zk3RecorderSimulator.h"
#include "edition_zk3/Zk3ReportInput.h"
#include "edition_zk3/Zk3TimeHistGraph.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using namespace talvero;

namespace {

TEST(Zk3SimulatedRecorder, TheMatrixFitsTheMeasuredTime) {
    for (const int frequencyClasses : {8, 32}) {
        SCOPED_TRACE(frequencyClasses);
        Zk3RecorderShape shape;
        shape.FrequencyClasses = frequencyClasses;
        const Zk3RecorderState zk3 = Zk3DemoRecorder(shape);
        const RecorderState common = Zk3CommonState();
        const zk3::SettingTyp& s = zk3.Setup;
        auto data = std::make_unique<zk3::MeasurementData>();
        data->PV = zk3.PV;
        data->MeasCount = common.Data.MeasCount;
        data->FirstMeas = common.Data.FirstMeas;
        data->LastMeas = common.Data.LastMeas;
        EXPECT_NEAR((data->LastMeas - data->FirstMeas) * 86400.0 / s.CycleTime + 1, data->MeasCount,
                    1.0);

        // The bundle oscillates during a small part of the measured time.
        const double measuredSeconds = zk3::MeasuredHours(s, *data) * 3600;
        double oscillating = 0;
        for (int a = 1; a <= s.AmpliClasses.Count(); ++a)
            for (int f = 1; f <= s.FreqClasses.Count(); ++f) {
                const std::uint32_t n = data->PV[std::size_t(a - 1)][std::size_t(f - 1)];
                EXPECT_GE(n, 1u) << a << "/" << f;
                oscillating += n / ((s.FreqClasses.Lower(f) + s.FreqClasses.Upper(f)) / 2);
            }
        EXPECT_GT(oscillating, 0.01 * measuredSeconds);
        EXPECT_LT(oscillating, 0.2 * measuredSeconds);
    }
}

TEST(Zk3SimulatedRecorder, TimeHistoriesAreSubspanOscillationsOfTheirPeakValue) {
    const Zk3RecorderState zk3 = Zk3DemoRecorder();
    const RecorderState common = Zk3CommonState();
    for (const int slot : {0, 7, 16}) {
        SCOPED_TRACE(slot);
        TimeHistoryData th;
        th.Samples = common.Samples[std::size_t(slot)];
        const double peakMm = common.Entries[std::size_t(slot)].PeakValue * 2.4;

        const TimeHistoryGraph time =
            zk3::BuildTimeHistoryGraph(zk3.Setup, th, false, FftWindow::Hamming);
        const auto [low, high] = std::minmax_element(time.Curve.Y.begin(), time.Curve.Y.end());
        EXPECT_EQ(*low, 0.0);
        EXPECT_LE(*high, peakMm + 2.4);
        EXPECT_GE(*high, 0.8 * peakMm);
        EXPECT_LE(*high, time.YMax) << "the time view shows it whole";

        // The spectrum peaks at a subspan frequency, no higher than the oscillation.
        const TimeHistoryGraph fft =
            zk3::BuildTimeHistoryGraph(zk3.Setup, th, true, FftWindow::Hamming);
        const auto half = fft.Curve.Y.begin() + static_cast<long>(fft.Curve.Y.size() / 2);
        const auto top = std::max_element(fft.Curve.Y.begin(), half);
        const double frequency = fft.Curve.X[std::size_t(top - fft.Curve.Y.begin())];
        EXPECT_GE(frequency, 0.5);
        EXPECT_LE(frequency, 4.0);
        EXPECT_LE(*top, peakMm);
        EXPECT_GE(*top, 0.3 * peakMm);
    }
}

} // namespace
