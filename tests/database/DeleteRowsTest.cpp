/*
 * Checks what deleting rows takes with it: a measurement goes with its file, evaluation and
 * layers, and a recorder row goes only when it has no measurements, leaving its time histories. A
 * number whose row or file survives is not handed out again. AddMeasurementToDatabase and
 * AddTimeHistoryToDatabase add rows only, so the tests make the data files themselves at
 * dm.FilePath.
 */
#include "DatabaseFixture.h"
#include "database/EvalTables.h"

#include <QFile>
#include <QFileInfo>

namespace talvero::test {
namespace {

class DeleteRows : public DatabaseFixture {
protected:
    // Writes a short file under the row's name; the QFile closes when it leaves scope.
    AddedRow storeWithFile(std::uint16_t serial) {
        const AddedRow added = dm.AddMeasurementToDatabase(recorder(serial), period(1, 2));
        QFile file(dm.FilePath(added.FileName));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("QM560 560\r\n");
        return added;
    }
    // Adds an evaluation row, keyed by serial and number, with the given count of layers.
    void addEvaluation(std::uint16_t serial, std::uint16_t measNo, int layers) {
        const qint64 evalNo = EvalNoOf(serial, measNo);
        FindOrAppendEvalsRow(dm.database(), evalNo);
        WriteLayers(dm.database(), evalNo, QList<LayerRow>(layers, LayerRow{6, 3.0, 1}));
    }
};

TEST_F(DeleteRows, MeasurementGoesWithFileEvaluationAndLayers) {
    const AddedRow first = storeWithFile(1);
    const AddedRow second = storeWithFile(1);
    addEvaluation(1, first.MeasNo, 2);
    addEvaluation(1, second.MeasNo, 3);

    dm.DeleteMeasurement(1, second.MeasNo);
    EXPECT_FALSE(QFileInfo::exists(dm.FilePath(second.FileName)));
    EXPECT_TRUE(QFileInfo::exists(dm.FilePath(first.FileName)));
    EXPECT_FALSE(dm.FindMatrix(1, second.MeasNo));
    EXPECT_FALSE(ReadEvalsRow(dm.database(), EvalNoOf(1, second.MeasNo)));
    // Measurement 1 keeps its evaluation and its two layers, so the counts over the whole tables
    // are 2 and 1.
    EXPECT_EQ(ReadLayers(dm.database(), EvalNoOf(1, first.MeasNo)).size(), 2);
    EXPECT_EQ(count(QStringLiteral("LAYERS")), 2);
    EXPECT_EQ(count(QStringLiteral("EVALS")), 1);
}

TEST_F(DeleteRows, DeletingTheNewestDoesNotLowerTheNumber) {
    storeWithFile(2);
    const AddedRow newest = storeWithFile(2);
    dm.DeleteMeasurement(2, newest.MeasNo);
    EXPECT_EQ(dm.FindDevice(2)->LastMeas, 2);
    // LastMeas stays at 2, so the next number is 3 even though 2 is free again.
    EXPECT_EQ(dm.AddMeasurementToDatabase(recorder(2), period(1, 2)).MeasNo, 3);
}

// There is no file and no evaluation, and the delete still succeeds.
TEST_F(DeleteRows, MeasurementWithoutFileOrEvaluation) {
    const AddedRow added = dm.AddMeasurementToDatabase(recorder(3), period(1, 2));
    dm.DeleteMeasurement(3, added.MeasNo);
    EXPECT_EQ(count(QStringLiteral("MATRICES")), 0);
}

TEST_F(DeleteRows, RecorderRowGoesAloneAndItsTimeHistoriesStay) {
    const AddedRow th = dm.AddTimeHistoryToDatabase(recorder(300), 45000);
    // The temporary QFile creates an empty file and closes at once.
    QFile(dm.FilePath(th.FileName)).open(QIODevice::WriteOnly);
    dm.DeleteRecorder(300);
    EXPECT_FALSE(dm.FindDevice(300));
    EXPECT_TRUE(dm.FindTimeHist(300, th.MeasNo));
    EXPECT_TRUE(QFileInfo::exists(dm.FilePath(th.FileName)));

    // The recorder comes back with LASTMEAS 0: the number its time history holds is not
    // given out again.
    const AddedRow again = dm.AddMeasurementToDatabase(recorder(300), period(1, 2));
    EXPECT_TRUE(again.RecorderAdded);
    // Number 1 is held by the surviving time history, so the new measurement gets 2.
    EXPECT_EQ(again.MeasNo, 2);
}

TEST_F(DeleteRows, RecorderWithMeasurementsIsKept) {
    storeWithFile(4);
    // Recorder 4 still has a measurement row, so the delete throws and the row stays.
    EXPECT_THROW(dm.DeleteRecorder(4), DatabaseError);
    EXPECT_TRUE(dm.FindDevice(4));
}

TEST_F(DeleteRows, TimeHistoryGoesWithItsFile) {
    const AddedRow th = dm.AddTimeHistoryToDatabase(recorder(5), 45000);
    QFile(dm.FilePath(th.FileName)).open(QIODevice::WriteOnly);
    dm.DeleteTimeHistory(5, th.MeasNo);
    EXPECT_FALSE(dm.FindTimeHist(5, th.MeasNo));
    EXPECT_FALSE(QFileInfo::exists(dm.FilePath(th.FileName)));
    // The device row is left in place.
    EXPECT_TRUE(dm.FindDevice(5));
}

TEST_F(DeleteRows, FileThatCannotBeRemovedIsLeftWithoutRowsAndNoted) {
    const AddedRow added = dm.AddMeasurementToDatabase(recorder(10), period(1, 2));
    addEvaluation(10, added.MeasNo, 1);
    // A folder of the file's name cannot be removed as a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(added.FileName));
    // Rows, evaluation and layers still go; the note names the file that stayed.
    const QString note = dm.DeleteMeasurement(10, added.MeasNo);
    EXPECT_TRUE(note.contains(added.FileName)) << note.toStdString();
    EXPECT_FALSE(dm.FindMatrix(10, added.MeasNo));
    EXPECT_EQ(count(QStringLiteral("LAYERS")), 0);
    EXPECT_EQ(count(QStringLiteral("EVALS")), 0);
    // A number whose file is still there is not given out again.
    EXPECT_NE(dm.AddMeasurementToDatabase(recorder(10), period(1, 2)).MeasNo, added.MeasNo);
}

} // namespace
} // namespace talvero::test
