// What the program says at start-up about its data folder: the data file a store killed
// between file and rows left behind, offered to be brought in under its own number; a
// folder that cannot be written, warned of before a measurement is lost to it.

#include "ChildProcess.h"
#include "CommandFixture.h"
#include "DiskFaults.h"

#include <QDir>
#include <QFileInfo>

namespace talvero::test {
namespace {

class DataFolderStart : public CommandFixture {
protected:
    // The window is destroyed before the data module closes, then rebuilt on the same ui, so
    // queued confirmations answer the start-up question. Unlike SetUp, messages are not cleared,
    // so the test sees what start-up says.
    void restart() {
        main.reset();
        data.close();
        main = std::make_unique<TfrmMain>(options(), ui, &data);
        main->show();
        ASSERT_FALSE(main->StartFailed());
    }
    // The folder is named as the messages name it: absolute path, native separators.
    QString folder() const { return QDir::toNativeSeparators(QDir(dataDir()).absolutePath()); }
};

TEST_F(DataFolderStart, AFileLeftByAKilledStoreIsNamedAndBroughtInUnderItsOwnNumber) {
    const QString source = scratch("m.vdt");
    WriteMeasurementFile(source, 5);
    // The hook kills the child process right after the data file is written and before any row is
    // added, so the parent is left with a file that no row names; "not killed" comes back only if
    // the hook never fired.
    RunInChild([&] {
        data.setStepHook([](StorageStep s) {
            if (s == StorageStep::FileWritten) CrashHere();
        });
        ui.fileNames.push_back(source);
        main->Trigger(CommandId::Import);
        return QStringLiteral("not killed");
    });
    // Recorder 5, measurement 1 gives the file name 00050001.VDT.
    const QString left = dataDir() + QStringLiteral("00050001.VDT");
    ASSERT_TRUE(QFileInfo::exists(left));

    // No: nothing changes, the file stays.
    ui.confirmations = {false};
    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_EQ(ui.questions.size(), 1);
    EXPECT_TRUE(ui.questions[0].startsWith(QStringLiteral("The data folder ") + folder() +
                                           QStringLiteral(" holds 1 data file that no row of the "
                                                          "tables names")))
        << ui.questions[0].toStdString();
    EXPECT_TRUE(ui.questions[0].contains(QStringLiteral("\n00050001.VDT\n")));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(data.FindDevice(5));
    EXPECT_TRUE(QFileInfo::exists(left));

    // Yes: the measurement is back under recorder 5, number 1, as it was read.
    ui.questions.clear();
    ui.confirmations = {true};
    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_EQ(ui.questions.size(), 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Brought into the tables: 1 of 1 data file."));
    const std::optional<MatrixRow> row = data.FindMatrix(5, 1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->FileName, QStringLiteral("00050001.VDT"));
    EXPECT_EQ(ReadAll(left), ReadAll(source));
    // LastMeas is 1, so the recorder's next measurement gets number 2.
    EXPECT_EQ(data.FindDevice(5)->LastMeas, 1);

    // The next start has nothing to ask.
    ui.questions.clear();
    ui.messages.clear();
    // The file now has its rows, so a third start finds nothing to offer.
    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_TRUE(ui.questions.isEmpty());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DataFolderStart, AFolderThatCannotBeWrittenIsWarnedOfAndNamedByAnImport) {
    const QString source = scratch("m.vdt");
    WriteMeasurementFile(source, 6);
    // The parent's window and database are closed before the child mounts the folder read-only and
    // builds its own.
    main.reset();
    data.close();
    const ChildOutcome outcome = RunInChild([&] {
        if (!MountReadOnly(dataDir())) return NoMountRights;
        ui.messages.clear();
        main = std::make_unique<TfrmMain>(options(), ui, &data);
        main->show();
        ui.fileNames.push_back(source);
        main->Trigger(CommandId::Import);
        QStringList told;
        // Only text comes back from the child, so each message is packed as kind:text and joined
        // with '|'.
        for (const auto& m : ui.messages)
            told << QString::number(int(m.kind)) + u':' + m.text;
        return told.join(u'|');
    });
    if (outcome.Text == NoMountRights) GTEST_SKIP() << "needs the right to mount";
    const QStringList told = outcome.Text.split(u'|');
    ASSERT_EQ(told.size(), 2) << outcome.Text.toStdString();
    EXPECT_EQ(told[0], QString::number(int(MessageKind::Warning)) +
                           QStringLiteral(":The data folder ") + folder() +
                           QStringLiteral(" cannot be written (Read-only file system).\nStored "
                                          "measurements and time histories can be opened, but "
                                          "nothing new can be stored. Make the data folder and "
                                          "its files writable for your user, then start the "
                                          "program again."));
    EXPECT_TRUE(told[1].startsWith(QString::number(int(MessageKind::Error)) +
                                   QStringLiteral(":Nothing of this measurement was stored: the "
                                                  "data folder ") +
                                   folder() + QStringLiteral(" cannot be written (")))
        << told[1].toStdString();
    // After the child ends, the parent reopens the folder to check that nothing of recorder 6 was
    // stored.
    ASSERT_TRUE(data.open(dataDir()).ok());
    EXPECT_FALSE(data.FindDevice(6));
}

} // namespace
} // namespace talvero::test
