// Table speed with a large data folder: storing a measurement among 100,000 stored ones,
// and opening the measurement selection on a recorder with 65,000 measurements (a
// measurement number is a 16-bit word, so one recorder holds at most 65,535).

#include "BenchTables.h"
#include "database/DataModule.h"
#include "database/SelectMatrix.h"
#include "database/SqlHelpers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

using namespace talvero;

namespace {

constexpr std::uint16_t BigRecorder = 7;
constexpr int BigRecorderRows = 65000;
constexpr int TotalRows = 100000;

// One big recorder, the rest of the rows on recorders of 1,000 measurements.
void Fill(TDataModule1& dm) {
    std::vector<std::pair<std::uint16_t, int>> recorders = {{BigRecorder, BigRecorderRows}};
    for (int r = 0; r < (TotalRows - BigRecorderRows) / 1000; ++r)
        recorders.emplace_back(static_cast<std::uint16_t>(100 + r), 1000);
    bench::AddRecorderRows(dm.database(), recorders);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    TDataModule1 dm;
    if (!dm.open(dir.path()).ok()) return 1;
    Fill(dm);
    std::printf("tables: %d measurements, %d of them on recorder %d\n", TotalRows, BigRecorderRows,
                BigRecorder);

    SettingTyp setup;
    setup.SWVersion = 42;
    setup.HasWind = true;
    MeasurementData data;
    const auto store = [&](std::uint16_t serial) {
        return [&, serial](int) {
            setup.SerialNo = serial;
            dm.AddMeasurementToDatabase(setup, data);
        };
    };
    bench::Figures known = bench::Time(20, store(BigRecorder));
    std::printf("AddMeasurementToDatabase, known recorder: median %.2f ms, worst %.2f ms "
                "(target < 5 ms)\n",
                known.median, known.worst);
    bench::Figures fresh =
        bench::Time(20, [&](int i) { store(static_cast<std::uint16_t>(2000 + i))(i); });
    std::printf("AddMeasurementToDatabase, new recorder:   median %.2f ms, worst %.2f ms\n",
                fresh.median, fresh.worst);
    // The same without waiting for the disk: what the tables themselves cost.
    QSqlQuery(dm.database()).exec(QStringLiteral("PRAGMA main.synchronous = OFF"));
    QSqlQuery(dm.database()).exec(QStringLiteral("PRAGMA matrices.synchronous = OFF"));
    known = bench::Time(20, store(BigRecorder));
    std::printf("  without disk syncs (engine cost only): median %.2f ms, worst %.2f ms\n",
                known.median, known.worst);

    dm.SetCurrentDevice(BigRecorder);
    const bench::Figures open = bench::Time(10, [&](int) {
        TfrmSelectMatrix dialog(dm);
        dialog.show();
        QApplication::processEvents();
        if (dialog.selectedMeasNo() != BigRecorderRows + 40) std::printf("  wrong first row\n");
    });
    std::printf("TfrmSelectMatrix on recorder %d, shown: median %.1f ms, worst %.1f ms "
                "(target < 200 ms)\n",
                BigRecorder, open.median, open.worst);
    return 0;
}
