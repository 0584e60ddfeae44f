/*
 * Runs ReadMeasurementData against the in-process simulator set up by LinkTest. Each test first
 * changes the simulator's recorder state or its faults. After the read it checks the returned
 * code, the setup and data stored, the requests the simulator logged, and what ScriptedLinkUser
 * was shown. Some tests also check whether the link is still busy or open afterwards.
 */
#include "LinkFixture.h"

#include <QTimer>

using namespace talvero;

namespace {

// Temperature defaults to true, so most tests give only the frequency and wind class layout.
RecorderShape Shape(int frequencyClasses, int windClasses, bool wind, bool temperature = true) {
    RecorderShape shape;
    shape.FrequencyClasses = frequencyClasses;
    shape.WindClasses = windClasses;
    shape.Wind = wind;
    shape.Temperature = temperature;
    return shape;
}

class MeasurementRead : public LinkTest {
protected:
    // The read fills the fixture's own setup and data, which the tests then compare with the
    // simulator's state.
    LinkResult read() { return link.ReadMeasurementData(setup, data); }
    SettingTyp setup;
    MeasurementData data;
};

} // namespace

TEST_F(MeasurementRead, FullRecorderWithWindAndTemperatureIsStoredExactly) {
    ASSERT_EQ(read(), link_result::Ok) << link.LastError();
    EXPECT_EQ(setup, simulator.state().Setup);
    ExpectSameRecordedPart(data, simulator.state().Data);
    // For the default demo recorder: 256 peak-valley blocks, 8 "xr" blocks, and one wind or
    // temperature block besides.
    EXPECT_EQ(requestsNamed(QStringLiteral("xp")), 256);
    EXPECT_EQ(requestsNamed(QStringLiteral("xr")), 8);
    EXPECT_EQ(requestsNamed(QStringLiteral("xw")) + requestsNamed(QStringLiteral("xt")), 2);
    // the meter climbs to 100 and never goes back
    ASSERT_FALSE(user.progress.isEmpty());
    EXPECT_EQ(user.progress.last(), 100);
    EXPECT_TRUE(std::is_sorted(user.progress.begin(), user.progress.end()));
    // the statuses of the read and of its setup part, then the status line cleared
    EXPECT_TRUE(
        user.statuses.contains(QStringLiteral("Receiving peak valley matrix from recorder...")));
    EXPECT_TRUE(user.statuses.contains(QStringLiteral("Receiving setup from recorder...")));
    EXPECT_EQ(user.statuses.last(), QString());
    EXPECT_FALSE(link.Busy());
}

TEST_F(MeasurementRead, TwentyFrequencyClassesWithoutWindFillWindClassOne) {
    // 20 frequency classes, 4 wind classes, no wind sensor: only xp0 to xp19 and xr0 are asked
    // for, in that order. Their values land in wind class index 0, which PV[0][19][0] checks.
    simulator.state() = DemoRecorder(Shape(20, 4, false));
    ASSERT_EQ(read(), link_result::Ok) << link.LastError();
    QStringList blocks;
    for (const QString& r : simulator.requests())
        if (r.startsWith(QLatin1String("xp")) || r.startsWith(QLatin1String("xr"))) blocks << r;
    QStringList expected;
    for (int i = 0; i < 20; ++i)
        expected << QStringLiteral("xp%1").arg(i);
    expected << QStringLiteral("xr0");
    EXPECT_EQ(blocks, expected);
    EXPECT_EQ(requestsNamed(QStringLiteral("xw")), 0);
    ExpectSameRecordedPart(data, simulator.state().Data);
    EXPECT_GT(data.PV[0][19][0], 0u);
}

TEST_F(MeasurementRead, NoMeasurementsGive100AndNoSetupIsRead) {
    // With no measurements the read stops after the statistics request "xs" and asks for nothing
    // of the setup.
    simulator.state().Data.MeasCount = 0;
    EXPECT_EQ(read(), link_result::NoRecordedData);
    EXPECT_EQ(simulator.requests(), QStringList{QStringLiteral("xs")});
}

TEST_F(MeasurementRead, FailuresEndTheReadWithTheirCode) {
    struct Case {
        const char* name;
        std::function<void(SimulatorFaults&)> fault;
        LinkResult expected;
    } cases[] = {
        {"wrong CRC on block 40", [](SimulatorFaults& f) { f.BadCrcBlock = 40; },
         link_result::IncorrectTransfer},
        {"silence after 30 requests", [](SimulatorFaults& f) { f.SilentAfter = 30; },
         link_result::Timeout},
        {"block 12 cut short", [](SimulatorFaults& f) { f.CutBlock = 12; },
         link_result::IncorrectTransfer},
        {"garbled frequency classes", [](SimulatorFaults& f) { f.GarbledText = 3; },
         link_result::IncorrectData},
        {"text longer than the buffer", [](SimulatorFaults& f) { f.LongText = true; },
         link_result::IncorrectData},
        {"statistics with month 13", [](SimulatorFaults& f) { f.InvalidDates = true; },
         link_result::IncorrectData},
    };
    for (const auto& c : cases) {
        SimulatorFaults faults;
        // Without this a retry would get a good reply, and the read would succeed instead of
        // ending with the fault's code.
        faults.FaultsRepeat = true; // asking again brings the same
        c.fault(faults);
        simulator.restart(faults);
        EXPECT_EQ(read(), c.expected) << c.name;
        EXPECT_FALSE(link.LastError().isEmpty()) << c.name;
        EXPECT_FALSE(link.Busy()) << c.name;
        // the line is usable again at once
        simulator.restart();
        EXPECT_TRUE(link.WaitForConnection()) << c.name;
    }
}

TEST_F(MeasurementRead, CancelEndsWith99BeforeTheNextRequest) {
    // setProgress sets cancelled once the meter reaches 10. The read then ends with Aborted
    // instead of sending the next request, so no "xr" block is ever asked for.
    user.cancelAtPercent = 10; // reached after block 26 of 266
    EXPECT_EQ(read(), link_result::Aborted);
    EXPECT_EQ(requestsNamed(QStringLiteral("xp")), 26);
    EXPECT_EQ(requestsNamed(QStringLiteral("xr")), 0);
}

TEST_F(MeasurementRead, LineDroppedMidReadEndsWithAMessage) {
    // Once the line drops, the link closes the port. ReadStatistics then fails without sending
    // anything, so the simulator's request count stays at 101.
    simulator.faults().DropAfter = 100;
    EXPECT_EQ(read(), link_result::Timeout);
    EXPECT_TRUE(link.LastError().contains(QLatin1String("lost"))) << link.LastError();
    EXPECT_FALSE(link.IsOpen());
    // the next command fails at once instead of sitting out a time-out
    MeasurementData again;
    EXPECT_EQ(link.ReadStatistics(again), link_result::Timeout);
    EXPECT_EQ(simulator.requests().size(), 101);
}

TEST_F(MeasurementRead, BlocksBeyondTheWindClassesEndWith3AfterTheBox) {
    // no wind sensor and no wind class: the first block has no place
    simulator.state() = DemoRecorder(Shape(20, 0, false));
    EXPECT_EQ(read(), link_result::IncorrectData);
    EXPECT_EQ(user.notes, QStringList{QStringLiteral("j:1 k:1")});
    EXPECT_EQ(requestsNamed(QStringLiteral("xp")), 1);
}

TEST_F(MeasurementRead, NoFrequencyClassesAreRefusedBeforeTheFirstBlock) {
    // Zero frequency classes are refused before any block is requested, and nothing is shown to
    // the user.
    simulator.state() = DemoRecorder(Shape(0, 8, true));
    EXPECT_EQ(read(), link_result::IncorrectData);
    EXPECT_EQ(requestsNamed(QStringLiteral("xp")), 0);
    EXPECT_TRUE(user.notes.isEmpty());
}

TEST_F(MeasurementRead, LowerCaseStartTextIsAccepted) {
    simulator.faults().LowerCaseStart = true;
    ASSERT_EQ(read(), link_result::Ok) << link.LastError();
    ExpectSameRecordedPart(data, simulator.state().Data);
}

TEST_F(MeasurementRead, SecondOperationDuringAWaitIsRefused) {
    LinkResult inner = link_result::Ok;
    // The zero-delay timer fires inside the event loop the link runs while waiting for a reply.
    // The inner call therefore meets a busy link and gets Aborted, while the outer read goes on to
    // Ok.
    QTimer::singleShot(0, &link, [&] {
        MeasurementData other;
        inner = link.ReadStatistics(other);
    });
    ASSERT_EQ(read(), link_result::Ok) << link.LastError();
    EXPECT_EQ(inner, link_result::Aborted);
    ExpectSameRecordedPart(data, simulator.state().Data);
}

TEST_F(MeasurementRead, OperationStartedFromTheProgressDialogIsRefused) {
    // a modal progress dialog hands events to the application when its value is set
    struct Reentering : ScriptedLinkUser {
        RecorderLink* link = nullptr;
        LinkResult inner = link_result::Ok;
        void setProgress(int percent) override {
            ScriptedLinkUser::setProgress(percent);
            if (percent == 50) inner = link->ResetRecorder();
        }
    } reentering;
    // A second link set up the way LinkTest::SetUp sets up the fixture's link, with the same
    // timing and an in-process transport, but reporting to the re-entering user.
    RecorderLink other(reentering, summer);
    reentering.link = &other;
    other.SetTiming({2.0, 100});
    other.SetTransport(ConnectInProcess(simulator));
    ASSERT_TRUE(other.OpenPort());
    ASSERT_EQ(other.ReadMeasurementData(setup, data), link_result::Ok) << other.LastError();
    EXPECT_EQ(reentering.inner, link_result::Aborted);
    // No "R" request reaching the simulator shows the refused reset sent nothing over the line.
    EXPECT_EQ(requestsNamed(QStringLiteral("R")), 0);
    ExpectSameRecordedPart(data, simulator.state().Data);
}
