/*
 * Runs the recorder link tool as its own process against a Zk3RecorderSimulator that
 * PtyRecorderServer serves on a pseudo-terminal. SetUp loads the summer time table into the
 * simulator before any serving. serve() opens and starts the server, and tool() runs the tool on
 * the device path and collects its exit code and output. stop() ends the server, and the tests
 * call it before they read the simulator's counters or state. TearDown calls stop() as well, so
 * the server is ended also when a test returns early.
 */
#include "PtyRecorderServer.h"
#include "Zk3RecorderSimulator.h"
#include "data/SummerTime.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace talvero;

namespace {

// A process that did not exit normally is recorded with exitCode -1.
struct ToolRun {
    int exitCode;
    QString out;
    QString err;
};

// The simulated QM560-ZK3 on a pseudo-terminal, and the link tool run against it.
class Zk3RecorderTool : public testing::Test {
protected:
    void SetUp() override {
        SummerTimeTable summer;
        summer.load(QStringLiteral(TALVERO_RUNTIME_DIR "/SZ.TXT"));
        simulator.setSummerTime(summer);
    }
    void TearDown() override { stop(); }

    void serve() {
        server = std::make_unique<PtyRecorderServer>(simulator, false);
        QString error;
        // An ASSERT in a helper returns only from serve(), so a test that goes on after a failed
        // open also fails in tool().
        ASSERT_TRUE(server->open(error)) << error.toStdString();
        server->start();
    }
    // The simulator is read only after its thread has ended.
    void stop() {
        if (server) server->stop();
    }

    // Arguments after "--zk3 DEVICE", unless `zk3` is false.
    ToolRun tool(const QStringList& args, bool zk3 = true) {
        QStringList all;
        if (zk3) all << QStringLiteral("--zk3");
        all << server->devicePath() << args;
        QProcess p;
        p.start(QStringLiteral(TALVERO_RECORDER_TOOL), all);
        // The tool gets up to 60 seconds; a timeout is recorded as a failure, but whatever output
        // was read is still returned.
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromLocal8Bit(p.readAllStandardOutput()),
                QString::fromLocal8Bit(p.readAllStandardError())};
    }

    Zk3RecorderSimulator simulator;
    std::unique_ptr<PtyRecorderServer> server;
};

} // namespace

TEST_F(Zk3RecorderTool, SetupShowAndReadPrintTheRecordersSetupAndMatrix) {
    serve();
    const ToolRun setup = tool({QStringLiteral("setup"), QStringLiteral("show")});
    ASSERT_EQ(setup.exitCode, 0) << setup.err.toStdString();
    EXPECT_TRUE(setup.out.contains(QLatin1String("QM560-ZK3")));
    EXPECT_TRUE(setup.out.contains(QLatin1String("10 classes from 4.8: 24 48 ")));
    EXPECT_TRUE(setup.out.contains(QLatin1String("low pass      on, shifts 2 3 4")));

    const ToolRun read = tool({QStringLiteral("read")});
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    // The simulator's measurement count and PV matrix are read below, so the server is ended
    // first.
    stop();
    const QStringList lines = read.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The test expects the count line, one more line, then one row per amplitude class; lines[2]
    // is therefore amplitude class 1.
    ASSERT_EQ(lines.size(), 1 + 1 + 10) << read.out.toStdString();
    EXPECT_TRUE(
        lines[0].contains(QStringLiteral("%1 measurements").arg(simulator.state().Data.MeasCount)));
    // The row of amplitude class 1 (up to 24 mm), one count per frequency class.
    QStringList expected{QStringLiteral("24")};
    for (int f = 0; f < 8; ++f)
        expected << QString::number(simulator.zk3State().PV[0][std::size_t(f)]);
    EXPECT_EQ(lines[2].simplified(), expected.join(QLatin1Char(' ')));
}

TEST_F(Zk3RecorderTool, NullBalanceAndSetDefault) {
    // "SD" is set up as this recorder's default command, so "set-default SD" succeeds, while the
    // tool's plain "set-default" is refused with exit code 1.
    simulator.setDefaultCommand(QStringLiteral("SD"));
    serve();
    const ToolRun balance = tool({QStringLiteral("null-balance")});
    EXPECT_EQ(balance.exitCode, 0) << balance.err.toStdString();
    EXPECT_TRUE(balance.out.contains(QLatin1String("Null balance successfully done")));

    const ToolRun sd = tool({QStringLiteral("set-default"), QStringLiteral("SD")});
    EXPECT_EQ(sd.exitCode, 0) << sd.err.toStdString();
    // "S" is not what this recorder saves its default with: it says so.
    const ToolRun s = tool({QStringLiteral("set-default")});
    EXPECT_EQ(s.exitCode, 1);
    EXPECT_TRUE(s.err.contains(QLatin1String("Uuups, unknown command"))) << s.err.toStdString();
    stop();
    // Only the accepted commands are counted: one null balance and one saved default, nothing for
    // the refused "set-default".
    EXPECT_EQ(simulator.nullBalances(), 1);
    EXPECT_EQ(simulator.defaultsSaved(), 1);
}

TEST_F(Zk3RecorderTool, TheSecondModelsCommandsNeedTheSwitch) {
    serve();
    // Without the switch the tool exits with 2, names "--zk3", and sends nothing: the simulator
    // counts no null balance.
    const ToolRun run = tool({QStringLiteral("null-balance")}, false);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QLatin1String("--zk3")));
    stop();
    EXPECT_EQ(simulator.nullBalances(), 0);
}
