// The rules of the tables on both stores: numbering, file names, data files stored with
// their rows, delete rules, and a store that fails half way.

#include "StoreFixture.h"

#include "data/MeasurementFile.h"
#include "data/TimeHistory.h"
#include "database/EvalTables.h"

#include <memory>

namespace talvero::test {
namespace {

using ArchiveStore = StoreFixture;

// Measurements and time histories of one recorder share one run of numbers, so after two
// measurements the time history gets 3 and the device's LastMeas follows it.
TEST_P(ArchiveStore, NumbersNamesAndFilesFollowTheRecorder) {
    const AddedRow first = dm.StoreMeasurement(setupOf(4711), measurement(11));
    EXPECT_TRUE(first.RecorderAdded);
    EXPECT_EQ(first.MeasNo, 1);
    // The expected name puts the serial 4711 as the hex digits 1267 ahead of the number in four
    // digits, so the third row below ends in 0003; the extension shows the kind of file.
    EXPECT_EQ(first.FileName, QStringLiteral("12670001.VDT"));
    // The first store for a serial also adds its device row, filled from the setup with a
    // description built from the serial number.
    const std::optional<DeviceRow> device = dm.FindDevice(4711);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->Desc, QStringLiteral("Recorder No. 4711"));
    EXPECT_EQ(device->Model, QStringLiteral("QM560 W/T"));
    EXPECT_TRUE(device->Wind);

    const AddedRow second = dm.StoreMeasurement(setupOf(4711), measurement(22));
    EXPECT_FALSE(second.RecorderAdded);
    TimeHistoryData th;
    th.DateTime = 45000.75;
    th.Samples[7] = 200;
    const AddedRow history = dm.StoreTimeHistory(setupOf(4711), th);
    EXPECT_EQ(history.MeasNo, 3);
    EXPECT_EQ(history.FileName, QStringLiteral("12670003.THS"));
    EXPECT_EQ(dm.FindDevice(4711)->LastMeas, 3);
    EXPECT_EQ(dm.CurrentTimeHist()->Date, 45000.75);
    // Number 3 belongs to a time history, so no measurement row carries it.
    EXPECT_FALSE(dm.FindMatrix(4711, 3));

    // The files read back as stored, and are the bytes the file writer makes.
    SettingTyp setup;
    auto data = std::make_unique<MeasurementData>();
    // Reads the file named in the row back into setup and data; measurement(22) is expected to
    // leave 22 in PV[1][1][0].
    dm.LoadMeasurement(second.FileName, setup, *data);
    EXPECT_EQ(data->PV[1][1][0], 22u);
    // Comparing with MeasurementFileContent for the same inputs checks that the stored file is
    // byte for byte what the file writer produces.
    EXPECT_EQ(dm.MeasurementFileBytes(first.FileName),
              MeasurementFileContent(setupOf(4711), measurement(11)));
    SettingTyp thSetup;
    TimeHistoryData read;
    dm.LoadTimeHistory(history.FileName, thSetup, read);
    EXPECT_EQ(read.Samples[7], 200);
    EXPECT_EQ(dm.TimeHistoryFileBytes(history.FileName), TimeHistoryFileContent(setupOf(4711), th));

    // Newest first.
    const QList<MatrixRow> rows = dm.Matrices(4711);
    // Only the two measurement rows are listed; the time history with number 3 is not a matrix
    // row.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].MeasNo, 2);
    EXPECT_EQ(rows[1].MeasNo, 1);
}

// The rewrite keeps the row's file name and replaces only the contents, which the reload then
// shows.
TEST_P(ArchiveStore, EditRewritesTheFileInPlace) {
    const AddedRow added = dm.StoreMeasurement(setupOf(5), measurement(1));
    dm.RewriteMeasurement(added.FileName, setupOf(5), measurement(99));
    SettingTyp setup;
    auto data = std::make_unique<MeasurementData>();
    dm.LoadMeasurement(added.FileName, setup, *data);
    EXPECT_EQ(data->PV[1][1][0], 99u);
}

TEST_P(ArchiveStore, DeleteRules) {
    const AddedRow first = dm.StoreMeasurement(setupOf(2), measurement());
    const AddedRow newest = dm.StoreMeasurement(setupOf(2), measurement());
    // The evaluation key is derived from serial and measurement number, so the evaluation row and
    // its three layers belong to measurement 2 only.
    const qint64 evalNo = EvalNoOf(2, newest.MeasNo);
    FindOrAppendEvalsRow(dm.database(), evalNo);
    WriteLayers(dm.database(), evalNo, QList<LayerRow>(3, LayerRow{6, 3.0, 1}));

    // An empty note means rows, file, evaluation and layers all went and nothing was left behind.
    EXPECT_TRUE(dm.DeleteMeasurement(2, newest.MeasNo).isEmpty());
    EXPECT_FALSE(dm.FindMatrix(2, newest.MeasNo));
    EXPECT_FALSE(dm.DataFileExists(newest.FileName));
    EXPECT_TRUE(dm.DataFileExists(first.FileName));
    EXPECT_FALSE(ReadEvalsRow(dm.database(), evalNo));
    EXPECT_TRUE(ReadLayers(dm.database(), evalNo).isEmpty());
    // Deleting the newest does not lower the number.
    EXPECT_EQ(dm.FindDevice(2)->LastMeas, 2);
    // LastMeas is still 2, so the next store gets 3 even though 2 is free.
    EXPECT_EQ(dm.StoreMeasurement(setupOf(2), measurement()).MeasNo, 3);

    // A recorder with measurements stays; one with only time histories goes alone.
    EXPECT_THROW(dm.DeleteRecorder(2), DatabaseError);
    // Recorder 300 gets only a time history, numbered 1, so its device row can go while the time
    // history row and its file stay.
    const AddedRow th = dm.StoreTimeHistory(setupOf(300), TimeHistoryData{});
    dm.DeleteRecorder(300);
    EXPECT_FALSE(dm.FindDevice(300));
    EXPECT_TRUE(dm.FindTimeHist(300, th.MeasNo));
    EXPECT_TRUE(dm.DataFileExists(th.FileName));
    // Its number is not given out again when the recorder comes back.
    EXPECT_EQ(dm.StoreMeasurement(setupOf(300), measurement()).MeasNo, 2);

    dm.DeleteTimeHistory(300, th.MeasNo);
    EXPECT_FALSE(dm.FindTimeHist(300, th.MeasNo));
    EXPECT_FALSE(dm.DataFileExists(th.FileName));
}

// Names read from a row are checked before any file is touched: only a plain name of the row's
// kind inside the data folder is used.
TEST_P(ArchiveStore, FileNamesFromRowsStayPlainNamesOfTheirKind) {
    const AddedRow kept = dm.StoreMeasurement(setupOf(7), measurement());
    const AddedRow tampered = dm.StoreMeasurement(setupOf(7), measurement());
    const struct {
        const char* name;
        bool refused;
    } cases[] = {
        {"../00070002.VDT", true}, {"/etc/passwd", true},       {"devices.ff2", true},
        {"00070002.THS", true},    {"sub\\00070002.VDT", true}, {".VDT", true},
        {"00070001.VDT", false}, // a proper name, but another row's file
    };
    // Each case writes the name straight into the row with SQL; the last case leaves the row
    // pointing at the kept row's file, which the deletion after the loop relies on.
    for (const auto& c : cases) {
        RunSql(dm.database(),
               QStringLiteral("UPDATE \"MATRICES\" SET \"FILENAME\" = ? WHERE \"SERIALNO\" = 7 "
                              "AND \"MEASNO\" = ?"),
               {QLatin1String(c.name), tampered.MeasNo});
        // Path escapes, absolute paths, backslashes, a bare extension and names of another kind,
        // such as a .THS name or devices.ff2, are refused for both reading and rewriting.
        if (c.refused) {
            EXPECT_THROW(dm.MeasurementFileBytes(QLatin1String(c.name)), DatabaseError) << c.name;
            EXPECT_THROW(dm.RewriteMeasurement(QLatin1String(c.name), setupOf(7), measurement()),
                         DatabaseError)
                << c.name;
        }
    }
    // The row goes; the other row's file stays.
    const QString note = dm.DeleteMeasurement(7, tampered.MeasNo);
    // The row still names 00070001.VDT, a valid name that belongs to the other row, so the delete
    // removes the row, leaves that file and says so in its note.
    EXPECT_TRUE(note.contains(QStringLiteral("left alone"))) << note.toStdString();
    EXPECT_TRUE(dm.DataFileExists(kept.FileName));
    EXPECT_FALSE(dm.FindMatrix(7, tampered.MeasNo));
}

// A store that fails at any point before its commit leaves neither rows nor file, and
// the next store takes the number that was not given out.
TEST_P(ArchiveStore, StoreThatFailsLeavesNothing) {
    // The hook throws at the chosen step, once for each of the two steps; after either cut, no
    // trace of the store may remain.
    for (const StorageStep failAt : {StorageStep::RowsChanged, StorageStep::FileWritten}) {
        dm.setStepHook([failAt](StorageStep s) {
            if (s == failAt) throw DatabaseError(QStringLiteral("cut off"));
        });
        EXPECT_THROW(dm.StoreMeasurement(setupOf(9), measurement()), DatabaseError);
        // Cleared so that the checks and the next round run without the cut.
        dm.setStepHook({});
        EXPECT_FALSE(dm.FindDevice(9));
        EXPECT_FALSE(dm.FindMatrix(9, 1));
        EXPECT_FALSE(dm.DataFileExists(MeasurementFileName(9, 1)));
    }
    // Neither failed store gave out number 1, so it is still the first.
    EXPECT_EQ(dm.StoreMeasurement(setupOf(9), measurement()).MeasNo, 1);
}

TEST_P(ArchiveStore, MissingOrOversizedFileIsAClearError) {
    const AddedRow added = dm.StoreMeasurement(setupOf(8), measurement());
    // Number 40 was never stored, so this file does not exist.
    const QString other = MeasurementFileName(8, 40);
    SettingTyp setup;
    auto data = std::make_unique<MeasurementData>();
    try {
        dm.LoadMeasurement(other, setup, *data);
        ADD_FAILURE() << "a missing file was read";
    } catch (const ConvertError& e) {
        EXPECT_TRUE(e.text().contains(other)) << e.text().toStdString();
    }
    // A three mebibyte payload is refused, and the earlier contents of the file are still there
    // afterwards.
    EXPECT_THROW(dm.PutDataFile(added.FileName, QByteArray(3 * 1024 * 1024, 'x')), DatabaseError);
    EXPECT_EQ(dm.MeasurementFileBytes(added.FileName),
              MeasurementFileContent(setupOf(8), measurement()));
}

// Every test runs once on the embedded store and once on the server store; StoreName labels the
// two instances.
INSTANTIATE_TEST_SUITE_P(Stores, ArchiveStore,
                         ::testing::Values(StoreKind::Embedded, StoreKind::Server), StoreName);

} // namespace
} // namespace talvero::test
