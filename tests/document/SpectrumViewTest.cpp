#include "document/SpectrumView.h"
#include "document/GraphTable.h"
#include "document/TimeHistoryGraph.h"
#include "edition_zk3/Zk3TimeHistGraph.h"

#include "SimulatedRecordings.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace talvero {
namespace {

TimeHistoryData Recorded(const SampleRecord& samples) {
    TimeHistoryData th;
    th.Samples = samples;
    th.DateTime = 46216.5;
    return th;
}

// The drawn half's highest bin, found directly.
double PeakFrequency(const TimeHistoryGraph& g) {
    const auto half = g.Curve.Y.begin() + static_cast<long>(g.Curve.Y.size() / 2);
    return g.Curve
        .X[static_cast<std::size_t>(std::max_element(g.Curve.Y.begin(), half) - g.Curve.Y.begin())];
}

// Simulated aeolian vibrations of 10 to 60 Hz: the spectrum no longer opens on 0 to
// 200 Hz with its peak at the left edge, and its highest peak is on the axis, not at its
// end.
TEST(SpectrumView, TheFirstAxisOfASimulatedTimeHistoryHoldsItsPeakWellInside) {
    for (int seconds : {4, 10, 20}) {
        for (int slot = 0; slot < 6; ++slot) {
            SampleRecord samples{};
            FillAeolianTimeHistory(samples, slot, 180, seconds);
            SettingTyp setup;
            setup.SerialNo = 123;
            setup.HistDuration = static_cast<std::uint8_t>(seconds);
            const TimeHistoryGraph g =
                BuildTimeHistoryGraph(setup, Recorded(samples), true, FftWindow::Hamming);
            const double peak = PeakFrequency(g);
            SCOPED_TRACE(testing::Message() << seconds << " s, slot " << slot);
            EXPECT_LT(g.XMax, 200);
            EXPECT_GE(g.XMax, peak * 1.2) << "the peak stands clear of the right edge";
            EXPECT_LE(g.XMax, peak * 4) << "the peak does not crowd the left edge";
            EXPECT_NEAR(g.XMax / g.XStep, std::round(g.XMax / g.XStep), 1e-9);
            EXPECT_TRUE(g.PeakText.startsWith(
                QStringLiteral("Highest peak: %1 Hz, ").arg(ReadoutNumber(peak))))
                << g.PeakText.toStdString();
            EXPECT_TRUE(g.PeakText.endsWith(QStringLiteral(" µm (p-p)")))
                << g.PeakText.toStdString();
        }
    }
}

TEST(SpectrumView, TheSubspanPeakReadsInItsOwnUnitAndLiesOnTheAxis) {
    // The subspan recorder's spectrum reads in millimetres peak to peak already.
    const TimeHistoryViewForm form = zk3::TimeHistoryViews();
    SampleRecord samples{};
    FillSubspanTimeHistory(samples, 0, 200, 20);
    const TimeHistoryGraph g =
        BuildTimeHistoryGraph(1, 20, Recorded(samples), true, FftWindow::Hanning, form);
    const SpectrumPeak peak = HighestPeak(g.Curve);
    ASSERT_TRUE(peak.Found);
    EXPECT_LE(peak.Frequency, g.XMax);
    EXPECT_EQ(g.PeakText, QStringLiteral("Highest peak: %1 Hz, %2 mm (p-p)")
                              .arg(ReadoutNumber(peak.Frequency), ReadoutNumber(peak.Amplitude)));
}

TEST(SpectrumView, AFlatRecordingKeepsTheAxisItWasGivenAndHasNoPeak) {
    SettingTyp setup;
    setup.HistDuration = 10;
    TimeHistoryData th;
    th.Samples.fill(128);
    const TimeHistoryGraph g = BuildTimeHistoryGraph(setup, th, true, FftWindow::Hamming);
    EXPECT_EQ(g.XMax, TimeHistoryViewForm{}.FftXMax);
    EXPECT_EQ(g.XStep, TimeHistoryViewForm{}.FftXStep);
    EXPECT_TRUE(g.PeakText.isEmpty());
}

TEST(SpectrumView, ALowPeakStillGetsTheLeastNumberOfBins) {
    // One bin at 0.3 Hz in bins of 0.1 Hz: the axis spans at least ten bins.
    TimeHistoryCurve curve;
    for (int i = 0; i < 200; ++i) {
        curve.X.push_back(i * 0.1);
        curve.Y.push_back(i == 3 ? 5.0 : 0.0);
    }
    double xMax = 0, xStep = 0;
    ASSERT_TRUE(ChooseSpectrumAxis(curve, xMax, xStep));
    EXPECT_NEAR(xMax, 1.0, 1e-9);
    EXPECT_NEAR(xStep, 0.1, 1e-9);
}

} // namespace
} // namespace talvero
