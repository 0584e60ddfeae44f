// The two stores side by side: storing a measurement with its data file, and opening the
// measurement selection on a recorder with 65,000 measurements, in the embedded tables
// and on a PostgreSQL server (TALVERO_TEST_SERVER; scripts/bench starts a throw-away one).

#include "BenchTables.h"
#include "database/DataModule.h"
#include "database/SelectMatrix.h"
#include "database/SqlHelpers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace talvero;

namespace {

constexpr std::uint16_t BigRecorder = 7;
constexpr int BigRecorderRows = 65000;

// Fills 65,000 rows, then times 20 stores and 10 openings of the dialog, in the same order for
// both stores so the figures compare.
void Measure(const char* store, TDataModule1& dm) {
    QElapsedTimer fill;
    fill.start();
    bench::AddRecorderRows(dm.database(), {{BigRecorder, BigRecorderRows}});
    // The fill time is printed in seconds, nanoseconds over 1e9.
    std::printf("%s (%s): %d measurements of recorder %d written in %.1f s\n", store,
                qPrintable(dm.location()), BigRecorderRows, BigRecorder, fill.nsecsElapsed() / 1e9);

    SettingTyp setup;
    setup.SerialNo = BigRecorder;
    setup.SWVersion = 42;
    // The setup code ends with the recorder's number, 7.
    setup.SetupCode = QStringLiteral("42030101017");
    // Only the class counts are set: 32 amplitude, 32 frequency, 8 wind and 8 temperature classes.
    setup.AmpliClasses[0] = 32;
    setup.FreqClasses[0] = 32;
    setup.WindClasses[0] = 8;
    setup.TemprClasses[0] = 8;
    MeasurementData data;
    // Time runs the store 20 times; after sorting, the median is the eleventh fastest (index 10)
    // and the worst the slowest.
    const bench::Figures stored = bench::Time(20, [&](int) { dm.StoreMeasurement(setup, data); });
    std::printf("  StoreMeasurement (rows and a full-size data file): median %.2f ms, worst "
                "%.2f ms\n",
                stored.median, stored.worst);

    dm.SetCurrentDevice(BigRecorder);
    // With 10 runs the median is the sixth fastest, index 5.
    const bench::Figures open = bench::Time(10, [&](int) {
        TfrmSelectMatrix dialog(dm);
        dialog.show();
        QApplication::processEvents();
    });
    std::printf("  TfrmSelectMatrix on recorder %d, shown: median %.1f ms, worst %.1f ms\n",
                BigRecorder, open.median, open.worst);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    {
        // The embedded store lives only in this block, so its folder is closed and removed before
        // the server is opened.
        QTemporaryDir dir;
        TDataModule1 dm;
        if (!dm.open(dir.path()).ok()) return 1;
        Measure("embedded", dm);
    }
    const QString url = qEnvironmentVariable("TALVERO_TEST_SERVER");
    if (url.isEmpty()) {
        std::printf("server: not measured (no TALVERO_TEST_SERVER; scripts/bench starts one)\n");
        return 0;
    }
    // The process id keeps runs started at the same time in separate schemas.
    const QString schema =
        QStringLiteral("talvero_bench_%1").arg(QCoreApplication::applicationPid());
    const std::optional<ServerAddress> address = ParseServerAddress(url, schema);
    TDataModule1 dm;
    const OpenStatus status = dm.openServer(*address);
    if (!status.ok()) {
        std::printf("server: %s\n", qPrintable(status.message()));
        return 1;
    }
    Measure("server", dm);
    // Removes the per-run schema so the server keeps nothing of the run.
    RunSql(dm.database(), QStringLiteral("DROP SCHEMA %1 CASCADE").arg(Quoted(schema)));
    return 0;
}
