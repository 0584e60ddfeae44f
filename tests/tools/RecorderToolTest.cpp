#include "PtyRecorderServer.h"
#include "RecorderSimulator.h"
#include "data/DateTimeText.h"
#include "data/MeasurementFile.h"
#include "data/SummerTime.h"
#include "data/TimeHistory.h"
#include "link/DumpFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

using namespace talvero;

namespace {

struct ToolRun {
    int exitCode;
    QString out;
    QString err;
};

// The simulated recorder on a pseudo-terminal, and the tool run against it.
class RecorderTool : public testing::Test {
protected:
    void SetUp() override {
        // the tool shifts dates with the SZ.TXT beside it; the recorder keeps standard time
        SummerTimeTable summer;
        summer.load(QStringLiteral(TALVERO_RUNTIME_DIR "/SZ.TXT"));
        simulator.setSummerTime(summer);
    }
    void TearDown() override {
        if (server) server->stop();
    }

    void serve(const SimulatorFaults& faults = {}) {
        simulator.restart(faults);
        server = std::make_unique<PtyRecorderServer>(simulator, false);
        QString error;
        ASSERT_TRUE(server->open(error)) << error.toStdString();
        server->start();
    }

    // The device goes in where DEV stands, else in front.
    void start(QProcess& p, QStringList args, const QStringList& environment = {}) {
        if (!args.contains(QStringLiteral("DEV"))) args.insert(0, QStringLiteral("DEV"));
        args.replace(args.indexOf(QStringLiteral("DEV")), server->devicePath());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString& variable : environment)
            env.insert(variable.section(QLatin1Char('='), 0, 0),
                       variable.section(QLatin1Char('='), 1));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TALVERO_RECORDER_TOOL), args);
    }
    ToolRun tool(const QStringList& args, const QStringList& environment = {}) {
        QProcess p;
        start(p, args, environment);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromLocal8Bit(p.readAllStandardOutput()),
                QString::fromLocal8Bit(p.readAllStandardError())};
    }

    RecorderSimulator simulator;
    std::unique_ptr<PtyRecorderServer> server;
    QTemporaryDir dir;
};

} // namespace

TEST_F(RecorderTool, ReadWritesTheRecordersMeasurement) {
    serve();
    const QString path = dir.filePath(QStringLiteral("r.VDT"));
    const ToolRun run = tool({QStringLiteral("read"), path});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    SettingTyp setup;
    MeasurementData data;
    LoadMeasurementFile(path, setup, data);
    EXPECT_EQ(setup.SetupCode, simulator.state().Setup.SetupCode);
    EXPECT_EQ(setup.FreqClasses, simulator.state().Setup.FreqClasses);
    EXPECT_EQ(data.PV, simulator.state().Data.PV);
    EXPECT_DOUBLE_EQ(data.FirstMeas, simulator.state().Data.FirstMeas);
}

TEST_F(RecorderTool, FailuresExitNonZeroWithTheMessageAndLeaveNoFile) {
    struct Case {
        const char* name;
        SimulatorFaults faults;
        const char* command;
        const char* message;
    };
    SimulatorFaults crc;
    crc.BadCrcBlock = 30;
    crc.FaultsRepeat = true;
    SimulatorFaults drop;
    drop.DropAfter = 60;
    SimulatorFaults rejectX, rejectXs, rejectZ;
    rejectX.Rejected = {QStringLiteral("X")};
    rejectXs.Rejected = {QStringLiteral("xs")};
    rejectZ.Rejected = {QStringLiteral("Z")};
    const Case cases[] = {
        {"wrong CRC", crc, "dump", "Incorrect data transfer"},
        {"line dropped", drop, "dump", "Timeout ERROR"},
        {"rejected", rejectX, "single", "Uuups, unknown command"},
        // A rejected request is no silence: the cables are fine, and the block request
        // does not wait out its two minutes.
        {"statistics rejected", rejectXs, "read", "Uuups, unknown command"},
        {"setup code rejected", rejectZ, "dump", "Uuups, unknown command"},
    };
    for (const auto& c : cases) {
        serve(c.faults);
        const QString path = dir.filePath(QStringLiteral("r.out"));
        QStringList args = {QString::fromLatin1(c.command)};
        if (QLatin1String(c.command) != QLatin1String("single")) args << path;
        const ToolRun run = tool(args);
        server->stop();
        EXPECT_EQ(run.exitCode, 1) << c.name;
        // One message, no log line before it; only the requests asked again are told.
        QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        lines.removeIf([](const QString& l) { return l.contains(QLatin1String(" asked again")); });
        ASSERT_EQ(lines.size(), 1) << c.name << run.err.toStdString();
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("talvero-recorder: ") +
                                        QString::fromLatin1(c.message)))
            << c.name << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(path)) << c.name;
        EXPECT_FALSE(QFile::exists(UnreadableDumpPath(path))) << c.name;
    }
}

// A block damaged once is asked for again: the dump is whole, and the tool says which
// request it had to repeat and why.
TEST_F(RecorderTool, ADamagedBlockIsAskedAgainAndTheToolSaysSo) {
    SimulatorFaults once;
    once.BadCrcBlock = 30; // "xp28"
    serve(once);
    const QString path = dir.filePath(QStringLiteral("r.VDP"));
    const ToolRun run = tool({QStringLiteral("dump"), path});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QStringLiteral("talvero-recorder: \"xp28\" asked again (try 2 of 3): The "
                                      "block of \"xp28\" has a wrong CRC.\n"));
    SummerTimeTable summer;
    summer.load(QStringLiteral(TALVERO_RUNTIME_DIR "/SZ.TXT"));
    SettingTyp setup;
    MeasurementData data;
    ASSERT_TRUE(LoadDumpFile(path, setup, data, summer).ok());
    EXPECT_EQ(data.PV, simulator.state().Data.PV);
}

// The program's log lines (the port's own words on a dropped line) come only when asked.
TEST_F(RecorderTool, LogLinesComeOnlyWhenAsked) {
    SimulatorFaults drop;
    drop.DropAfter = 30;
    const QString path = dir.filePath(QStringLiteral("r.VDP"));
    const struct {
        const char* name;
        QStringList options;
        QStringList environment;
        bool logged;
    } cases[] = {
        {"plain", {}, {}, false},
        {"--verbose", {QStringLiteral("--verbose")}, {}, true},
        {"QT_LOGGING_RULES", {}, {QStringLiteral("QT_LOGGING_RULES=talvero.link.port=true")}, true},
    };
    for (const auto& c : cases) {
        serve(drop);
        const ToolRun run =
            tool(c.options + QStringList{QStringLiteral("DEV"), QStringLiteral("dump"), path},
                 c.environment);
        server->stop();
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_EQ(run.err.contains(QStringLiteral("talvero.link.port: ")), c.logged)
            << c.name << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("talvero-recorder: Timeout ERROR")))
            << c.name << run.err.toStdString();
    }
}

// One "$" waits on the line when the tool opens it, as a probe answered late leaves it.
// It is discarded before the first request; no reply starts with it.
TEST_F(RecorderTool, AByteWaitingOnTheLineIsNoPartOfAReply) {
    const QString dump = dir.filePath(QStringLiteral("r.VDP"));
    const struct {
        const char* name;
        QStringList args;
    } cases[] = {
        {"dump", {QStringLiteral("dump"), dump}},
        {"info", {QStringLiteral("info")}},
        {"th-read", {QStringLiteral("th-read"), QStringLiteral("3"), dir.filePath("t.THS")}},
    };
    for (const auto& c : cases) {
        SimulatorFaults stray;
        stray.StrayAfter = 0;
        serve(stray);
        const ToolRun run = tool(c.args);
        server->stop();
        EXPECT_EQ(run.exitCode, 0) << c.name << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << c.name << run.err.toStdString();
    }
    SummerTimeTable summer;
    summer.load(QStringLiteral(TALVERO_RUNTIME_DIR "/SZ.TXT"));
    SettingTyp setup;
    MeasurementData data;
    const ReplyStatus status = LoadDumpFile(dump, setup, data, summer);
    ASSERT_TRUE(status.ok()) << status.Message.toStdString();
    EXPECT_EQ(setup.SetupCode, simulator.state().Setup.SetupCode);
    EXPECT_EQ(data.PV, simulator.state().Data.PV);
}

// A dump whose replies would not import (5 of 5 such dumps were reported written) fails,
// says why, and is kept only under a name that says it is unreadable.
TEST_F(RecorderTool, ADumpThatWouldNotImportFailsAndIsKeptAsUnreadable) {
    const QString path = dir.filePath(QStringLiteral("r.VDP"));
    SimulatorFaults garbled, month13;
    garbled.GarbledText = 1;
    garbled.FaultsRepeat = true;
    month13.InvalidDates = true;
    const struct {
        const char* name;
        SimulatorFaults faults;
        const char* why;
    } cases[] = {{"garbled setup code", garbled, "setup code"},
                 {"statistics in month 13", month13, "DDMMYYYYHHMM"}};
    for (const auto& c : cases) {
        serve(c.faults);
        const ToolRun run = tool({QStringLiteral("dump"), path});
        server->stop();
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_TRUE(run.out.isEmpty()) << c.name << run.out.toStdString();
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("talvero-recorder: Incorrect data (")))
            << c.name << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.why))) << c.name << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("kept in ") + UnreadableDumpPath(path)))
            << c.name << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(path)) << c.name;
        EXPECT_TRUE(QFile::remove(UnreadableDumpPath(path))) << c.name;
    }
}

// Ctrl+C during a wait for a silent recorder ends the wait (not the block time-out of two
// minutes), leaves no file and fails.
TEST_F(RecorderTool, CtrlCEndsTheWaitLeavesNoFileAndFails) {
    SimulatorFaults silent;
    silent.SilentAfter = 1; // the probe is answered, the statistics request is not
    serve(silent);
    const QString path = dir.filePath(QStringLiteral("r.VDT"));
    QProcess p;
    start(p, {QStringLiteral("read"), path});
    ASSERT_TRUE(p.waitForStarted());
    // Once the probe is answered, Ctrl+C is the tool's Cancel.
    QElapsedTimer waited;
    waited.start();
    while (server->bytesSent() < 1 && waited.elapsed() < 30000)
        QThread::msleep(10);
    ASSERT_GE(server->bytesSent(), 1);
    ::kill(static_cast<pid_t>(p.processId()), SIGINT);
    ASSERT_TRUE(p.waitForFinished(60000)) << "the tool waited on";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_TRUE(err.startsWith(QStringLiteral("talvero-recorder: Function aborted")))
        << err.toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

// Bytes a recorder sends that would drive a terminal reach it written out.
TEST_F(RecorderTool, ControlBytesFromTheRecorderAreShownEscaped) {
    SimulatorFaults hostile;
    hostile.GarbledText = 3; // the amplitude classes, each time they are asked
    hostile.FaultsRepeat = true;
    hostile.Garble = QByteArray("\x1b]0;owned\x07\x1b[2J");
    serve(hostile);
    const ToolRun run = tool({QStringLiteral("info")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("\\x1b]0;owned\\x07\\x1b[2J")))
        << run.err.toStdString();
    for (const QChar c : run.err.chopped(1))
        EXPECT_GE(c.unicode(), 0x20) << run.err.toStdString();
}

TEST_F(RecorderTool, TrafficLogAndUsage) {
    serve();
    const QString log = dir.filePath(QStringLiteral("traffic.log"));
    const ToolRun run =
        tool({QStringLiteral("--log"), log, QStringLiteral("DEV"), QStringLiteral("clock")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.trimmed(), QStringLiteral("2003-12-01T10:30:00"));
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("> 78 54 0D")); // "xT"

    const ToolRun bad = tool({QStringLiteral("th-read"), QStringLiteral("3")});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.contains(QLatin1String("usage:")));
}

TEST_F(RecorderTool, ThReadAllWritesEveryTimeHistoryIntoTheFolder) {
    RecorderShape shape;
    shape.TimeHistories = 4;
    simulator.state() = DemoRecorder(shape);
    serve();
    const QString folder = dir.filePath(QStringLiteral("histories"));
    const ToolRun run = tool({QStringLiteral("th-read"), QStringLiteral("all"), folder});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const std::uint16_t serial = simulator.state().Setup.SerialNo;
    for (int slot = 0; slot < 4; ++slot) {
        SettingTyp setup;
        TimeHistoryData th;
        LoadTimeHistoryFile(
            QDir(folder).filePath(
                QStringLiteral("%1_%2.THS").arg(serial).arg(slot, 3, 10, QLatin1Char('0'))),
            setup, th);
        const auto& entry = simulator.state().Entries[std::size_t(slot)];
        EXPECT_EQ(th.Samples, simulator.state().Samples[std::size_t(slot)]) << slot;
        EXPECT_EQ(th.PeakValue, entry.PeakValue) << slot;
        EXPECT_NEAR(th.DateTime, entry.DateTime, 1e-6) << slot;
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 4);
}

namespace talvero {
namespace {

ClassLimits RisingLimits(int count, int lowest, int step) {
    ClassLimits l;
    l[0] = count;
    l[1] = lowest;
    for (int k = 1; k <= count; ++k)
        l[k + 2] = lowest + k * step;
    l[2] = l[count + 2];
    return l;
}

TEST_F(RecorderTool, SetupSendTakesTheClassesOfADataFileAndClears) {
    serve();
    SettingTyp setup = simulator.state().Setup;
    setup.AmpliClasses = RisingLimits(8, 0, 50);
    setup.FreqClasses = RisingLimits(10, 0, 5);
    setup.Duration = 10;
    setup.CycleTime = 600;
    setup.HistDuration = 5;
    auto counts = std::make_unique<MeasurementData>();
    const QString good = dir.filePath(QStringLiteral("good.VDT"));
    SaveMeasurementFile(good, setup, *counts);
    ASSERT_GT(simulator.state().Data.MeasCount, 0u);

    const SettingTyp before = simulator.state().Setup;
    const ToolRun sent = tool({QStringLiteral("setup"), QStringLiteral("send"), good});
    ASSERT_EQ(sent.exitCode, 0) << sent.err.toStdString();
    EXPECT_EQ(simulator.state().Setup.AmpliClasses.Count(), 8);
    EXPECT_EQ(simulator.state().Setup.FreqClasses.Count(), 10);
    EXPECT_EQ(simulator.state().Data.MeasCount, 0u) << "sending a setup clears, as the program";
    // A data file holds no measuring window and no trigger: the recorder keeps its own.
    EXPECT_NEAR(simulator.state().Setup.BeginDate, before.BeginDate, 1e-5);
    EXPECT_NEAR(simulator.state().Setup.EndDate, before.EndDate, 1e-5);
    EXPECT_EQ(simulator.state().Setup.TimeHistHyst, before.TimeHistHyst);
    EXPECT_TRUE(sent.out.contains(QStringLiteral("begin         2003-07-01T12:00 (the recorder's "
                                                 "own)")))
        << sent.out.toStdString();

    const ToolRun shown = tool({QStringLiteral("setup"), QStringLiteral("show")});
    ASSERT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    EXPECT_TRUE(shown.out.contains(QStringLiteral("amplitude     8 classes")))
        << shown.out.toStdString();
    // The "L" reply's day fractions come back a second off: shown to the minute.
    EXPECT_TRUE(
        shown.out.contains(QStringLiteral("begin, end    2003-07-01T12:00, 2003-12-01T18:00\n")))
        << shown.out.toStdString();

    // The options give a new window and trigger.
    const ToolRun given =
        tool({QStringLiteral("setup"), QStringLiteral("send"), good, QStringLiteral("--begin"),
              QStringLiteral("2004-01-12T08:00"), QStringLiteral("--end"),
              QStringLiteral("2004-03-01"), QStringLiteral("--trigger"), QStringLiteral("600")});
    ASSERT_EQ(given.exitCode, 0) << given.err.toStdString();
    EXPECT_NEAR(simulator.state().Setup.BeginDate, *DateTimeFromFields(2004, 1, 12, 8), 1e-5);
    EXPECT_NEAR(simulator.state().Setup.EndDate, *DateTimeFromFields(2004, 3, 1), 1e-5);
    EXPECT_EQ(simulator.state().Setup.TimeHistHyst, 598); // code 58 and back
    EXPECT_TRUE(given.out.contains(QStringLiteral("end           2004-03-01T00:00\n")))
        << given.out.toStdString();

    // Options that are no date or trigger send nothing.
    struct Bad {
        QStringList options;
        const char* says;
    } wrongOptions[] = {
        {{QStringLiteral("--begin"), QStringLiteral("2004-02-30T08:00")}, "no date"},
        {{QStringLiteral("--trigger"), QStringLiteral("1001")}, "0 to 1000"},
        {{QStringLiteral("--until"), QStringLiteral("2004-03-01")}, "unknown option"},
        {{QStringLiteral("--end")}, "wants a value"}};
    for (const Bad& b : wrongOptions) {
        simulator.clearRequests();
        const ToolRun run =
            tool(QStringList{QStringLiteral("setup"), QStringLiteral("send"), good} + b.options);
        EXPECT_EQ(run.exitCode, 1) << b.says;
        EXPECT_TRUE(run.err.contains(QLatin1String(b.says))) << run.err.toStdString();
        for (const QString& request : simulator.requests())
            EXPECT_FALSE(request.startsWith(QLatin1Char('A'))) << request.toStdString();
    }

    // Falling limits never reach the recorder.
    setup.AmpliClasses[5] = 10;
    const QString bad = dir.filePath(QStringLiteral("bad.VDT"));
    SaveMeasurementFile(bad, setup, *counts);
    simulator.clearRequests();
    const ToolRun refused = tool({QStringLiteral("setup"), QStringLiteral("send"), bad});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("does not rise"))) << refused.err.toStdString();
    for (const QString& request : simulator.requests())
        EXPECT_FALSE(request.startsWith(QLatin1Char('A'))) << request.toStdString();
}

} // namespace
} // namespace talvero
