/*
 * Checks how a recorder's time-history record becomes graphs. SampleAmplitudes and TimeViewCurve
 * read 512 little-endian 16-bit counts from the first 1024 bytes and turn them into millimetres;
 * the time view shifts them so the lowest sample is zero. BuildTimeHistoryGraph adds titles and
 * axes for either the time view or the FFT spectrum under a chosen window. Zk3TimeHistWindow shows
 * that graph in an MDI subwindow and switches views with Page Down and Page Up. Samples, Sine and
 * HistorySetup build the inputs, and Press delivers a key and lets the window repaint before its
 * ink is measured.
 */
#include "PageInk.h"
#include "Zk3GraphFixtures.h"
#include "edition_zk3/Zk3TimeHistGraph.h"
#include "edition_zk3/Zk3TimeHistWindow.h"
#include "graphics/GraphPage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>

namespace talvero::zk3 {
namespace {

// 512 samples of 16 bits, low byte first, in the first 1024 bytes of the record.
TimeHistoryData Samples(const std::function<double(int)>& f) {
    TimeHistoryData th;
    for (int i = 0; i < 512; ++i) {
        // Each value is rounded, then clamped to 0 to 65535 before narrowing, so out-of-range
        // values saturate instead of wrapping. It is then stored low byte first.
        const auto v = static_cast<std::uint16_t>(std::clamp(std::lround(f(i)), 0L, 65535L));
        th.Samples[static_cast<std::size_t>(2 * i)] = static_cast<std::uint8_t>(v & 0xFF);
        th.Samples[static_cast<std::size_t>(2 * i + 1)] = static_cast<std::uint8_t>(v >> 8);
    }
    th.DateTime = 46216.5;
    return th;
}

SettingTyp HistorySetup(int seconds) {
    SettingTyp setup = test::MakeSetup();
    setup.SerialNo = 17;
    // HistDuration holds the seconds in a byte, so only 0 to 255 survive the cast. SerialNo 17 is
    // the number the RecorderText check expects.
    setup.HistDuration = static_cast<std::uint8_t>(seconds);
    return setup;
}

// A sine of the given peak-to-peak height in millimetres just above zero. (A large
// offset leaks into the low bins through the triangle and parabola windows.)
TimeHistoryData Sine(double hz, double peakToPeakMm, int seconds) {
    // The amplitude in counts is half the peak-to-peak height divided by MillimetresPerCount. The
    // +2 keeps the trough at 2 counts so the clamp never cuts it. Sample i lies at i·seconds/512
    // s, so 1.5 Hz over 20 s gives 30 whole periods in the 512 samples.
    const double amplitude = peakToPeakMm / 2 / MillimetresPerCount;
    return Samples([=](int i) {
        return amplitude + 2 +
               amplitude * std::sin(2 * std::numbers::pi * hz * i * seconds / 512.0);
    });
}

TEST(Zk3TimeHistory, SamplesAre16BitCountsOf2Point4MillimetresInTheFirst1024Bytes) {
    // Steps of 1000 from i%7, plus a 40000 spike at sample 100, vary both bytes. For example,
    // sample 6 is 300+6000 = 6300 counts, or 15120 mm.
    const auto counts = [](int i) { return 300.0 + (i % 7) * 1000 + (i == 100 ? 40000 : 0); };
    TimeHistoryData th = Samples(counts);
    const std::vector<double> mm = SampleAmplitudes(th, Samples16);
    ASSERT_EQ(mm.size(), 512u);
    for (int i : {0, 1, 6, 100, 511})
        EXPECT_DOUBLE_EQ(mm[static_cast<std::size_t>(i)], counts(i) * 2.4) << "sample " << i;

    // The time view puts the lowest sample at zero and spans the duration.
    const TimeHistoryCurve curve = TimeViewCurve(th, 20, Samples16);
    ASSERT_EQ(curve.Y.size(), 512u);
    EXPECT_DOUBLE_EQ(curve.Y[0], 0);
    // Sample 0 holds 300 counts, the lowest value, so each Y is (counts−300)·2.4. Sample 1 has
    // 1300 counts, which gives 2400 mm.
    EXPECT_DOUBLE_EQ(curve.Y[1], 1000 * 2.4);
    EXPECT_DOUBLE_EQ(curve.Y[100], (counts(100) - 300) * 2.4);
    EXPECT_DOUBLE_EQ(curve.X.front(), 0);
    // X is in milliseconds, so a 20 s history ends at 20000.
    EXPECT_DOUBLE_EQ(curve.X.back(), 20000);

    // The rest of the record is not part of the time history.
    for (std::size_t b = 1024; b < th.Samples.size(); ++b)
        th.Samples[b] = 0xFF;
    // Setting bytes 1024 onwards to 0xFF changes neither result, which proves only the first 1024
    // bytes are read.
    EXPECT_EQ(SampleAmplitudes(th, Samples16), mm);
    EXPECT_EQ(TimeViewCurve(th, 20, Samples16).Y, curve.Y);
}

TEST(Zk3TimeHistory, AxesAndTitlesOfBothViews) {
    const TimeHistoryGraph time =
        BuildTimeHistoryGraph(HistorySetup(20), Sine(1.5, 200, 20), false, FftWindow::Hamming);
    EXPECT_EQ(time.Title, "Time history");
    EXPECT_EQ(time.LeftTitle, "Amplitude [mm]");
    EXPECT_EQ(time.BottomTitle, "Time [ms]");
    EXPECT_EQ(time.RecorderText, "Recorder No.: 17");
    EXPECT_DOUBLE_EQ(time.XMax, 20000);
    EXPECT_DOUBLE_EQ(time.XStep, 2000);
    EXPECT_DOUBLE_EQ(time.YMin, 0);
    EXPECT_DOUBLE_EQ(time.YMax, 1000);
    EXPECT_DOUBLE_EQ(time.YStep, 500);
    EXPECT_TRUE(time.LeftNumbers);

    const TimeHistoryGraph fft =
        BuildTimeHistoryGraph(HistorySetup(20), Sine(1.5, 200, 20), true, FftWindow::Hamming);
    EXPECT_EQ(fft.Title, "FFT");
    EXPECT_EQ(fft.LeftTitle, "Amplitude (p-p) [mm]");
    EXPECT_EQ(fft.BottomTitle, "Frequency [Hz]");
    // The axis opens on the peak at 1.5 Hz, a little beyond it.
    EXPECT_GT(fft.XMax, 1.5);
    EXPECT_LE(fft.XMax, 5);
    EXPECT_TRUE(fft.LeftNumbers) << "the spectrum's amplitudes carry numbers";
    ASSERT_EQ(fft.Curve.Y.size(), 512u);
    EXPECT_LE(fft.YMin, 0);
    // Only the first 256 of the 512 bins are compared, matching the 256 the window plots.
    EXPECT_GE(fft.YMax, *std::max_element(fft.Curve.Y.begin(), fft.Curve.Y.begin() + 256));
}

TEST(Zk3TimeHistory, ASineOfPeakToPeakHeightPPeaksAtPInEveryWindow) {
    const int seconds = 20;
    for (FftWindow kind : {FftWindow::None, FftWindow::Parzen, FftWindow::Hanning, FftWindow::Welch,
                           FftWindow::Hamming}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const TimeHistoryGraph g =
            BuildTimeHistoryGraph(HistorySetup(seconds), Sine(1.5, 200, seconds), true, kind);
        const auto peak = std::max_element(g.Curve.Y.begin(), g.Curve.Y.begin() + 256);
        // A 20 s record spaces the bins 1/20 = 0.05 Hz apart, so 1.5 Hz lands exactly on bin 30.
        EXPECT_EQ(peak - g.Curve.Y.begin(), 30) << "1.5 Hz × 20 s";
        EXPECT_DOUBLE_EQ(g.Curve.X[30], 1.5);
        // The expected height is the same 200 mm for every window kind, including None.
        EXPECT_NEAR(*peak, 200, 6);
        EXPECT_EQ(g.Curve.Y[0], 0) << "the offset shows no peak";
    }
}

void Press(QWidget& widget, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    // sendEvent delivers the key at once, and processEvents then runs the repaint it causes, so
    // InkOf sees the new view.
    QApplication::sendEvent(&widget, &event);
    QApplication::processEvents();
}

TEST(Zk3TimeHistoryWindow, IsATimeHistoryWindowThatDrawsBothViewsAtOnce) {
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    auto* window =
        new Zk3TimeHistWindow(HistorySetup(20), Sine(1.5, 400, 20), FftWindow::Hamming, 4, nullptr);
    area.addSubWindow(window)->show();
    QApplication::processEvents();
    // The main window pages, redraws and prints it as any time-history window.
    EXPECT_NE(qobject_cast<talvero::TfrmChildTimeHist*>(window), nullptr);
    EXPECT_EQ(window->Setup().HistDuration, 20);
    ASSERT_NE(window->Page(), nullptr);
    EXPECT_EQ(window->Page()->objectName(), "pPage4");
    EXPECT_EQ(window->Page()->Graph()->TitleText(), "Time history");
    EXPECT_EQ(window->Page()->Graph()->DataSets().at(0).X.size(), 512u);
    EXPECT_GT(talvero::test::InkOf(*window), 1000);

    Press(*window, Qt::Key_PageDown);
    ASSERT_TRUE(window->FftView());
    EXPECT_EQ(window->Page()->Graph()->TitleText(), "FFT");
    EXPECT_EQ(window->Page()->Graph()->DataSets().at(0).X.size(), 256u)
        << "the spectrum shows bins 0 to 255";
    EXPECT_GT(talvero::test::InkOf(*window), 1000);

    // Changing the window kind while the spectrum is shown keeps the FFT view and its labelled,
    // numbered amplitude axis.
    window->SetWindowKind(FftWindow::None);
    EXPECT_TRUE(window->FftView());
    EXPECT_EQ(window->Page()->Graph()->Plot().yAxis->label(), "Amplitude (p-p) [mm]");
    EXPECT_TRUE(window->Page()->Graph()->Plot().yAxis->tickLabels());
    Press(*window, Qt::Key_PageUp);
    EXPECT_FALSE(window->FftView());
    EXPECT_GT(talvero::test::InkOf(*window), 1000);
}

} // namespace
} // namespace talvero::zk3
