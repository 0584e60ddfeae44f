// The real serial port against the simulated recorder on a pseudo-terminal.

#include "LinkFixture.h"

#include "link/SerialTransport.h"

namespace {
// The links here shift no dates.
const talvero::SummerTimeTable NoSummerTime;
} // namespace

using namespace talvero;

namespace {

class SerialPort : public testing::Test {
protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(server.open(error)) << error.toStdString();
        server.start();
        link.SetTransport(std::make_unique<SerialTransport>(server.devicePath()));
        // A real line and a thread of its own: generous ticks, never sat out unless a
        // reply is lost.
        link.SetTiming({20.0, 400});
        ASSERT_TRUE(link.OpenPort()) << link.LastError().toStdString();
    }
    void TearDown() override { server.stop(); }

    RecorderSimulator simulator;
    PtyRecorderServer server{simulator, false};
    ScriptedLinkUser user;
    RecorderLink link{user, NoSummerTime};
};

} // namespace

TEST_F(SerialPort, FullReadOverAPseudoTerminal) {
    ASSERT_TRUE(link.WaitForConnection());
    SettingTyp setup;
    MeasurementData data;
    ASSERT_EQ(link.ReadMeasurementData(setup, data), link_result::Ok)
        << link.LastError().toStdString();
    server.stop();
    EXPECT_EQ(setup, simulator.state().Setup);
    ExpectSameRecordedPart(data, simulator.state().Data);
}

TEST_F(SerialPort, DroppedLineEndsTheReadAndTheProgramGoesOn) {
    server.stop();
    simulator.restart([] {
        SimulatorFaults f;
        f.DropAfter = 40;
        return f;
    }());
    server.start();
    SettingTyp setup;
    MeasurementData data;
    EXPECT_EQ(link.ReadMeasurementData(setup, data), link_result::Timeout);
    EXPECT_FALSE(link.LastError().isEmpty());
    EXPECT_FALSE(link.Busy());
}
