// Matrix graphs window: a full-size measurement (32 amplitude × 32 frequency × 8 wind
// classes) from its stored file to the first graph painted, and a page change.
// Targets: first graph under 100 ms, page change under 30 ms.
// Usage: graphs_bench [FILE.VDT]  (the generated measurement is written there when given)

#include "data/MeasurementFile.h"
#include "graphics/Child2DGraphs.h"
#include "graphics/GraphPage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using namespace talvero;

namespace {

// The fractional step is truncated per bound: 32 classes from 0 in steps of 62.5 give 62, 125, 187
// and so on up to 2,000.
ClassLimits Limits(int n, int lowest, double step) {
    ClassLimits limits;
    limits[0] = n;
    limits[1] = lowest;
    for (int k = 1; k <= n; ++k)
        limits[k + 2] = static_cast<int>(lowest + k * step);
    limits[2] = limits[n + 2];
    return limits;
}

// Both structures are cleared first, so every field not set here keeps its cleared value.
void MakeFullMeasurement(SettingTyp& setup, MeasurementData& data) {
    ClearRecorderSetup(setup);
    ClearMeasurementData(data);
    setup.SetupCode = QStringLiteral("4203010101123");
    ApplySetupCode(setup);
    setup.HasWind = true;
    setup.HasTempr = true;
    // Amplitude bounds reach 2,000, frequency 160, wind 16 and temperature 120 from -40.
    setup.AmpliClasses = Limits(32, 0, 62.5);
    setup.FreqClasses = Limits(32, 0, 5);
    setup.WindClasses = Limits(8, 0, 2);
    setup.TemprClasses = Limits(32, -40, 5);
    setup.Duration = 10;
    setup.CycleTime = 600;
    for (int a = 0; a < 32; ++a)
        for (int f = 0; f < 32; ++f)
            for (int w = 0; w < 8; ++w) {
                // Most cycles small and around 15 Hz, fewer in strong wind.
                const double count = 5e6 * std::pow(10.0, -a / 4.0) *
                                     std::exp(-std::pow((f - 3) / 4.0, 2)) / (1 + w * w);
                data.PV[a][f][w] = static_cast<std::uint32_t>(count);
            }
    // The rainflow matrix copies frequency class 3 of the PV counts.
    for (int a = 0; a < 32; ++a)
        for (int w = 0; w < 8; ++w)
            data.RF[a][w] = data.PV[a][3][w];
    // Wind counts peak in the middle: 3,200 for w = 0 and w = 7, 8,000 for w = 3 and w = 4.
    for (int w = 0; w < 8; ++w)
        data.WindCounts[w] = static_cast<std::uint32_t>(400 * (w + 1) * (8 - w));
    // Temperature counts peak at 1,000 in class 11 and fall off on both sides.
    for (int t = 0; t < 32; ++t)
        data.TemprCounts[t] =
            static_cast<std::uint32_t>(1000 * std::exp(-std::pow((t - 11) / 5.0, 2)));
    // 259,200 measurements, between first and last times 30 apart.
    data.MeasCount = 8640 * 30;
    data.FirstMeas = 46000;
    data.LastMeas = 46030;
}

// Takes its vector by value so the caller's order is kept; for an even size it returns the upper
// of the two middle values.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Without an argument the file goes to the temporary folder and is removed at exit; a given
    // path keeps it.
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath("04D20007.VDT");
    {
        // The generated structures are freed before any timing starts.
        auto setup = std::make_unique<SettingTyp>();
        auto data = std::make_unique<MeasurementData>();
        MakeFullMeasurement(*setup, *data);
        SaveMeasurementFile(path, *setup, *data);
    }
    EvaluationInput input;
    input.Evals.Use = 2; // factor as given: all nine graph kinds

    std::vector<double> open, change;
    // Each of 10 runs is timed from reading the file to the first graph painted, so loading counts
    // toward the 100 ms.
    for (int run = 0; run < 10; ++run) {
        QElapsedTimer timer;
        timer.start();
        auto setup = std::make_unique<SettingTyp>();
        auto data = std::make_unique<MeasurementData>();
        ClearRecorderSetup(*setup);
        ClearMeasurementData(*data);
        LoadMeasurementFile(path, *setup, *data);
        const MeasurementDocument document(MeasurementKey{1234, 7}, *setup, *data, input, true);
        auto owner = std::make_unique<TfrmChild2DGraphs>(document, run + 1);
        TfrmChild2DGraphs& window = *owner;
        // Deleting on close is turned off, so the owning pointer stays the window's only deleter.
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.resize(800, 600);
        window.show();
        window.grab(); // paints the window with its page, building the graph
        open.push_back(timer.nsecsElapsed() / 1e6);

        // Each run times PageCount() - 1 page changes, stepping from the first page to the last.
        for (int page = 0; page < window.PageCount() - 1; ++page) {
            timer.restart();
            window.ShowNextPage();
            window.grab();
            change.push_back(timer.nsecsElapsed() / 1e6);
        }
        // Objects queued for deferred deletion during the run are deleted now, before the next run
        // starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // With 10 runs the median is the sixth fastest, index 5.
    std::printf("open full-size measurement to first graph painted: median %.1f ms, worst %.1f ms "
                "(target < 100 ms)\n",
                Median(open), *std::max_element(open.begin(), open.end()));
    std::printf("page change: median %.1f ms, worst %.1f ms (target < 30 ms)\n", Median(change),
                *std::max_element(change.begin(), change.end()));
    return 0;
}
