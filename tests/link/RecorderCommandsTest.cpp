/*
 * Runs RecorderLink's high-level commands against the LinkTest simulator. The tests check the
 * request letters sent, the parameter texts built, and how garbled, silent, rejected or invalid
 * replies are handled. Each test reads the logged requests from simulator.requests() and the
 * recorder's data from simulator.state(). restart() begins a fresh request log and applies any
 * faults, so a test sets state or faults first and restarts before the command under test.
 * Administrator mode decides whether invalid codes and dates are handed to the user for correction
 * or simply fail the read.
 */
#include "LinkFixture.h"

#include "data/Errors.h"

#include <QLocale>
#include <QRegularExpression>

using namespace talvero;

namespace {

class RecorderCommands : public LinkTest {
protected:
    // Reduces each logged request to its command, dropping parameters: two characters for commands
    // that start with x, one for all others.
    QStringList letters() const {
        QStringList out;
        for (const QString& r : simulator.requests())
            out << (r.startsWith(QLatin1Char('x')) ? r.left(2) : r.left(1));
        return out;
    }
};

RecorderShape Version(int sw) {
    // Builds a default recorder shape that differs only in SWVersion.
    RecorderShape shape;
    shape.SWVersion = sw;
    return shape;
}

bool Rising(const ClassLimits& limits) {
    // True when every class k from 1 to Count has an upper limit strictly above its lower one; a
    // Count of zero passes.
    for (int k = 1; k <= limits.Count(); ++k)
        if (limits.Upper(k) <= limits.Lower(k)) return false;
    return true;
}

} // namespace

// A simulated recorder must be one a user could send back unchanged: the parameters
// dialog refuses limits that do not rise.
TEST_F(RecorderCommands, TheSimulatedRecordersLimitsReadBackRising) {
    for (int classes : {8, 20, 32}) {
        RecorderShape shape;
        shape.FrequencyClasses = classes;
        shape.AmplitudeClasses = classes;
        // Both class counts are changed together, from 8 up to 32 classes.
        simulator.state() = DemoRecorder(shape);
        simulator.restart();
        SettingTyp setup;
        ASSERT_EQ(link.ReadRecorderSetup(setup), link_result::Ok) << link.LastError();
        EXPECT_EQ(setup.FreqClasses.Count(), classes);
        EXPECT_TRUE(Rising(setup.AmpliClasses)) << classes;
        EXPECT_TRUE(Rising(setup.FreqClasses)) << classes;
        EXPECT_TRUE(Rising(setup.TemprClasses)) << classes;
    }
}

TEST_F(RecorderCommands, RequestSequencesFollowTheSoftwareVersion) {
    struct Case {
        int version;
        const char* read;
        const char* send;
    } cases[] = {{39, "Z Z G G H H I I J J Q Q O O", "A B C D P N"},
                 {41, "Z Z G G H H I I J J Q Q O O", "A B C D P N"},
                 {42, "Z Z G G H H I I J J Q Q L L b b O O", "A B C D P K c N"}};
    // Every text request is sent twice, so the letters come in pairs; version 42 adds the L and b
    // reads and the K and c sends, while 39 and 41 give the same sequences.
    for (const auto& c : cases) {
        simulator.state() = DemoRecorder(Version(c.version));
        simulator.restart();
        SettingTyp setup;
        ASSERT_EQ(link.ReadRecorderSetup(setup), link_result::Ok) << c.version << link.LastError();
        EXPECT_EQ(letters().join(QLatin1Char(' ')), QString::fromLatin1(c.read)) << c.version;
        // The setup is read and then sent back unchanged, and it must equal the simulator's on
        // both legs.
        EXPECT_EQ(setup, simulator.state().Setup) << c.version;

        simulator.restart();
        ASSERT_EQ(link.SendRecorderSetup(setup), link_result::Ok) << c.version << link.LastError();
        EXPECT_EQ(letters().join(QLatin1Char(' ')), QString::fromLatin1(c.send)) << c.version;
        EXPECT_EQ(simulator.state().Setup, setup) << c.version;
    }
}

TEST_F(RecorderCommands, ParameterTexts) {
    ClassLimits eight;
    eight[0] = 8;
    for (int i = 1; i <= 10; ++i)
        eight[i] = 100 * i;
    const QString a = RecorderLink::ClassLimitsParameter(ClassKind::Amplitude, eight);
    // Eight classes give nine bounds of four digits each after a two-digit count: 2 + 9 × 4 = 38;
    // eight[10] is not sent.
    EXPECT_EQ(a.size(), 38);
    EXPECT_EQ(a, QStringLiteral("08") + QStringLiteral("0013") + QStringLiteral("0026") +
                     QStringLiteral("0038") + QStringLiteral("0051") + QStringLiteral("0064") +
                     QStringLiteral("0076") + QStringLiteral("0089") + QStringLiteral("0102") +
                     QStringLiteral("0115"));

    SettingTyp timing;
    timing.Duration = 10;
    timing.CycleTime = 600;
    timing.HistDuration = 5;
    // Duration, cycle time and history duration are zero-padded to 2, 5 and 2 digits.
    EXPECT_EQ(RecorderLink::TimingParameter(timing), QStringLiteral("10 00600 05"));

    EXPECT_EQ(RecorderLink::FilterParameter(1000), QStringLiteral("97"));
    EXPECT_EQ(RecorderLink::FilterParameter(2000), QStringLiteral("99"));
    EXPECT_EQ(RecorderLink::FilterParameter(0), QStringLiteral("00"));
    // The clock text is DDMMYYYYHHMM, so 5 July 2003 09:07 becomes 050720030907.
    EXPECT_EQ(RecorderLink::ClockParameter(At(2003, 7, 5, 9, 7)), QStringLiteral("050720030907"));

    // "." whatever the locale; moved back one hour inside summer time
    const QLocale before;
    // The German locale uses a decimal comma, so this checks that the point is used regardless.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    useSummerTime();
    SettingTyp dates;
    dates.BeginDate = At(2003, 12, 1, 12); // winter: as it is
    dates.EndDate = At(2003, 7, 15, 13);   // summer: 12:00 on the recorder
    // Dates go out as day numbers with five decimals, and 12:00 gives .50000; the summer end date
    // at 13:00 is sent as 12:00, so both fractions are .5.
    EXPECT_EQ(link.DatesParameter(dates), QStringLiteral("37956.50000 37817.50000"));
    // The default locale is restored so later tests are not affected.
    QLocale::setDefault(before);
}

TEST_F(RecorderCommands, SetupReadFailures) {
    struct Case {
        const char* name;
        SimulatorFaults faults;
        LinkResult expected;
        int requests; // sent before the sequence stopped
    };
    // Each text is read twice; a garbled one comes garbled every time it is asked.
    SimulatorFaults garbledG;
    // GarbledText counts requests from 1: the third request is the first G, and with FaultsRepeat
    // the second G is garbled too, so the read stops after 4 requests.
    garbledG.GarbledText = 3;
    garbledG.FaultsRepeat = true;
    SimulatorFaults silentQ;
    // The first ten requests, Z through the second J, are answered; Q, the eleventh, meets silence
    // and is asked three times, 13 requests in all.
    silentQ.SilentAfter = 10;
    SimulatorFaults garbledO;
    // In the sequence Z Z G G H H I I J J Q Q L L b b O O, request 17 is the first O, so the read
    // stops after 18 requests.
    garbledO.GarbledText = 17;
    garbledO.FaultsRepeat = true;
    const Case cases[] = {{"garbled amplitude classes", garbledG, link_result::IncorrectData, 4},
                          {"no reply to Q, asked three times", silentQ, link_result::Timeout, 13},
                          {"garbled filter code", garbledO, link_result::IncorrectData, 18}};
    for (const auto& c : cases) {
        simulator.restart(c.faults);
        SettingTyp setup;
        EXPECT_EQ(link.ReadRecorderSetup(setup), c.expected) << c.name;
        EXPECT_EQ(simulator.requests().size(), c.requests) << c.name;
    }
}

TEST_F(RecorderCommands, GarbledQReplyRaisesAConversionError) {
    SimulatorFaults faults;
    faults.GarbledText = 11; // "Q"
    faults.FaultsRepeat = true;
    simulator.restart(faults);
    SettingTyp setup;
    // A Q reply that cannot be converted escapes as ConvertError instead of a LinkResult, and the
    // link must still end not busy, with its status cleared.
    EXPECT_THROW(link.ReadRecorderSetup(setup), ConvertError);
    EXPECT_FALSE(link.Busy());
    EXPECT_EQ(user.statuses.last(), QString());
}

TEST_F(RecorderCommands, InvalidSetupCodeIsCorrectedOnlyByTheAdministrator) {
    SimulatorFaults faults;
    faults.GarbledText = 1;
    faults.FaultsRepeat = true;
    simulator.restart(faults);
    SettingTyp setup;
    EXPECT_EQ(link.ReadRecorderSetup(setup), link_result::IncorrectData);
    // Without admin mode the invalid code fails the read and the user is never asked.
    EXPECT_TRUE(user.questions.isEmpty());

    link.SetAdminMode(true);
    // The scripted answer replaces the code; its trailing digits become SerialNo 777.
    user.answers = {QStringLiteral("4203010100777")};
    simulator.restart(faults);
    ASSERT_EQ(link.ReadRecorderSetup(setup), link_result::Ok) << link.LastError();
    ASSERT_EQ(user.questions.size(), 1);
    // The question gives a title, the expected format, and the text to be corrected.
    EXPECT_EQ(user.questions[0],
              (QStringList{QStringLiteral("Setup-Code not valid"), QStringLiteral("SVHVWVTVEVSSS"),
                           QStringLiteral("#?~ x!")}));
    EXPECT_EQ(setup.SerialNo, 777);
    EXPECT_EQ(setup.SetupCode, QStringLiteral("4203010100777"));
}

TEST_F(RecorderCommands, StatisticsDatesAreCorrectedOnlyByTheAdministrator) {
    SimulatorFaults faults;
    faults.InvalidDates = true;
    simulator.restart(faults);
    MeasurementData data;
    EXPECT_EQ(link.ReadStatistics(data), link_result::IncorrectData);

    link.SetAdminMode(true);
    // The answer follows the DDMMYYYYHHMM format named in the question: 1 July 2003 09:00.
    user.answers = {QStringLiteral("010720030900")};
    MeasurementData corrected;
    ASSERT_EQ(link.ReadStatistics(corrected), link_result::Ok) << link.LastError();
    ASSERT_EQ(user.questions.size(), 1);
    EXPECT_EQ(user.questions[0].mid(0, 2),
              (QStringList{QStringLiteral("FirstMeas string not valid"),
                           QStringLiteral("DDMMYYYYHHMM")}));
    EXPECT_DOUBLE_EQ(corrected.FirstMeas, At(2003, 7, 1, 9));
}

TEST_F(RecorderCommands, StatisticsWithNoMeasurementLeaveTheDatesAlone) {
    // With MeasCount at zero the reply's dates are ignored, so the caller's 5 and 6 remain.
    simulator.state().Data.MeasCount = 0;
    MeasurementData data;
    data.FirstMeas = 5;
    data.LastMeas = 6;
    EXPECT_EQ(link.ReadStatistics(data), link_result::Ok);
    EXPECT_EQ(data.MeasCount, 0u);
    EXPECT_EQ(data.FirstMeas, 5);
    EXPECT_EQ(data.LastMeas, 6);
}

TEST_F(RecorderCommands, SummerTimeShiftsEveryDateExchanged) {
    // With summer time, a recorder clock of 10:00 in July reads as 11:00 on the PC, while a
    // December time is unchanged.
    useSummerTime();
    simulator.state().Clock = At(2003, 7, 15, 10);
    DateTime clock = 0;
    ASSERT_EQ(link.ReadRecorderClock(clock), link_result::Ok);
    EXPECT_DOUBLE_EQ(clock, At(2003, 7, 15, 11));
    simulator.state().Clock = At(2003, 12, 15, 10);
    ASSERT_EQ(link.ReadRecorderClock(clock), link_result::Ok);
    EXPECT_DOUBLE_EQ(clock, At(2003, 12, 15, 10));

    // statistics and "L" come from standard time and go back to it with "K"
    SettingTyp setup;
    MeasurementData data;
    ASSERT_EQ(link.ReadMeasurementData(setup, data), link_result::Ok) << link.LastError();
    EXPECT_DOUBLE_EQ(data.FirstMeas, simulator.state().Data.FirstMeas);
    EXPECT_NEAR(setup.BeginDate, simulator.state().Setup.BeginDate, 1e-5);
    setup.BeginDate = At(2003, 8, 1, 12);
    simulator.restart();
    ASSERT_EQ(link.SendRecorderSetup(setup), link_result::Ok);
    const QString k =
        simulator.requests().filter(QRegularExpression(QStringLiteral("^K"))).value(0);
    // 1 August 12:00 is sent as 11:00, and .45833 is 11/24 of a day.
    EXPECT_TRUE(k.startsWith(QStringLiteral("K37834.45833 "))) << k; // 11:00 on the recorder
    EXPECT_NEAR(simulator.state().Setup.BeginDate, setup.BeginDate, 1e-5);
}

TEST_F(RecorderCommands, InvalidClockFallsBackToThePcClockAfterTheWarning) {
    useSummerTime();
    SimulatorFaults faults;
    faults.InvalidDates = true; // month 13
    simulator.restart(faults);
    const DateTime pc = At(2003, 7, 15, 14, 30);
    link.SetPcClock([pc] { return pc; });
    DateTime clock = 0;
    // An invalid recorder clock still gives Ok, after one warning, with the PC time.
    EXPECT_EQ(link.ReadRecorderClock(clock), link_result::Ok);
    EXPECT_EQ(user.warnings,
              QStringList{QStringLiteral(
                  "The recorder date/time is not valid,\ruse date/time of PC instead.")});
    EXPECT_DOUBLE_EQ(clock, pc); // the PC already keeps summer time
}

TEST_F(RecorderCommands, ClockAndServiceCommands) {
    ASSERT_EQ(link.SetRecorderClock(At(2004, 2, 29, 23, 59)), link_result::Ok);
    // The clock command is T followed by DDMMYYYYHHMM; 29 February 2004 checks that the leap day
    // survives the round trip.
    EXPECT_EQ(simulator.requests().last(), QStringLiteral("T290220042359"));
    EXPECT_DOUBLE_EQ(simulator.state().Clock, At(2004, 2, 29, 23, 59));

    const std::uint32_t before = simulator.state().Data.MeasCount;
    simulator.restart();
    ASSERT_EQ(link.StartSingleMeasurement(), link_result::Ok);
    // A single measurement first asks Q twice and then sends X.
    EXPECT_EQ(simulator.requests(),
              (QStringList{QStringLiteral("Q"), QStringLiteral("Q"), QStringLiteral("X")}));
    EXPECT_EQ(simulator.state().Data.MeasCount, before + 1);
    EXPECT_TRUE(user.statuses.contains(QStringLiteral("Single measurement is running...")));

    ASSERT_EQ(link.ClearRecordedData(), link_result::Ok);
    EXPECT_EQ(simulator.state().Data.MeasCount, 0u);
    ASSERT_EQ(link.ResetRecorder(), link_result::Ok);
    // Requests build up across commands until restart: after Q Q X, Clear sends F and Reset sends
    // R.
    EXPECT_EQ(simulator.requests().mid(3), (QStringList{QStringLiteral("F"), QStringLiteral("R")}));
    EXPECT_TRUE(user.statuses.contains(QStringLiteral("Clear recorded data...")));
    EXPECT_TRUE(user.statuses.contains(QStringLiteral("Reset recorder...")));
}

TEST_F(RecorderCommands, RejectedCommandGives6AndStopsTheSequence) {
    SimulatorFaults faults;
    faults.Rejected = {QStringLiteral("P")};
    simulator.restart(faults);
    // A rejected P ends SendRecorderSetup with Rejected and nothing after it is sent, so five
    // requests in all.
    EXPECT_EQ(link.SendRecorderSetup(simulator.state().Setup), link_result::Rejected);
    EXPECT_EQ(simulator.requests().size(), 5); // A, B, C, D, P
    faults.Rejected = {QStringLiteral("R")};
    simulator.restart(faults);
    EXPECT_EQ(link.ResetRecorder(), link_result::Rejected);
}
