// The server is stopped while a measurement is being stored, or an archive copied: the store fails
// with a message that says the connection was lost and nothing was stored, and after the server is
// back nothing of that store is found, while what was stored before is still there. Runs alone (it
// stops the server every other test uses).

#include "StoreFixture.h"

#include "database/ArchiveCopy.h"

#include <QProcess>

namespace talvero::test {
namespace {

bool Control(const QString& ctl, const char* what) {
    return QProcess::execute(ctl, {QLatin1String(what)}) == 0;
}

TEST(ServerStop, StoreCutOffByAStoppedServerLeavesNothingHalfStored) {
    const std::optional<ServerAddress> server = TestServer();
    const QString ctl = qEnvironmentVariable("TALVERO_TEST_SERVER_CTL");
    if (!server || ctl.isEmpty()) {
        GTEST_SKIP() << NoServerNote << "; TALVERO_TEST_SERVER_CTL names the script that stops "
                     << "and starts it";
    }
    SettingTyp setup;
    setup.SerialNo = 12;
    setup.SWVersion = 42;
    setup.SetupCode = QStringLiteral("420301010112");
    setup.AmpliClasses[0] = 2;
    setup.FreqClasses[0] = 2;
    setup.WindClasses[0] = 1;
    setup.TemprClasses[0] = 1;

    for (const StorageStep at : {StorageStep::RowsChanged, StorageStep::FileWritten}) {
        SCOPED_TRACE(static_cast<int>(at));
        TDataModule1 dm;
        ASSERT_TRUE(dm.openServer(*server).ok());
        const AddedRow before = dm.StoreMeasurement(setup, MeasurementData{});
        bool stopped = false;
        dm.setStepHook([&](StorageStep s) {
            if (s == at) stopped = Control(ctl, "stop");
        });
        try {
            dm.StoreMeasurement(setup, MeasurementData{});
            ADD_FAILURE() << "a store on a stopped server succeeded";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("Nothing of this measurement was "
                                                           "stored: the connection to the archive "
                                                           "server ") +
                                            server->display() + QStringLiteral(" was lost")))
                << e.text().toStdString();
        }
        ASSERT_TRUE(stopped);
        ASSERT_TRUE(Control(ctl, "start"));

        TDataModule1 after;
        ASSERT_TRUE(after.openServer(*server).ok());
        EXPECT_EQ(after.FindDevice(12)->LastMeas, before.MeasNo);
        EXPECT_TRUE(after.FindMatrix(12, before.MeasNo));
        EXPECT_TRUE(after.DataFileExists(before.FileName));
        const std::uint16_t cut = before.MeasNo + 1;
        EXPECT_FALSE(after.FindMatrix(12, cut));
        EXPECT_FALSE(after.DataFileExists(MeasurementFileName(12, cut)));
        // The next store takes the number that was not given out.
        EXPECT_EQ(after.StoreMeasurement(setup, MeasurementData{}).MeasNo, cut);
    }
    TDataModule1 admin;
    ASSERT_TRUE(admin.openServer(*server).ok());
    RunSql(admin.database(), QStringLiteral("DROP SCHEMA %1 CASCADE").arg(Quoted(server->Schema)));
}

// The server stops while an archive is copied onto it: the copy says that the connection
// was lost, how many data files and rows it had copied (they stay), and that running it
// again completes it; the rerun does.
TEST(ServerStop, CopyCutOffByAStoppedServerSaysWhatItCopied) {
    const std::optional<ServerAddress> server = TestServer();
    const QString ctl = qEnvironmentVariable("TALVERO_TEST_SERVER_CTL");
    if (!server || ctl.isEmpty()) GTEST_SKIP() << NoServerNote;
    QTemporaryDir dir;
    TDataModule1 folder;
    ASSERT_TRUE(folder.open(dir.path()).ok());
    SettingTyp setup;
    setup.SWVersion = 42;
    for (const std::uint16_t serialNo : {21, 22, 23}) {
        setup.SerialNo = serialNo;
        folder.StoreMeasurement(setup, MeasurementData{});
    }

    TDataModule1 target;
    ASSERT_TRUE(target.openServer(*server).ok());
    bool stopped = false;
    try {
        // Stopped while the first table's rows wait for their commit.
        CopyArchive(folder, target, [&](const QString& line) {
            if (!stopped && line == QLatin1String("DEVICES: 3 of 3 rows"))
                stopped = Control(ctl, "stop");
        });
        ADD_FAILURE() << "a copy onto a stopped server succeeded";
    } catch (const ArchiveCopyStopped& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("The copy stopped: the connection to the "
                                                       "archive server ") +
                                        server->display() + QStringLiteral(" was lost")))
            << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("Copied before it stopped, and kept in ") +
                                      server->display() +
                                      QStringLiteral(": 3 of 3 data files and 0 rows")))
            << e.text().toStdString();
        EXPECT_TRUE(e.text().endsWith(QStringLiteral("Run the same command again to complete the "
                                                     "copy; nothing is doubled.")));
        EXPECT_EQ(e.done().FilesCopied, 3);
        EXPECT_EQ(e.done().RowsCopied, 0);
    }
    ASSERT_TRUE(stopped);
    ASSERT_TRUE(Control(ctl, "start"));

    TDataModule1 again;
    ASSERT_TRUE(again.openServer(*server).ok());
    const ArchiveCopyResult rerun = CopyArchive(folder, again);
    EXPECT_EQ(rerun.FilesPresent, 3);
    EXPECT_EQ(rerun.FilesCopied, 0);
    EXPECT_TRUE(rerun.Conflicts.isEmpty());
    EXPECT_EQ(CompareArchives(folder, again), QStringList());
    RunSql(again.database(), QStringLiteral("DROP SCHEMA %1 CASCADE").arg(Quoted(server->Schema)));
}

} // namespace
} // namespace talvero::test
