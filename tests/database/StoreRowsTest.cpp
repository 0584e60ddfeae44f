/*
 * Checks how the data module adds rows for measurements and time histories. A first entry creates
 * the recorder's DEVICES row, and each entry takes the next number of one series per recorder and
 * raises LASTMEAS. The file name is built from the recorder and that number. A failing step, a
 * leftover file or a used-up series is expected to leave the tables as they were.
 */
#include "DatabaseFixture.h"

#include <QFile>

namespace talvero::test {
namespace {

using StoreRows = DatabaseFixture;

TEST_F(StoreRows, FirstMeasurementOfANewRecorder) {
    const AddedRow added = dm.AddMeasurementToDatabase(recorder(4711), period(46000.25, 46091.5));
    EXPECT_TRUE(added.RecorderAdded);
    EXPECT_EQ(added.SerialNo, 4711);
    EXPECT_EQ(added.MeasNo, 1);
    // The name is the serial number and the measurement number as four hex digits each: 4711 is
    // 0x1267 and number 1 gives 0001, hence 12670001.
    EXPECT_EQ(added.FileName, QStringLiteral("12670001.VDT"));

    const std::optional<DeviceRow> device = dm.FindDevice(4711);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->LastMeas, 1);
    EXPECT_EQ(device->Desc, QStringLiteral("Recorder No. 4711"));
    EXPECT_EQ(device->Model, QStringLiteral("QM560 W/T"));
    EXPECT_TRUE(device->Wind);
    EXPECT_TRUE(device->Temp);

    // The row just added becomes the current matrix, and its recorder becomes the current device.
    const std::optional<MatrixRow> row = dm.CurrentMatrix();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->SerialNo, 4711);
    EXPECT_EQ(row->MeasNo, 1);
    EXPECT_EQ(row->FileName, QStringLiteral("12670001.VDT"));
    EXPECT_EQ(row->Begin, 46000.25);
    EXPECT_EQ(row->End, 46091.5);
    EXPECT_EQ(dm.CurrentDevice()->SerialNo, 4711);
}

TEST_F(StoreRows, KnownRecorderKeepsItsRowAndDescription) {
    dm.AddMeasurementToDatabase(recorder(1), period(1, 2));
    // The description is changed by hand, so that the test can see whether the second add rewrites
    // it.
    exec(QStringLiteral("UPDATE DEVICES SET \"DESC\" = 'Tower 17, phase L2' WHERE SERIALNO = 1"));
    // This setup has software version 39 and no wind, which by the cases further down would read
    // QM460; the row keeps the model text of its first setup.
    const AddedRow second = dm.AddMeasurementToDatabase(recorder(1, 39, false), period(3, 4));
    EXPECT_FALSE(second.RecorderAdded);
    EXPECT_EQ(second.FileName, QStringLiteral("00010002.VDT"));
    EXPECT_EQ(dm.FindDevice(1)->Desc, QStringLiteral("Tower 17, phase L2"));
    EXPECT_EQ(dm.FindDevice(1)->Model, QStringLiteral("QM560 W/T")); // from the first setup
    EXPECT_EQ(count(QStringLiteral("DEVICES")), 1);
}

TEST_F(StoreRows, MeasurementsAndTimeHistoriesShareOneNumberSeries) {
    dm.AddMeasurementToDatabase(recorder(300), period(1, 2));
    dm.AddMeasurementToDatabase(recorder(300), period(2, 3));
    TimeHistoryData history;
    history.DateTime = 45000.75;
    const AddedRow th = dm.AddTimeHistoryToDatabase(recorder(300), history);
    EXPECT_FALSE(th.RecorderAdded);
    // The time history takes number 3 after the two measurements; 300 is 0x012C, so its file is
    // 012C0003.THS.
    EXPECT_EQ(th.MeasNo, 3);
    EXPECT_EQ(th.FileName, QStringLiteral("012C0003.THS"));
    EXPECT_EQ(dm.CurrentTimeHist()->Date, 45000.75);

    QList<std::uint16_t> numbers;
    for (const MatrixRow& row : dm.Matrices(300))
        numbers << row.MeasNo;
    EXPECT_EQ(numbers, (QList<std::uint16_t>{2, 1})); // newest first, no number 3
    // The next measurement goes on after the time history's number, not after the last matrix row.
    const AddedRow next = dm.AddMeasurementToDatabase(recorder(300), period(4, 5));
    EXPECT_EQ(next.MeasNo, 4);
    EXPECT_EQ(dm.FindDevice(300)->LastMeas, 4);
}

TEST_F(StoreRows, TimeHistoryOfANewRecorderCreatesItsRow) {
    const AddedRow th = dm.AddTimeHistoryToDatabase(recorder(300), 45000.5);
    EXPECT_TRUE(th.RecorderAdded);
    EXPECT_EQ(th.FileName, QStringLiteral("012C0001.THS"));
    EXPECT_EQ(dm.FindDevice(300)->Desc, QStringLiteral("Recorder No. 300"));
    // A time history adds no MATRICES row, even for a recorder that is new.
    EXPECT_EQ(count(QStringLiteral("MATRICES")), 0);
}

TEST_F(StoreRows, ModelTextOfTheRecorderRow) {
    struct Case {
        std::uint16_t serial, sw;
        bool wind, tempr;
        const char* model;
    };
    // In these cases a software version below 40 gives QM460 and one of 40 or more gives QM560,
    // and the W/T suffix follows the wind flag alone: case 4 has temperature but no suffix.
    const Case cases[] = {
        {1, 39, true, true, "QM460 W/T"},
        {2, 40, false, false, "QM560"},
        {3, 42, true, false, "QM560 W/T"},
        {4, 12, false, true, "QM460"},
    };
    for (const Case& c : cases) {
        dm.AddMeasurementToDatabase(recorder(c.serial, c.sw, c.wind, c.tempr), period(1, 2));
        const std::optional<DeviceRow> device = dm.FindDevice(c.serial);
        ASSERT_TRUE(device);
        EXPECT_EQ(device->Model, QLatin1String(c.model)) << c.serial;
        EXPECT_EQ(device->Wind, c.wind);
        EXPECT_EQ(device->Temp, c.tempr);
    }
}

TEST_F(StoreRows, FailureInTheMiddleLeavesNoHalfAddedRows) {
    dm.AddMeasurementToDatabase(recorder(7), period(1, 2));
    // The last step (raising LASTMEAS) fails as a full disk would make it fail.
    exec(QStringLiteral("CREATE TEMP TRIGGER fail_update BEFORE UPDATE ON DEVICES "
                        "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
    // All three adds fail at the trigger, the new recorders 8 and 9 as well, since the trigger
    // fires only on UPDATE and these adds are still expected to throw.
    EXPECT_THROW(dm.AddMeasurementToDatabase(recorder(7), period(3, 4)), DatabaseError);
    EXPECT_THROW(dm.AddMeasurementToDatabase(recorder(8), period(3, 4)), DatabaseError);
    EXPECT_THROW(dm.AddTimeHistoryToDatabase(recorder(9), 5), DatabaseError);
    // No failed add leaves a matrix, time history or device row behind, and recorder 7's counter
    // stays at 1.
    EXPECT_EQ(count(QStringLiteral("MATRICES")), 1);
    EXPECT_EQ(count(QStringLiteral("TIMEHISTS")), 0);
    EXPECT_EQ(count(QStringLiteral("DEVICES")), 1);
    EXPECT_EQ(dm.FindDevice(7)->LastMeas, 1);

    exec(QStringLiteral("DROP TRIGGER fail_update"));
    // With the trigger gone, the failed attempts are seen to have used up no number: recorder 7
    // gets 2 and recorder 8 is still new.
    EXPECT_EQ(dm.AddMeasurementToDatabase(recorder(7), period(3, 4)).MeasNo, 2);
    EXPECT_TRUE(dm.AddMeasurementToDatabase(recorder(8), period(3, 4)).RecorderAdded);
}

TEST_F(StoreRows, NumberWhoseFileIsStillThereIsNotGivenOutAgain) {
    // A stray file of number 1 (tables restored from an older copy): it must not be
    // overwritten by the next measurement.
    QFile stray(dir.filePath(QStringLiteral("00050001.VDT")));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();
    const AddedRow added = dm.AddMeasurementToDatabase(recorder(5), period(1, 2));
    // Number 1 is passed over because its file exists, so the first measurement of recorder 5
    // takes 2.
    EXPECT_EQ(added.MeasNo, 2);
    EXPECT_EQ(added.FileName, QStringLiteral("00050002.VDT"));
    EXPECT_EQ(dm.FindDevice(5)->LastMeas, 2);
}

TEST_F(StoreRows, RecorderWithoutFreeNumbersIsRefused) {
    dm.AddMeasurementToDatabase(recorder(6), period(1, 2));
    // The last number of the series is still given out; only the one after it is not.
    exec(QStringLiteral("UPDATE DEVICES SET LASTMEAS = 65534 WHERE SERIALNO = 6"));
    const AddedRow last = dm.AddMeasurementToDatabase(recorder(6), period(1, 2));
    EXPECT_EQ(last.MeasNo, 65535);
    // 65535 is FFFF, the highest number that fits in the four hex digits of the name.
    EXPECT_EQ(last.FileName, QStringLiteral("0006FFFF.VDT"));
    EXPECT_EQ(dm.FindDevice(6)->LastMeas, 65535);
    // Past 65535, neither a measurement nor a time history gets a number, and both refusals add no
    // rows.
    EXPECT_THROW(dm.AddMeasurementToDatabase(recorder(6), period(1, 2)), DatabaseError);
    EXPECT_THROW(dm.AddTimeHistoryToDatabase(recorder(6), 5), DatabaseError);
    EXPECT_EQ(count(QStringLiteral("MATRICES")), 2);
    EXPECT_EQ(count(QStringLiteral("TIMEHISTS")), 0);
}

} // namespace
} // namespace talvero::test
