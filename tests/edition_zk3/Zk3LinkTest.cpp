/*
 * Drives Zk3Link against the in-process simulator from the fixture. Each test runs one operation
 * and checks four things: the result code, the requests the simulator logged in order, the status
 * and progress the scripted user saw, and the state the simulated recorder holds afterwards.
 * Faults come from SimulatorFaults passed to restart; cases that need a clean count build their
 * own simulator and link. TypedSetup sends values that are not yet recorder codes, so reading the
 * setup back shows each one in the recorder's units.
 */
#include "Zk3LinkFixture.h"
#include "data/Errors.h"
#include "edition_zk3/Zk3LinkTexts.h"
#include "link/LinkOperation.h"

using namespace talvero;

namespace {

// A setup as a user types it: limits that are no recorder code yet.
zk3::SettingTyp TypedSetup() {
    // Starts from the demo recorder's setup, so fields not set below (serial number, setup code)
    // keep the recorder's values.
    zk3::SettingTyp s = Zk3DemoRecorder().Setup;
    // Cleared first so no limit from the demo's ten classes survives past class 3.
    s.AmpliClasses = {};
    s.AmpliClasses.n = 3;
    s.AmpliClasses[1] = 2.0;  // lowest: code 0.83 -> 1 -> 2.4 mm
    s.AmpliClasses[3] = 10.0; // code 4.17 -> 4 -> 9.6 mm
    s.AmpliClasses[4] = 50.0; // code 20.8 -> 21 -> 50.4 mm
    s.AmpliClasses[5] = 3000.0;
    s.AmpliClasses[2] = 3000.0; // top: code 1024 -> 2457.6 mm
    s.FreqClasses = {};
    s.FreqClasses.n = 2;
    s.FreqClasses[1] = 0.1;  // sent as 0.2 Hz: code 1250
    s.FreqClasses[3] = 10.0; // code 25
    s.FreqClasses[4] = 100.0;
    s.FreqClasses[2] = 100.0; // code 2.5 -> 2 -> 5: 50 Hz
    s.Duration = 20;
    s.CycleTime = 1200;
    s.HistDuration = 8;
    s.Hysteresis = 300;  // code 99 -> 238 mm
    s.TimeHistHyst = 12; // code 5 -> 12 mm
    s.LowPassFilter = false;
    s.FilterShift = {6, 0, 5};
    // Both dates lie inside the summer-time period of the table that useSummerTime loads, so the K
    // request shows the shift.
    s.BeginDate = At(2003, 5, 1, 6);
    s.EndDate = At(2003, 9, 30, 18);
    return s;
}

} // namespace

TEST_F(Zk3LinkTest, SetupIsReadWithItsOwnRequestsInOrder) {
    zk3::SettingTyp setup;
    // On failure the link's last error text is printed with the result.
    ASSERT_EQ(zk3.ReadRecorderSetup(setup), link_result::Ok) << link.LastError();
    // each text twice: it is used when both reads agree
    EXPECT_EQ(requests(), (QStringList{"Z", "Z", "G", "G", "H", "H", "Q", "Q", "L", "L", "b", "b",
                                       "j", "j", "k", "k", "O", "O"}));
    EXPECT_EQ(setup, simulator.zk3State().Setup);
    EXPECT_EQ(setup.SerialNo, 123);
    EXPECT_EQ(setup.AmpliClasses.Count(), 10);
    EXPECT_EQ(setup.FreqClasses.Count(), 8);
    // Each class list must end at its top limit, and every class must have an upper limit above
    // its lower one.
    for (const auto* limits : {&setup.AmpliClasses, &setup.FreqClasses}) {
        EXPECT_DOUBLE_EQ(limits->Top(), limits->Upper(limits->Count()));
        for (int k = 1; k <= limits->Count(); ++k)
            EXPECT_GT(limits->Upper(k), limits->Lower(k)) << "class " << k << " rises";
    }
    EXPECT_TRUE(user.statuses.contains(QStringLiteral("Receiving setup from recorder...")));
    EXPECT_EQ(user.statuses.last(), QString()) << "the status line is cleared at the end";
}

TEST_F(Zk3LinkTest, SetupSentIsReadBackInTheRecordersUnits) {
    useSummerTime();
    const zk3::SettingTyp typed = TypedSetup();
    // Sent with asDefault false, so the list below ends with the filter shifts and no S follows.
    ASSERT_EQ(zk3.SendRecorderSetup(typed, false), link_result::Ok) << link.LastError();
    EXPECT_EQ(requests(), (QStringList{"A030001102400040021", "B02125000050025", "P20 01200 08",
                                       QStringLiteral("K") + zk3::DatesParameter(typed, summer),
                                       "c05", "N99", "s0", "l6 0 5"}));
    // Summer time: the recorder keeps standard time, an hour behind.
    EXPECT_TRUE(requests()[3].startsWith(QStringLiteral("K37742.20833 ")));

    // Cleared so the read-back's requests are not mixed with the ones sent above.
    simulator.clearRequests();
    zk3::SettingTyp back;
    ASSERT_EQ(zk3.ReadRecorderSetup(back), link_result::Ok) << link.LastError();
    EXPECT_EQ(back.AmpliClasses.Count(), 3);
    EXPECT_DOUBLE_EQ(back.AmpliClasses.Lowest(), 2.4);
    EXPECT_DOUBLE_EQ(back.AmpliClasses.Upper(1), 9.6);
    EXPECT_DOUBLE_EQ(back.AmpliClasses.Upper(2), 50.4);
    EXPECT_DOUBLE_EQ(back.AmpliClasses.Upper(3), 2457.6);
    EXPECT_DOUBLE_EQ(back.AmpliClasses.Top(), 2457.6);
    EXPECT_EQ(back.FreqClasses.Count(), 2);
    EXPECT_DOUBLE_EQ(back.FreqClasses.Lowest(), 0.2);
    EXPECT_DOUBLE_EQ(back.FreqClasses.Upper(1), 10.0);
    EXPECT_DOUBLE_EQ(back.FreqClasses.Upper(2), 50.0);
    EXPECT_EQ(back.Duration, 20);
    EXPECT_EQ(back.CycleTime, 1200);
    EXPECT_EQ(back.HistDuration, 8);
    EXPECT_EQ(back.Hysteresis, 238);
    EXPECT_EQ(back.TimeHistHyst, 12);
    EXPECT_FALSE(back.LowPassFilter);
    EXPECT_EQ(back.FilterShift, (std::array<std::uint8_t, 3>{6, 0, 5}));
    EXPECT_NEAR(back.BeginDate, typed.BeginDate, 1e-5);
    EXPECT_NEAR(back.EndDate, typed.EndDate, 1e-5);
    // The setup code is not part of what was sent, so the read-back keeps the one the simulator
    // already held.
    EXPECT_EQ(back.SetupCode, simulator.zk3State().Setup.SetupCode) << "identity is the recorder's";
    EXPECT_EQ(simulator.defaultsSaved(), 0) << "not as default";
}

TEST_F(Zk3LinkTest, DefaultCommandFollowsOnlyAFullySuccessfulSend) {
    const struct {
        const char* name;
        bool asDefault;
        QStringList rejected;
        int silentAfter;
        LinkResult expected;
        int defaultsSaved;
    } cases[] = {
        {"as default, all taken", true, {}, -1, link_result::Ok, 1},
        {"not as default", false, {}, -1, link_result::Ok, 0},
        {"amplitude classes rejected", true, {"A"}, -1, link_result::Rejected, 0},
        {"the last setting rejected", true, {"l"}, -1, link_result::Rejected, 0},
        {"filter shifts unanswered", true, {}, 7, link_result::Timeout, 0},
        {"default command rejected", true, {"S"}, -1, link_result::Rejected, 0},
    };
    // Each case gets a fresh simulator, user and link, so request logs and the saved-default count
    // start from zero.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Zk3RecorderSimulator recorder;
        ScriptedLinkUser caseUser;
        RecorderLink caseLink(caseUser, summer);
        caseLink.SetTiming({2.0, 100});
        caseLink.SetTransport(ConnectInProcess(recorder));
        ASSERT_TRUE(caseLink.OpenPort());
        SimulatorFaults faults;
        faults.Rejected = c.rejected;
        // A silentAfter of 7 matches the eighth request in the send order, the filter shifts. The
        // cases that expect no time-out use -1.
        faults.SilentAfter = c.silentAfter;
        recorder.restart(faults);
        zk3::Zk3Link caseZk3(caseLink);

        EXPECT_EQ(caseZk3.SendRecorderSetup(TypedSetup(), c.asDefault), c.expected);
        EXPECT_EQ(recorder.defaultsSaved(), c.defaultsSaved);
        const bool sentDefault = recorder.requests().contains(QStringLiteral("S"));
        // S goes out only when asked for and when every setting before it was taken. In the
        // rejected-S case it is sent and then refused, and nothing is saved.
        EXPECT_EQ(sentDefault, c.asDefault && (c.expected == link_result::Ok ||
                                               c.rejected.contains(QStringLiteral("S"))));
        if (sentDefault) {
            EXPECT_EQ(recorder.requests().last(), QStringLiteral("S")) << "after every setting";
        }
    }
}

TEST_F(Zk3LinkTest, DefaultCommandSendsEachCharacterThenCR) {
    // The simulator and the link must agree on the command, or the simulator would not count it as
    // a save.
    simulator.setDefaultCommand(QStringLiteral("SD"));
    zk3.setSetDefaultCommand(QStringLiteral("SD"));
    ASSERT_EQ(zk3.SaveSettingsAsDefault(), link_result::Ok) << link.LastError();
    EXPECT_EQ(requests(), QStringList{QStringLiteral("SD")});
    EXPECT_EQ(simulator.bytesReceived(), 3) << "S, D, CR";
    EXPECT_EQ(simulator.defaultsSaved(), 1);
    // The saved default is a copy of the setup held at that moment.
    EXPECT_EQ(simulator.defaultSetup(), simulator.zk3State().Setup);
    EXPECT_TRUE(user.statuses.contains(QStringLiteral("Save current settings as default...")));
}

TEST_F(Zk3LinkTest, AnEmptyDefaultCommandIsNoProbeThatPassesForSaved) {
    // A blank command would put only a CR on the line, which looks like the connection probe the
    // fixture filters out. The link returns IncorrectData instead and sends no byte.
    zk3.setSetDefaultCommand(QString());
    EXPECT_EQ(zk3.SaveSettingsAsDefault(), link_result::IncorrectData);
    EXPECT_EQ(simulator.bytesReceived(), 0);
}

TEST_F(Zk3LinkTest, MeasurementReadsOneBlockPerFrequencyClass) {
    Zk3RecorderShape shape;
    // Five frequency classes give exactly five xp blocks after the xs statistics request.
    shape.FrequencyClasses = 5;
    simulator.zk3State() = Zk3DemoRecorder(shape);
    zk3::SettingTyp setup;
    auto data = std::make_unique<zk3::MeasurementData>();
    ASSERT_EQ(zk3.ReadMeasurementData(setup, *data), link_result::Ok) << link.LastError();

    EXPECT_EQ(requests().first(), QStringLiteral("xs"));
    EXPECT_EQ(requestsStartingWith(QStringLiteral("x")),
              (QStringList{"xs", "xp0", "xp1", "xp2", "xp3", "xp4"}))
        << "no rainflow, wind or temperature";
    EXPECT_EQ(setup, simulator.zk3State().Setup);
    // The whole 32 by 32 matrix is checked, so cells beyond the 10 amplitude and 5 frequency
    // classes must stay zero.
    for (int a = 0; a < 32; ++a)
        for (int f = 0; f < 32; ++f) {
            const std::uint32_t expected =
                a < 10 && f < 5 ? simulator.zk3State().PV[std::size_t(a)][std::size_t(f)] : 0;
            ASSERT_EQ(data->PV[std::size_t(a)][std::size_t(f)], expected) << a << "," << f;
        }
    EXPECT_GT(data->PV[0][4], 0u);
    const MeasurementData& held = simulator.state().Data;
    EXPECT_EQ(data->MeasCount, held.MeasCount);
    EXPECT_DOUBLE_EQ(data->FirstMeas, held.FirstMeas);
    EXPECT_DOUBLE_EQ(data->LastMeas, held.LastMeas);
    // Five blocks of six steps.
    EXPECT_EQ(user.progress, (QList<int>{0, 17, 33, 50, 67, 83}));
    EXPECT_TRUE(
        user.statuses.contains(QStringLiteral("Receiving peak valley matrix from recorder...")));
}

TEST_F(Zk3LinkTest, MeasurementReadEndsEarly) {
    {
        SCOPED_TRACE("no measurement: 100, and no setup read");
        // The count is restored at the end of the block so the second case reads a real
        // measurement.
        const std::uint32_t held = simulator.state().Data.MeasCount;
        simulator.state().Data.MeasCount = 0;
        zk3::SettingTyp setup;
        auto data = std::make_unique<zk3::MeasurementData>();
        EXPECT_EQ(zk3.ReadMeasurementData(setup, *data), link_result::NoRecordedData);
        // A zero measurement count ends the read after the statistics request, before any setup
        // text is asked for.
        EXPECT_EQ(requests(), QStringList{QStringLiteral("xs")});
        simulator.state().Data.MeasCount = held;
    }
    {
        SCOPED_TRACE("cancel after the first block: 99");
        simulator.clearRequests();
        // The first report is 0, which stays below 1. The next is 17, after xp0, so the cancel
        // comes there.
        user.cancelAtPercent = 1;
        zk3::SettingTyp setup;
        auto data = std::make_unique<zk3::MeasurementData>();
        EXPECT_EQ(zk3.ReadMeasurementData(setup, *data), link_result::Aborted);
        EXPECT_EQ(requestsStartingWith(QStringLiteral("xp")), QStringList{QStringLiteral("xp0")});
        EXPECT_EQ(data->PV[0][0], simulator.zk3State().PV[0][0]) << "what was read stays";
        // Reset so later calls on the shared fixture user are not cancelled.
        user.cancelAtPercent = -1;
        user.cancelled = false;
    }
}

TEST_F(Zk3LinkTest, FailuresEndWithTheirCode) {
    const struct {
        const char* name;
        void (*fault)(SimulatorFaults&);
        LinkResult expected;
    } cases[] = {
        {"no reply to the statistics", [](SimulatorFaults& f) { f.SilentAfter = 0; },
         link_result::Timeout},
        {"no reply to the frequency classes", [](SimulatorFaults& f) { f.SilentAfter = 3; },
         link_result::Timeout},
        {"garbled amplitude classes", [](SimulatorFaults& f) { f.GarbledText = 3; },
         link_result::IncorrectData},
        {"garbled low-pass switch", [](SimulatorFaults& f) { f.GarbledText = 13; },
         link_result::IncorrectData},
        {"a block with a wrong CRC", [](SimulatorFaults& f) { f.BadCrcBlock = 3; },
         link_result::IncorrectTransfer},
        {"a cut block", [](SimulatorFaults& f) { f.CutBlock = 2; }, link_result::IncorrectTransfer},
        // The recorder answered: its rejection is no silence on the line.
        {"rejected filter shifts", [](SimulatorFaults& f) { f.Rejected = {"k"}; },
         link_result::Rejected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatorFaults faults;
        // Without repeating faults, a retried request could succeed and hide the expected code.
        faults.FaultsRepeat = true; // asking again brings the same
        c.fault(faults);
        // Restart replaces the previous case's faults.
        simulator.restart(faults);
        zk3::SettingTyp setup;
        auto data = std::make_unique<zk3::MeasurementData>();
        EXPECT_EQ(zk3.ReadMeasurementData(setup, *data), c.expected);
        // Every failure leaves an error text and frees the link for the next case.
        EXPECT_FALSE(link.LastError().isEmpty());
        EXPECT_FALSE(link.Busy());
    }
}

TEST_F(Zk3LinkTest, ASetupCodeThatIsNoCodeEndsTheCommandWithItsError) {
    simulator.zk3State().Setup.SetupCode = QStringLiteral("AB03010123");
    zk3::SettingTyp setup;
    // The conversion error escapes ReadRecorderSetup as an exception rather than a result code.
    // The link must still be freed and the status line cleared.
    EXPECT_THROW(zk3.ReadRecorderSetup(setup), ConvertError);
    EXPECT_FALSE(link.Busy());
    EXPECT_EQ(user.statuses.last(), QString());
}

TEST_F(Zk3LinkTest, NullBalance) {
    ASSERT_EQ(zk3.NullBalance(), link_result::Ok) << link.LastError();
    EXPECT_EQ(requests(), QStringList{QStringLiteral("na")});
    // The two-letter command is sent character by character, then a CR.
    EXPECT_EQ(simulator.bytesReceived(), 3) << "n, a, CR";
    EXPECT_EQ(simulator.nullBalances(), 1);
    EXPECT_TRUE(user.statuses.contains(QStringLiteral("Null balance...")));

    SimulatorFaults rejected;
    rejected.Rejected = {"na"};
    // Neither the rejected nor the unanswered attempt is counted, so the count stays at the first
    // balance.
    simulator.restart(rejected);
    EXPECT_EQ(zk3.NullBalance(), link_result::Rejected);
    SimulatorFaults silent;
    silent.SilentAfter = 0;
    simulator.restart(silent);
    EXPECT_EQ(zk3.NullBalance(), link_result::Timeout);
    EXPECT_EQ(simulator.nullBalances(), 1);
}

// These commands belong to RecorderLink itself and run on the same link the Zk3Link wraps.
TEST_F(Zk3LinkTest, SharedCommandsWorkOnTheSameLink) {
    DateTime clock = 0;
    ASSERT_EQ(link.ReadRecorderClock(clock), link_result::Ok);
    EXPECT_DOUBLE_EQ(clock, simulator.state().Clock);
    TimeHistoryData th;
    ASSERT_EQ(link.ReadTimeHistoryList(th), link_result::Ok);
    EXPECT_EQ(th.EntryCount, 17);
    ASSERT_EQ(link.ClearRecordedData(), link_result::Ok);
    // Clearing also zeroes the edition's peak-valley matrix, not only the common measurement
    // count.
    EXPECT_EQ(simulator.state().Data.MeasCount, 0u);
    EXPECT_EQ(simulator.zk3State().PV[0][0], 0u) << "the matrix is cleared too";
    ASSERT_EQ(link.ResetRecorder(), link_result::Ok);
    ASSERT_EQ(link.StartSingleMeasurement(), link_result::Ok);
    EXPECT_EQ(simulator.state().Data.MeasCount, 1u);
}

// An edition's operation is held to the link's rule: none starts while another waits.
TEST_F(Zk3LinkTest, AnOperationStartedInsideAnotherIsRefusedAndSendsNothing) {
    // This user calls NullBalance from inside the progress callback at the first report above 0,
    // while the measurement read is still waiting on the line.
    struct NestingUser : ScriptedLinkUser {
        zk3::Zk3Link* zk3 = nullptr;
        std::optional<LinkResult> nested;
        void setProgress(int percent) override {
            ScriptedLinkUser::setProgress(percent);
            if (percent > 0 && !nested) nested = zk3->NullBalance();
        }
    } nesting;
    // A separate link is needed because the fixture's link reports to the fixture's own user, not
    // to this one.
    RecorderLink nestingLink(nesting, summer);
    nestingLink.SetTiming({2.0, 100});
    nestingLink.SetTransport(ConnectInProcess(simulator));
    ASSERT_TRUE(nestingLink.OpenPort());
    zk3::Zk3Link nestingZk3(nestingLink);
    // Set after the Zk3Link exists, because the user had to be built before its link.
    nesting.zk3 = &nestingZk3;

    zk3::SettingTyp setup;
    auto data = std::make_unique<zk3::MeasurementData>();
    // The outer read still ends Ok; only the nested call is refused.
    EXPECT_EQ(nestingZk3.ReadMeasurementData(setup, *data), link_result::Ok);
    ASSERT_TRUE(nesting.nested);
    EXPECT_EQ(*nesting.nested, RefusedWhileBusy);
    // The refused call never puts its request on the line.
    EXPECT_FALSE(simulator.requests().contains(QStringLiteral("na")));
}
