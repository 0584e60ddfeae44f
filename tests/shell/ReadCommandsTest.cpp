#include "RecorderShellFixture.h"

#include "data/DateTimeText.h"
#include "data/MeasurementFile.h"
#include "graphics/Child2DGraphs.h"
#include "graphics/GraphPage.h" // Child2DGraphs.h hands out a QPointer to it
#include "link/DumpFile.h"
#include "link/SerialTransport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QSettings>
#include <QToolButton>

namespace talvero::test {
namespace {

using ReadCommands = RecorderShellTest;

void ExpectRecordedPart(const MeasurementData& a, const MeasurementData& b) {
    EXPECT_EQ(a.PV, b.PV);
    EXPECT_EQ(a.RF, b.RF);
    EXPECT_EQ(a.MeasCount, b.MeasCount);
    // The file keeps dates to the second.
    EXPECT_NEAR(a.FirstMeas, b.FirstMeas, 1e-6);
    EXPECT_NEAR(a.LastMeas, b.LastMeas, 1e-6);
}

const MeasurementDocument& WindowDocument(TfrmMain& main, int index) {
    return qobject_cast<TfrmChild2DGraphs*>(main.Children()[index]->widget())->Document();
}

QByteArray Content(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(ReadCommands, FirstReadAddsTheRecorderSecondReadOnlyAsksForTheMeasurement) {
    describeWithOk(2);
    main->Trigger(CommandId::Read);
    EXPECT_TRUE(ui.allUsed());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Recorder No. 1 was added to the database"));
    EXPECT_EQ(ui.dialogTitles, (QStringList{RecorderDescription, MeasurementDescription}));
    ASSERT_EQ(storedFiles(), QStringList{QStringLiteral("00010001.VDT")});
    SettingTyp setup;
    MeasurementData stored;
    LoadMeasurementFile(dataDir() + QStringLiteral("00010001.VDT"), setup, stored);
    ExpectRecordedPart(stored, simulator.state().Data);
    EXPECT_EQ(setup.FreqClasses.Count(), 20);
    ASSERT_EQ(main->Children().size(), 1);
    EXPECT_EQ(data.Matrices(1).size(), 1);
    // The link starts from empty records; the start switch still decides the filter.
    EXPECT_TRUE(WindowDocument(*main, 0).DiscardImplausible());
    EXPECT_FALSE(sent(QStringLiteral("F"))); // reading never clears the recorder
    // Once stored, the status line names the file and the folder it went to.
    ASSERT_EQ(ui.notices.size(), 1u);
    EXPECT_EQ(ui.notices[0].shown(),
              QStringLiteral("Measurement no. 1 of recorder no. 1 stored as 00010001.VDT in ") +
                  QDir::toNativeSeparators(data.dataDir()));
    EXPECT_EQ(ui.notices[0].path, data.dataDir());

    // The toolbar button reads the same way; the recorder is known by now.
    ui.messages.clear();
    ui.dialogTitles.clear();
    describeWithOk(1);
    ToolButtonWithHint(*main, QStringLiteral("Read data from recorder"))->click();
    EXPECT_TRUE(ui.allUsed());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.dialogTitles, QStringList{MeasurementDescription});
    EXPECT_EQ(storedFiles(),
              (QStringList{QStringLiteral("00010001.VDT"), QStringLiteral("00010002.VDT")}));
    EXPECT_EQ(main->Children().size(), 2);
    ASSERT_EQ(ui.notices.size(), 2u);
    EXPECT_TRUE(ui.notices[1].text.startsWith(
        QStringLiteral("Measurement no. 2 of recorder no. 1 stored as 00010002.VDT")));
}

// The status line says which port and device are in use and whether the recorder answered
// last time; the progress dialog of the read names the step and the time left.
TEST_F(ReadCommands, TheStatusLineAndTheProgressSayWhatTheLinkDid) {
    EXPECT_EQ(main->LinkStateShown(), QStringLiteral("COM 1 (in-process recorder)"));
    main->Link().SetPcClock([] { return ToDateTime(QDate(2026, 12, 15), QTime(10, 42)); });
    QString detail;
    whenProgressReaches(40, [&](TProgressDlg& progress) { detail = progress.Detail(); });
    describeWithOk(2);
    main->Trigger(CommandId::Read);
    ASSERT_EQ(main->Children().size(), 1);
    EXPECT_EQ(main->LinkStateShown(),
              QStringLiteral("COM 1 (in-process recorder): recorder 1 answered 10:42"));
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^Receiving .+\\.\\.\\.\\nabout \\d+ (s|min) left$"))
            .match(detail)
            .hasMatch())
        << detail.toStdString();

    main->Link().SetPcClock([] { return ToDateTime(QDate(2026, 12, 15), QTime(11, 5)); });
    simulator.restart(Silent());
    main->Trigger(CommandId::Read);
    EXPECT_EQ(main->LinkStateShown(),
              QStringLiteral("COM 1 (in-process recorder): no answer 11:05"));
}

// A block damaged once on the way is asked for again: the read is stored whole, and the
// progress dialog says that a request had to be repeated.
TEST_F(ReadCommands, ADamagedBlockIsAskedAgainAndTheProgressSaysSo) {
    SimulatorFaults once;
    once.BadCrcBlock = 5; // "xp3"
    simulator.restart(once);
    QString detail;
    whenProgressReaches(40, [&](TProgressDlg& progress) { detail = progress.Detail(); });
    describeWithOk(2);
    main->Trigger(CommandId::Read);
    EXPECT_TRUE(ui.allUsed());
    ASSERT_EQ(storedFiles(), QStringList{QStringLiteral("00010001.VDT")});
    SettingTyp setup;
    MeasurementData stored;
    LoadMeasurementFile(dataDir() + QStringLiteral("00010001.VDT"), setup, stored);
    ExpectRecordedPart(stored, simulator.state().Data);
    EXPECT_TRUE(detail.endsWith(
        QStringLiteral("\"xp3\" asked again (try 2 of 3): The block of \"xp3\" has a wrong CRC.")))
        << detail.toStdString();
}

TEST_F(ReadCommands, AFailedReadShowsItsMessageOnceAndStoresNothing) {
    struct Case {
        const char* name;
        SimulatorFaults faults;
        MessageKind kind;
        QString text;
    };
    SimulatorFaults badCrc, dropped, garbled, rejected, silent = Silent();
    badCrc.BadCrcBlock = 5;
    badCrc.FaultsRepeat = true;
    dropped.DropAfter = 12;
    garbled.GarbledText = 3; // the amplitude classes, each time they are asked
    garbled.FaultsRepeat = true;
    rejected.Rejected = {QStringLiteral("xs")};
    const Case cases[] = {
        {"wrong CRC", badCrc, MessageKind::Error, QStringLiteral("Incorrect data transfer")},
        {"garbled class limits", garbled, MessageKind::Error, QStringLiteral("Incorrect data")},
        // The recorder answered: no word of cables.
        {"statistics rejected", rejected, MessageKind::Error,
         QStringLiteral("Uuups, unknown command")},
        {"no answer", silent, MessageKind::Error, TimeoutText},
        {"line dropped", dropped, MessageKind::Error, TimeoutText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        simulator.restart(c.faults);
        simulator.clearRequests();
        main->Trigger(CommandId::Read);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].kind, c.kind);
        EXPECT_EQ(ui.messages[0].text, c.text);
        EXPECT_TRUE(ui.dialogTitles.isEmpty());
        EXPECT_TRUE(storedFiles().isEmpty());
        EXPECT_TRUE(ui.notices.empty()); // nothing said to be stored
        EXPECT_TRUE(data.Matrices(1).isEmpty());
        EXPECT_TRUE(main->Children().isEmpty());
    }

    // A line that dropped is opened again by the next command, which then reads.
    simulator.restart();
    ui.messages.clear();
    describeWithOk(2);
    main->Trigger(CommandId::Read);
    EXPECT_TRUE(ui.allUsed());
    EXPECT_EQ(storedFiles(), QStringList{QStringLiteral("00010001.VDT")});
}

TEST_F(ReadCommands, CancelEndsReadAndDumpWithFunctionAbortedAndKeepsNothing) {
    const QString dump = root.filePath(QStringLiteral("cancelled.VDP"));
    const struct {
        const char* name;
        CommandId item;
    } cases[] = {{"read", CommandId::Read}, {"dump", CommandId::ReadDump}};
    const std::uint32_t held = simulator.state().Data.MeasCount;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        if (c.item == CommandId::ReadDump) ui.fileNames.push_back(dump);
        whenProgressReaches(10, [](TProgressDlg& progress) { progress.CancelButton->click(); });
        main->Trigger(c.item);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].kind, MessageKind::Warning);
        EXPECT_EQ(ui.messages[0].text, QStringLiteral("Function aborted"));
        EXPECT_TRUE(storedFiles().isEmpty());
        EXPECT_TRUE(main->Children().isEmpty());
        EXPECT_FALSE(QFile::exists(dump));
    }
    EXPECT_EQ(simulator.state().Data.MeasCount, held); // the recorder keeps its data
}

// Cancel ends the wait for a recorder that went silent at once, not after the block's
// time-out.
TEST_F(ReadCommands, CancelEndsTheWaitForASilentRecorder) {
    main->Link().SetTiming({2.0, 5000}); // a block may take 10 s
    SimulatorFaults silent;
    silent.SilentAfter = 1; // the probe is answered, the statistics request is not
    simulator.restart(silent);
    whenProgressReaches(0, [](TProgressDlg& progress) { progress.CancelButton->click(); });
    main->Trigger(CommandId::Read);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Function aborted"));
    EXPECT_TRUE(storedFiles().isEmpty());
    EXPECT_EQ(simulator.requests(), (QStringList{QString(), QStringLiteral("xs")}));
}

// A dump whose replies would not import is not reported dumped: the box says what is
// wrong and where what the recorder sent was kept.
TEST_F(ReadCommands, ADumpThatWouldNotImportSaysSoAndIsKeptAsUnreadable) {
    const QString dump = root.filePath(QStringLiteral("month13.VDP"));
    SimulatorFaults month13;
    month13.InvalidDates = true;
    simulator.restart(month13);
    ui.fileNames.push_back(dump);
    main->Trigger(CommandId::ReadDump);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("Incorrect data\n\n")))
        << ui.messages[0].text.toStdString();
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("kept in ") + UnreadableDumpPath(dump)))
        << ui.messages[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(dump));
    EXPECT_TRUE(QFile::exists(UnreadableDumpPath(dump)));
}

TEST_F(ReadCommands, ADumpImportedAgainIsTheMeasurementALiveReadGives) {
    const QString dump = root.filePath(QStringLiteral("recorder1"));
    // A name typed without an extension gets the dump's own from the dialog, before the
    // dialog asks whether an existing file is to be replaced.
    ui.fileNames.push_back(dump + QStringLiteral(".VDP"));
    main->Trigger(CommandId::ReadDump);
    ASSERT_EQ(ui.saveDialogs.size(), 1u);
    EXPECT_EQ(ui.saveDialogs[0].defaultSuffix, QStringLiteral("VDP"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Recorder data was dumped to file: ") +
                                       QDir::toNativeSeparators(dump + QStringLiteral(".VDP")));
    EXPECT_TRUE(storedFiles().isEmpty()); // a dump goes into no table
    EXPECT_TRUE(data.Matrices(1).isEmpty());

    simulator.restart(Silent()); // an import needs no recorder
    ui.messages.clear();
    ui.fileNames.push_back(dump + QStringLiteral(".VDP"));
    describeWithOk(2);
    main->Trigger(CommandId::ImportDump);
    EXPECT_TRUE(ui.allUsed());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Recorder No. 1 was added to the database"));
    ASSERT_EQ(main->Children().size(), 1);
    EXPECT_TRUE(WindowDocument(*main, 0).DiscardImplausible());

    simulator.restart();
    ui.messages.clear();
    describeWithOk(1);
    main->Trigger(CommandId::Read);
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(storedFiles().size(), 2);
    EXPECT_EQ(Content(dataDir() + QStringLiteral("00010001.VDT")),
              Content(dataDir() + QStringLiteral("00010002.VDT")));
    EXPECT_EQ(main->Children().size(), 2);
}

TEST_F(ReadCommands, RecorderCommandsAreDisabledWhileAnExchangeRuns) {
    QList<QObject*> commands = {
        main->Action(CommandId::Read),
        main->Action(CommandId::Clear),
        main->Action(CommandId::DisplayInfo),
        main->Action(CommandId::SingleMeasurement),
        main->Action(CommandId::RecorderParameters),
        main->Action(CommandId::RecorderDateTime),
        main->Action(CommandId::ResetRecorder),
        ToolButtonWithHint(*main, QStringLiteral("Setup recorder parameters")),
        ToolButtonWithHint(*main, QStringLiteral("Read data from recorder"))};
    auto enabled = [](QObject* o) {
        if (auto* a = qobject_cast<QAction*>(o)) return a->isEnabled();
        return qobject_cast<QWidget*>(o)->isEnabled();
    };
    QList<bool> during;
    whenProgressReaches(30, [&](TProgressDlg&) {
        for (QObject* o : commands)
            during << enabled(o);
        // A second read started now is refused; the first one goes on.
        main->Trigger(CommandId::Read);
        ToolButtonWithHint(*main, QStringLiteral("Read data from recorder"))->click();
    });
    describeWithOk(2);
    main->Trigger(CommandId::Read);
    EXPECT_EQ(during, QList<bool>(commands.size(), false));
    for (QObject* o : commands)
        EXPECT_TRUE(enabled(o));
    EXPECT_EQ(storedFiles(), QStringList{QStringLiteral("00010001.VDT")});
}

using RecorderPort = ShellFixture;

TEST_F(RecorderPort, APortThatCannotBeOpenedIsReportedAndStartUpGoesOn) {
    ASSERT_TRUE(QDir().mkpath(dataDir()));
    TDataModule1 data;
    StartOptions o = options();
    const QString missing = root.filePath(QStringLiteral("no-such-tty"));
    o.RecorderLine = [missing] { return std::make_unique<SerialTransport>(missing); };
    {
        TfrmMain main(o, ui, &data);
        main.show();
        EXPECT_FALSE(main.StartFailed());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].kind, MessageKind::Warning);
        EXPECT_EQ(ui.messages[0].text,
                  QStringLiteral("Cannot open serial interface COM1\nUse Edit/serial interface "
                                 "to select a proper interface"));
    }
    data.close();
}

TEST_F(RecorderPort, ThePortOfTheSettingsIsOpenedAtStartAndClosedAtTheEnd) {
    ASSERT_TRUE(QDir().mkpath(dataDir()));
    {
        QSettings settings(settingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("COM/Number"), QStringLiteral("3"));
    }
    TDataModule1 data;
    {
        TfrmMain main(options(), ui, &data);
        EXPECT_FALSE(main.Link().IsOpen());
        main.show();
        EXPECT_TRUE(main.Link().IsOpen());
        EXPECT_EQ(main.Link().Port().Number, 3);
        main.close();
        EXPECT_FALSE(main.Link().IsOpen());
    }
    data.close();
}

} // namespace
} // namespace talvero::test
