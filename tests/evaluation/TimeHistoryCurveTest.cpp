/*
 * Tests the curves drawn from a time-history record of TimeHistorySamples byte samples: the FFT
 * window weights, the time view and the spectrum. Both curve builders take the recording duration
 * in seconds. When that duration is zero they return an empty X and a Problem text instead of a
 * curve.
 */
#include "evaluation/TimeHistoryCurve.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace talvero;

namespace {

// Fills every sample from f, rounded and clamped to the byte range 0 to 255.
TimeHistoryData Samples(const std::function<double(int)>& f) {
    TimeHistoryData th;
    for (int i = 0; i < TimeHistorySamples; ++i)
        th.Samples[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(std::clamp(std::lround(f(i)), 0L, 255L));
    return th;
}

std::size_t PeakBin(const TimeHistoryCurve& c) {
    // Only the first half of Y is searched, so the returned bin is always below Y.size() / 2.
    const auto half = c.Y.begin() + static_cast<long>(c.Y.size() / 2);
    return static_cast<std::size_t>(std::max_element(c.Y.begin(), half) - c.Y.begin());
}

} // namespace

TEST(FftWindow, WeightsFollowTheirDefinitions) {
    const int n = 8;
    struct Case {
        FftWindow kind;
        double at0, atQuarter, atHalf;
    };
    // With n = 8 the quarter point is index 2 and the middle is index 4. Welch gives 1 - ((2 - 4)
    // / 4)² = 0.75 there, Hanning and Parzen give 0.5, and Hamming gives 0.54 at the quarter and
    // 0.08 at the edge.
    for (const Case c : {Case{FftWindow::None, 1, 1, 1}, Case{FftWindow::Parzen, 0, 0.5, 1},
                         Case{FftWindow::Hanning, 0, 0.5, 1}, Case{FftWindow::Welch, 0, 0.75, 1},
                         Case{FftWindow::Hamming, 0.08, 0.54, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_NEAR(FftWindowWeight(c.kind, 0, n), c.at0, 1e-12);
        EXPECT_NEAR(FftWindowWeight(c.kind, n / 4, n), c.atQuarter, 1e-12);
        EXPECT_NEAR(FftWindowWeight(c.kind, n / 2, n), c.atHalf, 1e-12);
        // Symmetric about the middle.
        EXPECT_NEAR(FftWindowWeight(c.kind, 1, n), FftWindowWeight(c.kind, n - 1, n), 1e-12);
    }
    std::vector<double> v(n, 2.0);
    ApplyFftWindow(v, FftWindow::Welch);
    // Welch scales element 2 by 0.75, so 2.0 becomes 1.5.
    EXPECT_NEAR(v[2], 1.5, 1e-12);
    EXPECT_EQ(FftWindowFromInt(7), FftWindow::Hamming);
    EXPECT_EQ(FftWindowFromInt(3), FftWindow::Welch);
}

TEST(TimeHistoryCurve, TimeViewPutsTheLowestPointAtZeroOverTheDuration) {
    const TimeHistoryCurve flat = TimeViewCurve(Samples([](int) { return 77; }), 10);
    ASSERT_EQ(flat.X.size(), 2048u);
    EXPECT_TRUE(std::all_of(flat.Y.begin(), flat.Y.end(), [](double y) { return y == 0; }));
    // For 10 seconds X runs from 0 to 10000, so the time axis is in milliseconds.
    EXPECT_DOUBLE_EQ(flat.X.back(), 10000.0);
    EXPECT_DOUBLE_EQ(flat.X.front(), 0.0);

    const TimeHistoryCurve ramp = TimeViewCurve(Samples([](int i) { return 10 + i % 2; }), 5);
    // Samples alternating between 10 and 11 put the lowest point at 0, so the next point is one
    // count converted to micrometres.
    EXPECT_NEAR(ramp.Y[1], MicrometresPerCount, 1e-9);
    EXPECT_NEAR(MicrometresPerCount, 10.319917440660475, 1e-12);
}

TEST(TimeHistoryCurve, ASineOfFHertzPeaksAtBinFTimesT) {
    const int seconds = 10;
    for (FftWindow kind : {FftWindow::None, FftWindow::Parzen, FftWindow::Hanning, FftWindow::Welch,
                           FftWindow::Hamming}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const double hz = 12.0; // 2048 samples over 10 s: 204.8 samples a second
        const TimeHistoryData th = Samples([&](int i) {
            return 128 + 100 * std::sin(2 * std::numbers::pi * hz * i * seconds / 2048.0);
        });
        const TimeHistoryCurve c = SpectrumCurve(th, seconds, kind);
        ASSERT_EQ(c.Y.size(), 2048u);
        // A 12 Hz sine over 10 s completes 120 periods, so its peak lies in bin 120, and bins are
        // 1 / 10 s = 0.1 Hz apart.
        EXPECT_EQ(PeakBin(c), static_cast<std::size_t>(hz * seconds));
        EXPECT_DOUBLE_EQ(c.X[120], 12.0);
        // The first two bins are zero for every window.
        EXPECT_EQ(c.Y[0], 0.0);
        EXPECT_EQ(c.Y[1], 0.0);
    }
    // Without a window the peak height is the sine's amplitude in micrometres.
    const TimeHistoryData th = Samples([&](int i) {
        return 128 + 100 * std::sin(2 * std::numbers::pi * 12.0 * i * seconds / 2048.0);
    });
    // A sine of 100 counts must peak at 100 counts in micrometres, to within half a count.
    EXPECT_NEAR(SpectrumCurve(th, seconds, FftWindow::None).Y[120], 100 * MicrometresPerCount,
                0.5 * MicrometresPerCount);
}

TEST(TimeHistoryCurve, AConstantOffsetShowsNoPeak) {
    // A constant 200 has no frequency content, so every bin stays near zero.
    const TimeHistoryCurve c = SpectrumCurve(Samples([](int) { return 200; }), 10, FftWindow::None);
    EXPECT_TRUE(std::all_of(c.Y.begin(), c.Y.end(), [](double y) { return std::abs(y) < 1e-6; }));
}

TEST(TimeHistoryCurve, NoDurationIsReportedInsteadOfDividingByZero) {
    const TimeHistoryData th = Samples([](int i) { return i % 256; });
    for (const TimeHistoryCurve& c :
         {TimeViewCurve(th, 0), SpectrumCurve(th, 0, FftWindow::Hamming)}) {
        EXPECT_TRUE(c.X.empty());
        EXPECT_TRUE(c.Problem.contains(QStringLiteral("no duration")));
    }
}
