/*
 * Tests how time-history graphs are built and how the time-history child window shows them.
 * HistorySetup and Sine make a record of a chosen duration holding a sine of a chosen frequency.
 * The graph tests check titles, axes and the date text of the time and FFT views. The window tests
 * check that paging keys switch between the views and draw each new page at once, that another FFT
 * window keeps the view shown, and that a zero duration is stated on the page.
 */
#include "graphics/ChildTimeHist.h"
#include "document/TimeHistoryGraph.h"
#include "graphics/ChartGraph.h"
#include "graphics/GraphPage.h"

#include "PageInk.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace talvero;
using talvero::test::InkOf;

namespace {

SettingTyp HistorySetup(int seconds) {
    SettingTyp s;
    s.SerialNo = 123;
    s.HistDuration = static_cast<std::uint8_t>(seconds);
    return s;
}

// Samples run 128 ± 90, which stays inside 0 to 255. The phase treats 2048 samples as spanning the
// given seconds, so 12 Hz over 10 s gives 120 cycles.
TimeHistoryData Sine(double hz, int seconds) {
    TimeHistoryData th;
    for (int i = 0; i < TimeHistorySamples; ++i)
        th.Samples[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(
            std::lround(128 + 90 * std::sin(2 * std::numbers::pi * hz * i * seconds / 2048.0)));
    th.DateTime = 46216.5; // 2026-07-13 12:00
    return th;
}

void Press(QWidget& widget, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
    // Processing events lets the layout and repaints a key queues finish before the test looks at
    // the window.
    QApplication::processEvents();
}

} // namespace

TEST(TimeHistoryGraph, AxesAndTextsOfBothViews) {
    const TimeHistoryGraph time =
        BuildTimeHistoryGraph(HistorySetup(10), Sine(12, 10), false, FftWindow::Hamming);
    EXPECT_EQ(time.Title, QStringLiteral("Time history"));
    EXPECT_EQ(time.LeftTitle, QStringLiteral("Amplitude [µm]"));
    EXPECT_EQ(time.BottomTitle, QStringLiteral("Time [ms]"));
    EXPECT_EQ(time.RecorderText, QStringLiteral("Recorder No.: 123"));
    // Ten seconds of record end at 10000 ms on the time axis.
    EXPECT_DOUBLE_EQ(time.Curve.X.back(), 10000.0);

    const TimeHistoryGraph fft =
        BuildTimeHistoryGraph(HistorySetup(10), Sine(12, 10), true, FftWindow::Hamming);
    EXPECT_EQ(fft.Title, QStringLiteral("FFT"));
    EXPECT_EQ(fft.LeftTitle, QStringLiteral("Amplitude"));
    EXPECT_EQ(fft.BottomTitle, QStringLiteral("Frequency [Hz]"));
    EXPECT_LE(fft.YMin, 0.0);
    // The sine makes 120 cycles in the record, which puts its spectral peak at index 120; the
    // value axis must reach up to it.
    EXPECT_GE(fft.YMax, fft.Curve.Y[120]);
}

TEST(TimeHistoryGraph, MidnightShowsTheDateOnly) {
    // A whole day number is midnight and shows no time, while .5 adds 12:00:00.
    EXPECT_EQ(TimeHistoryDateText(46216.0), QStringLiteral("Date/time: 13.07.2026"));
    EXPECT_EQ(TimeHistoryDateText(46216.5), QStringLiteral("Date/time: 13.07.2026 12:00:00"));
}

TEST(TimeHistoryWindow, PagingTurnsBetweenTheViewsAndEveryPageIsDrawnAtOnce) {
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    auto* window =
        new TfrmChildTimeHist(HistorySetup(10), Sine(12, 10), FftWindow::Hamming, 1, nullptr);
    area.addSubWindow(window)->show();
    QApplication::processEvents();
    // Inside the MDI area the window is expected to be at least 435 × 300.
    EXPECT_GE(window->width(), 435);
    EXPECT_GE(window->height(), 300);
    ASSERT_NE(window->Page(), nullptr);
    EXPECT_EQ(window->Page()->Graph()->TitleText(), QStringLiteral("Time history"));
    const int timeInk = InkOf(*window);
    EXPECT_GT(timeInk, 1000);

    struct Step {
        int key;
        bool fft;
    };
    // After each key the view flag, the title and the amount of drawn ink must all match, with no
    // resize in between.
    for (const Step step :
         {Step{Qt::Key_PageDown, true}, Step{Qt::Key_Home, true}, Step{Qt::Key_End, true},
          Step{Qt::Key_PageDown, false}, Step{Qt::Key_PageUp, true}}) {
        Press(*window, step.key);
        EXPECT_EQ(window->FftView(), step.fft);
        EXPECT_EQ(window->Page()->Graph()->TitleText(),
                  step.fft ? QStringLiteral("FFT") : QStringLiteral("Time history"));
        // Without any resize the new page shows its graph.
        EXPECT_GT(InkOf(*window), 1000) << "key " << step.key;
    }
}

TEST(TimeHistoryWindow, AnotherFftWindowRedrawsInTheViewShown) {
    TfrmChildTimeHist window(HistorySetup(10), Sine(12, 10), FftWindow::Hamming, 2, nullptr);
    window.show();
    // Another FFT window keeps the time view shown; the next page then shows one spectrum of 1024
    // points.
    window.SetWindowKind(FftWindow::None);
    EXPECT_FALSE(window.FftView());
    EXPECT_EQ(window.WindowKind(), FftWindow::None);
    window.ShowNextPage();
    const auto& sets = window.Page()->Graph()->DataSets();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].X.size(), 1024u) << "the spectrum shows bins 0 to 1023";
}

TEST(TimeHistoryWindow, NoDurationIsSaidOnThePage) {
    // A duration of 0 leaves the page without data sets and puts a text containing "no duration"
    // on it.
    TfrmChildTimeHist window(HistorySetup(0), Sine(12, 10), FftWindow::Hamming, 3, nullptr);
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(window.Page()->Graph()->DataSets().empty());
    bool said = false;
    QCustomPlot& plot = window.Page()->Graph()->Plot();
    for (int i = 0; i < plot.itemCount(); ++i)
        if (auto* text = qobject_cast<QCPItemText*>(plot.item(i)))
            said = said || text->text().contains(QStringLiteral("no duration"));
    EXPECT_TRUE(said);
}
