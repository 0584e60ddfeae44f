// A read over a noisy line: a reply damaged once is asked for again and the read ends
// with what the recorder holds; a reply damaged every time ends the read with what went
// wrong each time; a text reply is used only when two reads agree; a request that
// changes the recorder is never repeated; and nothing read is stored unless it is what
// the recorder sent.

#include "LinkFixture.h"

#include "link/Crc16.h"
#include "link/DumpFile.h"
#include "link/InProcessTransport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

using namespace talvero;

namespace {

class NoisyLine : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        // The rest of a paused reply comes well after a block is taken as cut off (38 ms)
        // and a text line's wait (18 ms) has ended.
        pauseMs = 80;
    }
    LinkResult read() {
        ClearRecorderSetup(setup);
        ClearMeasurementData(data);
        return link.ReadMeasurementData(setup, data);
    }
    void expectTheRecordersMeasurement() {
        EXPECT_EQ(setup, simulator.state().Setup);
        ExpectSameRecordedPart(data, simulator.state().Data);
    }
    SimulatorFaults faults() const {
        SimulatorFaults f;
        f.PauseMs = pauseMs;
        return f;
    }

    int pauseMs = 0;
    SettingTyp setup;
    MeasurementData data;
};

// A link whose recorder answers the n-th request with the n-th of the answers given (the
// last one again once they are used up).
class AnswersInTurn : public testing::Test {
protected:
    void SetUp() override {
        auto transport = std::make_unique<InProcessTransport>();
        InProcessTransport* line = transport.get();
        line->setPeer([this, line](const QByteArray& bytes) {
            if (!bytes.endsWith('\r') || answers.isEmpty()) return;
            requests << QString::fromLatin1(bytes.chopped(1));
            const qsizetype n = std::min(requests.size(), answers.size()) - 1;
            if (answers[n].isEmpty()) return;
            if (delayMs == 0)
                line->deliver(answers[n]);
            else
                QTimer::singleShot(delayMs, line, [line, a = answers[n]] { line->deliver(a); });
        });
        link.SetTransport(std::move(transport));
        link.SetTiming({2.0, 5000}); // a block may take 10 s to begin
        ASSERT_TRUE(link.OpenPort());
    }

    QList<QByteArray> answers;
    int delayMs = 0; // the recorder takes this long over each answer
    QStringList requests;
    SummerTimeTable summer;
    ScriptedLinkUser user;
    RecorderLink link{user, summer};
};

QByteArray Block(int marker) {
    RecorderBlock block = StartedBlock();
    block[8] = static_cast<std::uint8_t>(marker);
    SealBlock(block);
    return QByteArray(reinterpret_cast<const char*>(block.data()), RecorderBlockSize);
}

} // namespace

// One damaged byte in one reply, in every kind of reply the read takes, at its first
// byte, in its middle, at its last byte and in a block's CRC: the reply is asked for
// again (a block once more, a text line until two reads agree) and the read ends with
// exactly what the recorder holds.
TEST_F(NoisyLine, OneDamagedByteInAnyReplyIsCuredByAskingAgain) {
    const struct {
        const char* request;
        LineFault fault;
        int at;
        int sends; // of that request in all; 0: a fault the receiver passes over
    } cases[] = {
        // the statistics block and a peak-valley block: start text, payload, CRC
        {"xs", LineFault::Flip, 0, 2},
        {"xs", LineFault::Flip, 69, 2},
        {"xs", LineFault::Flip, -1, 2},
        {"xs", LineFault::Flip, 136, 2},
        {"xs", LineFault::Drop, 0, 2},
        {"xs", LineFault::Drop, 69, 2},
        {"xs", LineFault::Drop, -1, 2},
        {"xs", LineFault::Pause, 3, 2},
        {"xs", LineFault::Pause, 69, 2},
        {"xs", LineFault::Insert, 69, 2},
        {"xs", LineFault::Double, 69, 2},
        {"xs", LineFault::Insert, 0, 1}, // noise before the start text is skipped
        {"xp40", LineFault::Flip, 0, 2},
        {"xp40", LineFault::Flip, 20, 2},
        {"xp40", LineFault::Flip, 137, 2},
        {"xp40", LineFault::Flip, 136, 2},
        {"xp40", LineFault::Drop, 100, 2},
        {"xt", LineFault::Double, 50, 2},
        // text lines: the setup code, class limits, timing, dates, filter codes; the first
        // byte, the middle, the closing CR and "$"
        {"Z", LineFault::Flip, 0, 3},
        {"Z", LineFault::Flip, 6, 3},
        {"Z", LineFault::Flip, -2, 3},
        {"Z", LineFault::Flip, -1, 3},
        {"Z", LineFault::Drop, 12, 3},
        {"Z", LineFault::Insert, 0, 3},
        {"G", LineFault::Flip, 0, 3},
        {"G", LineFault::Flip, 40, 3},
        {"G", LineFault::Drop, -1, 3},
        {"H", LineFault::Double, 30, 3},
        {"H", LineFault::Pause, 30, 3},
        {"I", LineFault::Flip, 0, 3},
        {"J", LineFault::Insert, 10, 3},
        {"Q", LineFault::Flip, 0, 3}, // 10 s would become 11 s
        {"Q", LineFault::Drop, 0, 3}, // 10 s would become 0 s
        {"Q", LineFault::Pause, 0, 3},
        {"L", LineFault::Flip, 3, 3},
        {"b", LineFault::Flip, 0, 3},
        {"b", LineFault::Pause, 1, 3}, // broke off after its first byte
        {"O", LineFault::Flip, -1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.request << " fault " << int(c.fault) << " at " << c.at);
        SimulatorFaults f = faults();
        f.DamagedRequest = QString::fromLatin1(c.request);
        f.DamageKind = c.fault;
        f.DamageAt = c.at;
        simulator.restart(f);
        user.repeats.clear();
        ASSERT_EQ(read(), link_result::Ok) << link.LastError();
        EXPECT_EQ(simulator.repliesDamaged(), 1);
        expectTheRecordersMeasurement();
        const int sends =
            static_cast<int>(simulator.requests().count(QString::fromLatin1(c.request)));
        if (c.sends == 1) {
            EXPECT_EQ(sends, 1);
            EXPECT_TRUE(user.repeats.isEmpty()) << user.repeats.join(QLatin1Char('\n'));
        } else {
            EXPECT_EQ(sends, c.sends);
            // the user hears of it once, naming the request
            ASSERT_EQ(user.repeats.size(), 1) << user.repeats.join(QLatin1Char('\n'));
            EXPECT_TRUE(user.repeats[0].startsWith(
                QStringLiteral("\"%1\" asked again").arg(QLatin1String(c.request))))
                << user.repeats[0];
        }
    }
}

// A reply damaged each time: the read fails once the request was sent three times, and
// says what went wrong each time. A block that stops part way is cut off after a second
// without a byte, not after the two minutes a block may take to begin.
TEST_F(NoisyLine, AReplyDamagedEveryTimeEndsTheReadNamingEachTry) {
    link.SetTiming({2.0, 5000}); // 10 s for a block to begin
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("traffic.log"));
    QString error;
    ASSERT_TRUE(link.OpenTrafficLog(log, error)) << error;
    const struct {
        const char* name;
        void (*fault)(SimulatorFaults&);
        const char* request;
        LinkResult expected;
        const char* said;
    } cases[] = {
        {"wrong CRC", [](SimulatorFaults& f) { f.BadCrcBlock = 41; }, "xp39",
         link_result::IncorrectTransfer, "The block of \"xp39\" has a wrong CRC (asked 3 times)."},
        {"cut block", [](SimulatorFaults& f) { f.CutBlock = 1; }, "xs",
         link_result::IncorrectTransfer,
         "The reply to \"xs\" broke off after 100 bytes (asked 3 times)."},
        {"garbled text", [](SimulatorFaults& f) { f.GarbledText = 5; }, "H",
         link_result::IncorrectData, "The frequency class count \"#?~\" is no whole number."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatorFaults f = faults();
        f.FaultsRepeat = true;
        c.fault(f);
        simulator.restart(f);
        // Cancel long after a cut-off block should have been given up on: a wait for the
        // rest of it ends with "Function aborted" instead.
        user.cancelled = false;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [this] { user.cancelled = true; });
        watchdog.start(5000);
        EXPECT_EQ(read(), c.expected);
        EXPECT_EQ(link.LastError(), QString::fromLatin1(c.said));
        // a text line that reads the same each time is what the recorder says: no repeat
        EXPECT_EQ(simulator.requests().count(QString::fromLatin1(c.request)),
                  c.expected == link_result::IncorrectData ? 2 : 3);
        EXPECT_FALSE(link.Busy());
    }
    // The traffic log shows every try.
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("\"xp39\" asked again (try 2 of 3): The block of \"xp39\" has a "
                              "wrong CRC."));
    EXPECT_TRUE(text.contains("\"xp39\" asked again (try 3 of 3)"));
    EXPECT_TRUE(text.contains("\"xs\" asked again (try 3 of 3): The reply to \"xs\" broke off "
                              "after 100 bytes."));
}

// Tries that fail in different ways are each named, in turn.
TEST_F(AnswersInTurn, EachTryIsNamedInTheMessage) {
    const QByteArray good = Block(7);
    answers = {good.left(60), "?x", good.left(137)};
    MeasurementData data;
    EXPECT_EQ(link.ReadStatistics(data), link_result::IncorrectTransfer);
    EXPECT_EQ(requests, QStringList(3, QStringLiteral("xs")));
    EXPECT_EQ(link.LastError(),
              QStringLiteral("The reply to \"xs\" broke off after 60 bytes; then the recorder "
                             "answered \"?x\" to \"xs\" instead of a block; then the reply to "
                             "\"xs\" broke off after 137 bytes (asked 3 times)."));
    EXPECT_EQ(user.repeats.size(), 2);
}

// Each text reply is read twice and used when both agree; a third read decides between
// two that differ, and three that all differ end the read: the line garbles the answers.
TEST_F(AnswersInTurn, TextRepliesAreConfirmedByASecondRead) {
    const struct {
        const char* name;
        QList<QByteArray> answers;
        LinkResult expected;
        int requests;
        const char* code; // the setup code used
    } cases[] = {
        {"two alike",
         {"4203010100123\r$", "4203010100123\r$"},
         link_result::Ok,
         2,
         "4203010100123"},
        {"the first one garbled",
         {"420301010023\r$", "4203010100123\r$", "4203010100123\r$"},
         link_result::Ok,
         3,
         "4203010100123"},
        {"the second one garbled",
         {"4203010100123\r$", "4203010100124\r$", "4203010100123\r$"},
         link_result::Ok,
         3,
         "4203010100123"},
        {"no two alike",
         {"4203010100123\r$", "4203010100124\r$", "4203010100125\r$", "4203010100123\r$"},
         link_result::IncorrectData,
         3,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answers = c.answers;
        // after the setup code the recorder answers nothing more
        answers << QByteArray();
        requests.clear();
        user.repeats.clear();
        SettingTyp setup;
        EXPECT_EQ(link.ReadRecorderSetup(setup),
                  c.expected == link_result::Ok ? link_result::Timeout : c.expected);
        EXPECT_EQ(requests.count(QStringLiteral("Z")), c.requests);
        if (c.expected == link_result::Ok) {
            EXPECT_EQ(setup.SetupCode, QString::fromLatin1(c.code));
            EXPECT_EQ(user.repeats.filter(QStringLiteral("\"Z\"")).size(), c.requests == 3 ? 1 : 0);
        } else {
            EXPECT_EQ(link.LastError(),
                      QStringLiteral("The line garbles the recorder's answers: three replies to "
                                     "\"Z\" differ (\"4203010100123\", \"4203010100124\", "
                                     "\"4203010100125\")."));
        }
    }
}

// A reply that breaks off is no rejection, whatever its first byte; a rejection is one
// byte that no reply of that kind starts with, and is not asked for again. A late "$"
// before it changes nothing.
TEST_F(AnswersInTurn, ABreakOffIsNoRejection) {
    const struct {
        const char* name;
        QByteArray answer;
        bool block;
        LinkResult expected;
        int requests;
        const char* said;
    } cases[] = {
        {"a text line after one byte", "1", false, link_result::IncorrectTransfer, 3,
         "The reply to \"Z\" broke off after 1 byte (asked 3 times)."},
        {"a text line after four bytes", "4203", false, link_result::IncorrectTransfer, 3,
         "The reply to \"Z\" broke off after 4 bytes (asked 3 times)."},
        {"a block after its first byte", "B", true, link_result::IncorrectTransfer, 3,
         "The reply to \"xs\" broke off after 1 byte (asked 3 times)."},
        {"a block in its start text", "bOD", true, link_result::IncorrectTransfer, 3,
         "The reply to \"xs\" broke off after 3 bytes (asked 3 times)."},
        {"a text request rejected", "?", false, link_result::Rejected, 1,
         "The recorder rejected \"Z\" (it answered \"?\" instead of a text line)."},
        {"a block request rejected", "?", true, link_result::Rejected, 1,
         "The recorder rejected \"xs\" (it answered \"?\" instead of a block)."},
        {"a late $, then the rejection of a text request", "$?", false, link_result::Rejected, 1,
         "The recorder rejected \"Z\" (it answered \"$?\" instead of a text line)."},
        {"a late $, then the rejection of a block request", "$?", true, link_result::Rejected, 1,
         "The recorder rejected \"xs\" (it answered \"$?\" instead of a block)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answers = {c.answer};
        requests.clear();
        SettingTyp setup;
        MeasurementData data;
        EXPECT_EQ(c.block ? link.ReadStatistics(data) : link.ReadRecorderSetup(setup), c.expected);
        EXPECT_EQ(requests.size(), c.requests);
        EXPECT_EQ(link.LastError(), QString::fromLatin1(c.said));
    }
}

// Cancel while a text reply is awaited ends the wait at once, says so, and asks nothing
// more: a wait that went on would take the reply the recorder sends after 2 s (the text
// time-out is 10 s here) and read on.
TEST_F(AnswersInTurn, CancelEndsTheWaitForATextReply) {
    PortSettings port = link.Port();
    port.TimeoutTicks = 5000;
    link.SetPort(port);
    answers = {"4203010100123\r$"};
    delayMs = 2000;
    QTimer::singleShot(20, [this] { user.cancelled = true; });
    SettingTyp setup;
    EXPECT_EQ(link.ReadRecorderSetup(setup), link_result::Aborted);
    EXPECT_EQ(link.LastError(), QStringLiteral("Cancelled while waiting for the reply to \"Z\"."));
    EXPECT_EQ(requests, QStringList{QStringLiteral("Z")});
    EXPECT_TRUE(setup.SetupCode.isEmpty());
    EXPECT_FALSE(link.Busy());
}

// A request that changes the recorder is sent once, whatever becomes of its acknowledge:
// the recorder may have done it already.
TEST_F(NoisyLine, ARequestThatChangesTheRecorderIsNeverRepeated) {
    const QString timing =
        QLatin1Char('P') + RecorderLink::TimingParameter(simulator.state().Setup);
    const struct {
        QString request;
        LineFault fault;
        std::function<LinkResult()> run;
    } cases[] = {
        {QStringLiteral("F"), LineFault::Flip, [this] { return link.ClearRecordedData(); }},
        {QStringLiteral("R"), LineFault::Drop, [this] { return link.ResetRecorder(); }},
        {QStringLiteral("X"), LineFault::Pause, [this] { return link.StartSingleMeasurement(); }},
        {timing, LineFault::Flip,
         [this] { return link.SendRecorderSetup(simulator.state().Setup); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.toStdString());
        SimulatorFaults f = faults();
        f.PauseMs = 800; // the acknowledge comes too late
        f.DamagedRequest = c.request;
        f.DamageKind = c.fault;
        simulator.restart(f);
        EXPECT_NE(c.run(), link_result::Ok);
        EXPECT_EQ(simulator.requests().count(c.request), 1);
        EXPECT_EQ(simulator.repliesDamaged(), 1);
    }
}

// A setup that no recorder can hold is refused with the value named, by the live read and
// by the dump import alike.
TEST_F(NoisyLine, ASetupNoRecorderHoldsIsRefusedByName) {
    QTemporaryDir dir;
    const QString dump = dir.filePath(QStringLiteral("r.VDP"));
    const RecorderState clean = DemoRecorder();
    const struct {
        const char* name;
        void (*change)(SettingTyp&);
        const char* said;
    } cases[] = {
        {"a frequency limit below the one before", [](SettingTyp& s) { s.FreqClasses[5] = 2; },
         "The frequency class limits fall: class 3 ends at 2 Hz, below class 2's 5 Hz."},
        {"a first limit below the lowest", [](SettingTyp& s) { s.FreqClasses[1] = 4; },
         "The frequency class limits fall: class 1 ends at 3 Hz, below the lowest value 4 Hz."},
        {"a temperature top below its lowest",
         [](SettingTyp& s) {
             s.TemprClasses[2] = -30;
             s.TemprClasses[34] = -30;
         },
         "The temperature class limits fall: class 32 ends at -30 C, below class 31's 42 C."},
        {"a setup code one digit short",
         [](SettingTyp& s) { s.SetupCode = QStringLiteral("420301010023"); },
         "The setup code \"420301010023\" has 12 characters; a recorder's has 13."},
        {"a duration of 0 s", [](SettingTyp& s) { s.Duration = 0; },
         "The measurement duration 0 s is outside 1..60 s."},
        {"a duration of 61 s", [](SettingTyp& s) { s.Duration = 61; },
         "The measurement duration 61 s is outside 1..60 s."},
        {"a cycle time of 3601 s", [](SettingTyp& s) { s.CycleTime = 3601; },
         "The cycle time 3601 s is outside 0..3600 s."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        simulator.state() = clean;
        c.change(simulator.state().Setup);
        simulator.restart();
        SettingTyp setup;
        EXPECT_EQ(link.ReadRecorderSetup(setup), link_result::IncorrectData);
        EXPECT_EQ(link.LastError(), QString::fromLatin1(c.said));

        SaveDumpFile(dump, RecorderDumpOf(simulator.state().Setup, simulator.state().Data, summer));
        MeasurementData data;
        EXPECT_EQ(link.ImportDumpFile(setup, data, dump), link_result::IncorrectData);
        EXPECT_TRUE(link.LastError().endsWith(QString::fromLatin1(c.said))) << link.LastError();
    }
    // Equal neighbours are held: two limits may share one recorder code.
    simulator.state() = clean;
    simulator.state().Setup.FreqClasses[5] = simulator.state().Setup.FreqClasses[4];
    simulator.restart();
    SettingTyp setup;
    EXPECT_EQ(link.ReadRecorderSetup(setup), link_result::Ok) << link.LastError();
}

// On a line that damages every tenth reply, a read ends with the recorder's measurement
// or fails: never with anything else, and never naming a rejection the recorder did not
// make.
TEST_F(NoisyLine, ANoisyLineNeverStoresAWrongByte) {
    for (const quint32 seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        SimulatorFaults f = faults();
        f.LineNoise = 0.1;
        f.Seed = seed;
        simulator.restart(f);
        user.repeats.clear();
        const LinkResult result = read();
        EXPECT_GT(simulator.repliesDamaged(), 10);
        if (result == link_result::Ok) {
            expectTheRecordersMeasurement();
            EXPECT_FALSE(user.repeats.isEmpty());
        } else {
            EXPECT_NE(result, link_result::Rejected) << link.LastError();
            EXPECT_TRUE(link.LastError().contains(QLatin1String("asked 3 times")) ||
                        link.LastError().contains(QLatin1String("three replies")))
                << link.LastError();
        }
    }
}

// The same seed damages the same replies in the same way, about as often as asked.
TEST(LineNoise, FollowsItsSeed) {
    const auto replies = [](double rate, quint32 seed) {
        RecorderSimulator simulator;
        SimulatorFaults f;
        f.LineNoise = rate;
        f.Seed = seed;
        simulator.restart(f);
        QList<QByteArray> out;
        for (int i = 0; i < 256; ++i) {
            const RecorderSimulator::Reply reply =
                simulator.feed(QStringLiteral("xp%1\r").arg(i).toLatin1());
            out << reply.Bytes + "|" + reply.Paused;
        }
        return std::make_pair(out, simulator.repliesDamaged());
    };
    const auto first = replies(0.2, 7);
    EXPECT_EQ(replies(0.2, 7), first);
    EXPECT_NE(replies(0.2, 8), first);
    EXPECT_GT(first.second, 30);
    EXPECT_LT(first.second, 80);
    EXPECT_EQ(replies(0, 7).second, 0);
}
