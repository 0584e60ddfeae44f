// Moving an archive to another store and back: identical tables and files, a second run
// changes nothing, and what differs in the target is reported, never written over.

#include "StoreFixture.h"

#include "data/MeasurementFile.h"
#include "database/ArchiveCopy.h"
#include "database/EvalTables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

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

// A second copy into the same target writes the rows between the first one's look at the
// target and its inserts: the first finds them equal to its own and goes on.
TEST_P(ArchiveCopy, ARowAnotherCopyHasJustWrittenIsNoError) {
    TDataModule1 folder;
    QTemporaryDir first;
    ASSERT_TRUE(folder.open(first.path()).ok());
    fill(folder);
    TDataModule1 second;
    ASSERT_TRUE(store.openAgain(second).ok());
    ArchiveCopyResult other;
    bool overtaken = false;
    const ArchiveCopyResult result = CopyArchive(folder, dm, [&](const QString& line) {
        if (!overtaken && line.startsWith(QStringLiteral("MATRICES: ")) &&
            line.endsWith(QStringLiteral("rows to copy"))) {
            overtaken = true;
            other = CopyArchive(folder, second);
        }
    });
    ASSERT_TRUE(overtaken);
    EXPECT_TRUE(result.Conflicts.isEmpty()) << result.Conflicts.join(u'\n').toStdString();
    // Both looked at every row; each is in the target once.
    EXPECT_EQ(result.RowsCopied + result.RowsPresent, other.RowsCopied + other.RowsPresent);
    EXPECT_GT(other.RowsCopied, 0);
    EXPECT_TRUE(CompareArchives(folder, dm).isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM \"MATRICES\"")).toInt(), 2);
}

// Rows whose FILENAME would lead a reader out of the data folder, to a table file or to a
// file of the other kind are refused one printable line each; the others go across.
TEST_P(ArchiveCopy, RowsWithHostileFileNamesAreRefusedOneLineEach) {
    TDataModule1 folder;
    QTemporaryDir first;
    ASSERT_TRUE(folder.open(first.path()).ok());
    const AddedRow good = folder.StoreMeasurement(setupOf(8), measurement(1));
    const QString hostile[] = {
        QStringLiteral("../x.VDT"),     QStringLiteral("/etc/x.VDT"),  QStringLiteral("..\\x.VDT"),
        QStringLiteral("C:x.VDT"),      QStringLiteral("devices.ff2"), QStringLiteral("a\nb.VDT"),
        QStringLiteral("00080009.THS"),
    };
    std::uint16_t measNo = 10;
    for (const QString& name : hostile) {
        RunSql(folder.database(),
               QStringLiteral("INSERT INTO \"MATRICES\" (\"SERIALNO\", \"MEASNO\", "
                              "\"FILENAME\") VALUES (8, ?, ?)"),
               {measNo++, name});
    }
    RunSql(folder.database(),
           QStringLiteral("INSERT INTO \"TIMEHISTS\" (\"SERIALNO\", \"MEASNO\", \"FILENAME\") "
                          "VALUES (8, 30, ?)"),
           {good.FileName});

    const ArchiveCopyResult result = CopyArchive(folder, dm);
    ASSERT_EQ(result.Refused.size(), qsizetype(std::size(hostile)) + 1)
        << result.Refused.join(u'\n').toStdString();
    for (const QString& line : result.Refused) {
        EXPECT_FALSE(line.contains(u'\n')) << line.toStdString();
        EXPECT_TRUE(line.contains(QStringLiteral("SERIALNO=8"))) << line.toStdString();
    }
    EXPECT_TRUE(result.Refused.join(u' ').contains(QStringLiteral("a\\x0ab.VDT")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM \"MATRICES\"")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM \"TIMEHISTS\"")).toInt(), 0);
    EXPECT_TRUE(dm.FindMatrix(8, good.MeasNo));
    EXPECT_TRUE(result.Conflicts.isEmpty());
    EXPECT_TRUE(CompareArchives(folder, dm).isEmpty());
}

// The target holds the recorder's row already, with another last number: copied once,
// then measurements stored on one side only. A target ahead of the source (it went on
// storing) keeps its number; one that lags behind has it raised, so that the next
// measurement it stores gets a number of its own, and the raised row counts as written.
TEST_P(ArchiveCopy, ARecorderRowWithAnotherLastNumberIsRaisedNeverLowered) {
    const struct {
        const char* name;
        int storedInSource; // after the first copy
        int storedInTarget;
        std::uint16_t lastMeas; // the target's afterwards
        qint64 rowsRaised;      // recorder rows written without a new row
    } cases[] = {
        {"the target ahead", 0, 1, 3, 0},
        {"the target behind", 2, 0, 4, 1},
    };
    std::uint16_t serialNo = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++serialNo;
        TDataModule1 folder;
        QTemporaryDir dir;
        ASSERT_TRUE(folder.open(dir.path()).ok());
        for (std::uint32_t count : {1u, 2u})
            folder.StoreMeasurement(setupOf(serialNo), measurement(count));
        CopyArchive(folder, dm);
        for (int i = 0; i < c.storedInSource; ++i)
            folder.StoreMeasurement(setupOf(serialNo), measurement(10u + i));
        for (int i = 0; i < c.storedInTarget; ++i)
            dm.StoreMeasurement(setupOf(serialNo), measurement(20u + i));
        const auto rowsOf = [&](const TDataModule1& store) {
            qint64 rows = 0;
            for (const TableDef& def : store.tables()) {
                QSqlQuery q =
                    RunSql(store.database(),
                           QStringLiteral("SELECT count(*) FROM %1").arg(Quoted(def.Table)));
                rows += q.next() ? q.value(0).toLongLong() : 0;
            }
            return rows;
        };
        const qint64 before = rowsOf(dm);

        const ArchiveCopyResult result = CopyArchive(folder, dm);
        EXPECT_TRUE(result.Conflicts.isEmpty()) << result.Conflicts.join(u'\n').toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT \"LASTMEAS\" FROM \"DEVICES\" WHERE "
                                        "\"SERIALNO\" = ?"),
                         {serialNo})
                      .toInt(),
                  c.lastMeas);
        EXPECT_EQ(result.RowsCopied, rowsOf(dm) - before + c.rowsRaised);
        EXPECT_EQ(result.RowsCopied + result.RowsPresent, rowsOf(folder));
        EXPECT_TRUE(CompareArchives(folder, dm).isEmpty());

        // The next measurement stored in the target follows every copied one.
        const AddedRow next = dm.StoreMeasurement(setupOf(serialNo), measurement(30));
        EXPECT_EQ(next.MeasNo, c.lastMeas + 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT \"LASTMEAS\" FROM \"DEVICES\" WHERE "
                                        "\"SERIALNO\" = ?"),
                         {serialNo})
                      .toInt(),
                  c.lastMeas + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, ArchiveCopy,
                         ::testing::Values(StoreKind::Embedded, StoreKind::Server), StoreName);

// The source of a copy is only read: a schema, table file or table that is not there is
// named, and nothing is created for it.
TEST(ArchiveSource, AMissingSchemaOrTableIsNamedAndNothingIsCreated) {
    QTemporaryDir empty;
    TDataModule1 dm;
    OpenStatus status = dm.open(empty.path(), AllTables(), OpenMode::ExistingOnly);
    EXPECT_FALSE(status.ok());
    EXPECT_TRUE(status.message().contains(QStringLiteral("has no table file devices.ff2")))
        << status.message().toStdString();
    EXPECT_EQ(QDir(empty.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    QTemporaryDir partial;
    ASSERT_TRUE(dm.open(partial.path()).ok());
    dm.close();
    ASSERT_TRUE(QFile::remove(QDir(partial.path()).filePath(QStringLiteral("layers.ff2"))));
    status = dm.open(partial.path(), AllTables(), OpenMode::ExistingOnly);
    EXPECT_TRUE(status.message().contains(QStringLiteral("has no table file layers.ff2")))
        << status.message().toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(partial.path()).filePath(QStringLiteral("layers.ff2"))));

    const std::optional<ServerAddress> server = TestServer();
    if (!server) GTEST_SKIP() << NoServerNote;
    TDataModule1 admin;
    ASSERT_TRUE(admin.openServer(*server).ok());
    const auto schemaExists = [&](const QString& schema) {
        return RunSql(admin.database(),
                      QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"), {schema})
            .next();
    };
    ServerAddress nosuch = *server;
    nosuch.Schema = server->Schema + QStringLiteral("_nosuch");
    status = dm.openServer(nosuch, AllTables(), {}, OpenMode::ExistingOnly);
    EXPECT_EQ(status.message(), QStringLiteral("The archive server %1 has no schema \"%2\".")
                                    .arg(server->display(), nosuch.Schema));
    EXPECT_FALSE(schemaExists(nosuch.Schema));

    RunSql(admin.database(), QStringLiteral("DROP TABLE \"LAYERS\""));
    status = dm.openServer(*server, AllTables(), {}, OpenMode::ExistingOnly);
    EXPECT_TRUE(status.message().contains(QStringLiteral("has no table LAYERS")))
        << status.message().toStdString();
    QSqlQuery layers = RunSql(admin.database(), QStringLiteral("SELECT to_regclass(?) IS NOT NULL"),
                              {Quoted(server->Schema) + QStringLiteral(".\"LAYERS\"")});
    ASSERT_TRUE(layers.next());
    EXPECT_FALSE(layers.value(0).toBool()); // not created again
    // A whole schema opens for reading, and refuses to be written.
    admin.close();
    ASSERT_TRUE(admin.openServer(*server).ok());
    ASSERT_TRUE(dm.openServer(*server, AllTables(), {}, OpenMode::ExistingOnly).ok());
    EXPECT_THROW(dm.StoreMeasurement(SettingTyp{}, MeasurementData{}), DatabaseError);
    dm.close();
    RunSql(admin.database(), QStringLiteral("DROP SCHEMA %1 CASCADE").arg(Quoted(server->Schema)));
}

} // namespace
} // namespace talvero::test
