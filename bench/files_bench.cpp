// Load and save of a full-size measurement file (32 amplitude x 32 frequency x 8 wind
// classes, every count non-zero). Target: under 5 ms each.

#include "data/MeasurementFile.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace talvero;

namespace {

// Same layout as the other benchmarks: 32 classes from 10 in steps of 60 give upper bounds 70 to
// 1,930, and limits[2] becomes 1,930.
void SetLimits(ClassLimits& limits, int count, int lowest, int step) {
    limits[0] = count;
    limits[1] = lowest;
    for (int k = 1; k <= count; ++k)
        limits[k + 2] = lowest + k * step;
    limits[2] = limits[count + 2];
}

} // namespace

int main() {
    SettingTyp setup;
    MeasurementData data;
    setup.SetupCode = QStringLiteral("4203010101123");
    // The class limits set after it take precedence over any limits it sets.
    ApplySetupCode(setup);
    SetLimits(setup.AmpliClasses, 32, 10, 60);
    SetLimits(setup.FreqClasses, 32, 1, 6);
    SetLimits(setup.WindClasses, 8, 0, 5);
    SetLimits(setup.TemprClasses, 32, -40, 5);
    // A linear congruential sequence fills every cell; or-ing in 1 makes each count odd and so
    // never zero.
    std::uint32_t v = 1000000007u;
    for (auto& byFrequency : data.PV)
        for (auto& byWind : byFrequency)
            for (auto& cell : byWind)
                cell = (v = v * 1664525u + 1013904223u) | 1u;
    for (auto& byWind : data.RF)
        for (auto& cell : byWind)
            cell = (v = v * 1664525u + 1013904223u) | 1u;
    data.TemprCounts.fill(12345);
    data.WindCounts.fill(678);
    data.MeasCount = 9999;
    data.FirstMeas = 37817.4375;
    data.LastMeas = 38000.75;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.VDT"));
    constexpr int Rounds = 50;

    // The first save is outside the timing.
    SaveMeasurementFile(path, setup, data); // warm the file system and the allocator
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < Rounds; ++i)
        SaveMeasurementFile(path, setup, data);
    // The average per file: total nanoseconds over 1e6, then over 50 rounds.
    const double saveMs = timer.nsecsElapsed() / 1e6 / Rounds;

    // The share of formatting in the save; the rest is the file system's.
    timer.restart();
    // The summed size gives the average file size printed below.
    qsizetype bytes = 0;
    for (int i = 0; i < Rounds; ++i)
        bytes += MeasurementFileContent(setup, data).size();
    const double formatMs = timer.nsecsElapsed() / 1e6 / Rounds;

    SettingTyp loadedSetup;
    MeasurementData loaded;
    timer.restart();
    for (int i = 0; i < Rounds; ++i) {
        // Each load starts from empty structures, so the comparison afterwards shows what the file
        // itself put back.
        loadedSetup = SettingTyp{};
        loaded = MeasurementData{};
        LoadMeasurementFile(path, loadedSetup, loaded);
    }
    const double loadMs = timer.nsecsElapsed() / 1e6 / Rounds;

    // Only the PV and rainflow counts are compared; a difference makes the exit code 1.
    const bool same = loaded.PV == data.PV && loaded.RF == data.RF;
    std::printf("full-size .VDT (32x32x8, %lld bytes)\n", static_cast<long long>(bytes / Rounds));
    std::printf("  save: %.3f ms per file (target < 5 ms), of which formatting %.3f ms\n", saveMs,
                formatMs);
    std::printf("  load: %.3f ms per file (target < 5 ms)%s\n", loadMs,
                same ? "" : "  -- LOADED COUNTS DIFFER");
    return same ? 0 : 1;
}
