// Table speed with a large data folder: storing a measurement among 100,000 stored ones,
// and opening the measurement selection on a recorder with 65,000 measurements (a
// measurement number is a 16-bit word, so one recorder holds at most 65,535).

#include "database/DataModule.h"
#include "database/SelectMatrix.h"
#include "database/SqlHelpers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace talvero;

namespace {

constexpr std::uint16_t BigRecorder = 7;
constexpr int BigRecorderRows = 65000;
constexpr int TotalRows = 100000;

void Fill(TDataModule1& dm) {
    const QSqlDatabase db = dm.database();
    Transaction transaction(db);
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO MATRICES (SERIALNO, MEASNO, FILENAME, \"BEGIN\", "
                                  "\"END\", \"DESC\") VALUES (?, ?, ?, ?, ?, ?)"));
    QSqlQuery device(db);
    device.prepare(QStringLiteral("INSERT INTO DEVICES (SERIALNO, MODEL, \"DESC\", LASTMEAS) "
                                  "VALUES (?, 'QM560 W/T', ?, ?)"));
    const auto add = [&](std::uint16_t serial, int count) {
        for (int n = 1; n <= count; ++n) {
            const auto measNo = static_cast<std::uint16_t>(n);
            insert.addBindValue(serial);
            insert.addBindValue(measNo);
            insert.addBindValue(MeasurementFileName(serial, measNo));
            insert.addBindValue(40000.0 + n);
            insert.addBindValue(40000.5 + n);
            insert.addBindValue(QStringLiteral("Measurement %1").arg(n));
            insert.exec();
        }
        device.addBindValue(serial);
        device.addBindValue(QStringLiteral("Recorder No. %1").arg(serial));
        device.addBindValue(count);
        device.exec();
    };
    add(BigRecorder, BigRecorderRows);
    for (int r = 0; r < (TotalRows - BigRecorderRows) / 1000; ++r) {
        add(static_cast<std::uint16_t>(100 + r), 1000);
    }
    transaction.commit();
}

struct Figures {
    double median, worst;
};

template <typename Work> Figures Time(int runs, Work work) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work(i);
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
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
    Figures known = Time(20, store(BigRecorder));
    std::printf("AddMeasurementToDatabase, known recorder: median %.2f ms, worst %.2f ms "
                "(target < 5 ms)\n",
                known.median, known.worst);
    Figures fresh = Time(20, [&](int i) { store(static_cast<std::uint16_t>(2000 + i))(i); });
    std::printf("AddMeasurementToDatabase, new recorder:   median %.2f ms, worst %.2f ms\n",
                fresh.median, fresh.worst);
    // The same without waiting for the disk: what the tables themselves cost.
    QSqlQuery(dm.database()).exec(QStringLiteral("PRAGMA main.synchronous = OFF"));
    QSqlQuery(dm.database()).exec(QStringLiteral("PRAGMA matrices.synchronous = OFF"));
    known = Time(20, store(BigRecorder));
    std::printf("  without disk syncs (engine cost only): median %.2f ms, worst %.2f ms\n",
                known.median, known.worst);

    dm.SetCurrentDevice(BigRecorder);
    const Figures open = Time(10, [&](int) {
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
