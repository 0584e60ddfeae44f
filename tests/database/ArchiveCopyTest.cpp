// Moving an archive to another store and back: identical tables and files, a second run
// changes nothing, and what differs in the target is reported, never written over.

#include "StoreFixture.h"

#include "data/MeasurementFile.h"
#include "database/ArchiveCopy.h"
#include "database/EvalTables.h"

namespace talvero::test {
namespace {

class ArchiveCopy : public StoreFixture {
protected:
    // An archive of the data folder: two recorders, measurements with an evaluation and
    // layers, a time history, a deleted measurement (a gap in the numbers), materials.
    void fill(TDataModule1& source) {
        source.StoreMeasurement(setupOf(1), measurement(10));
        const AddedRow evaluated = source.StoreMeasurement(setupOf(1), measurement(20));
        const AddedRow gone = source.StoreMeasurement(setupOf(1), measurement(30));
        source.DeleteMeasurement(1, gone.MeasNo);
        TimeHistoryData th;
        th.DateTime = 45000.25;
        th.Samples[3] = 9;
        source.StoreTimeHistory(setupOf(300), th);
        const qint64 evalNo = EvalNoOf(1, evaluated.MeasNo);
        EvalsRow row = FindOrAppendEvalsRow(source.database(), evalNo);
        row.Line = QStringLiteral("Line 7 — span 47/48");
        row.Remark = QStringLiteral("two lines\nof remarks");
        row.Stress = 55.5;
        WriteEvalsRow(source.database(), row);
        WriteLayers(source.database(), evalNo, {{26, 3.45, 1}, {7, 2.68, 2}});
        RunSql(
            source.database(),
            QStringLiteral("INSERT INTO \"MATERIAL\" (\"ID\", \"NAME\", \"E\") VALUES (?, ?, ?)"),
            {1, QStringLiteral("Aluminium"), 69000.0});
        RunSql(source.database(),
               QStringLiteral("UPDATE \"DEVICES\" SET \"COMMENTS\" = ? WHERE \"SERIALNO\" = 1"),
               {QStringLiteral("Tower 17, phase L2")});
    }
};

TEST_P(ArchiveCopy, ThereAndBackGivesTheSameArchiveAndASecondRunChangesNothing) {
    TDataModule1 folder;
    QTemporaryDir first;
    ASSERT_TRUE(folder.open(first.path()).ok());
    fill(folder);

    // Folder -> the store under test.
    const ArchiveCopyResult there = CopyArchive(folder, dm);
    EXPECT_TRUE(there.Conflicts.isEmpty()) << there.Conflicts.join(u'\n').toStdString();
    EXPECT_TRUE(there.Missing.isEmpty()) << there.Missing.join(u'\n').toStdString();
    EXPECT_EQ(there.FilesCopied, 3);
    EXPECT_TRUE(CompareArchives(folder, dm).isEmpty());

    // Once more: nothing doubled, nothing new.
    const ArchiveCopyResult again = CopyArchive(folder, dm);
    EXPECT_EQ(again.RowsCopied, 0);
    EXPECT_EQ(again.FilesCopied, 0);
    EXPECT_EQ(again.RowsPresent, there.RowsCopied);
    EXPECT_EQ(ReadLayers(dm.database(), EvalNoOf(1, 2)).size(), 2);

    // And back into a new folder: the same rows and the same files as at the start.
    TDataModule1 back;
    QTemporaryDir second;
    ASSERT_TRUE(back.open(second.path()).ok());
    const ArchiveCopyResult home = CopyArchive(dm, back);
    EXPECT_TRUE(home.Conflicts.isEmpty());
    EXPECT_TRUE(CompareArchives(folder, back).isEmpty());
    EXPECT_TRUE(CompareArchives(back, folder).isEmpty());

    // The copies go on as the original would: numbering and new layers.
    EXPECT_EQ(dm.StoreMeasurement(setupOf(1), measurement()).MeasNo, 4);
    WriteLayers(dm.database(), EvalNoOf(1, 1), {{6, 3.0, 1}});
    EXPECT_EQ(ReadLayers(dm.database(), EvalNoOf(1, 2)).size(), 2);
}

TEST_P(ArchiveCopy, WhatDiffersInTheTargetIsReportedAndKept) {
    TDataModule1 folder;
    QTemporaryDir first;
    ASSERT_TRUE(folder.open(first.path()).ok());
    folder.StoreMeasurement(setupOf(5), measurement(1));
    // The target already holds another measurement under the same number and file name.
    dm.StoreMeasurement(setupOf(5), measurement(2));
    RunSql(dm.database(), QStringLiteral("UPDATE \"MATRICES\" SET \"DESC\" = 'other'"));

    const ArchiveCopyResult result = CopyArchive(folder, dm);
    EXPECT_EQ(result.Conflicts.size(), 2) << result.Conflicts.join(u'\n').toStdString();
    EXPECT_EQ(dm.MeasurementFileBytes(MeasurementFileName(5, 1)),
              MeasurementFileContent(setupOf(5), measurement(2)));
    EXPECT_FALSE(CompareArchives(folder, dm).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Stores, ArchiveCopy,
                         ::testing::Values(StoreKind::Embedded, StoreKind::Server), StoreName);

} // namespace
} // namespace talvero::test
