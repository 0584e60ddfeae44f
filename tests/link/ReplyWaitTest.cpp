// What ends the wait for a reply besides the reply itself: a byte left on the line from
// before is no part of it, an answer that is not the reply says what it was, and Cancel
// ends the wait at once.

#include "LinkFixture.h"

#include "link/Crc16.h"
#include "link/DumpFile.h"
#include "link/InProcessTransport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

using namespace talvero;

namespace {

// Ticks of 2 ms: the text receiver's time-out and the quiet gap are 18 ms; a block may
// take 10 s, far longer than any of these tests runs when the link does what it should.
constexpr LinkTiming SlowBlocks{2.0, 5000};

using ReplyWait = LinkTest;

// A link whose recorder answers every request with the same bytes.
class ScriptedAnswer : public testing::Test {
protected:
    void SetUp() override {
        auto transport = std::make_unique<InProcessTransport>();
        InProcessTransport* line = transport.get();
        line->setPeer([this, line](const QByteArray& bytes) {
            if (bytes.endsWith('\r') && !answer.isEmpty()) line->deliver(answer);
        });
        link.SetTransport(std::move(transport));
        link.SetTiming(SlowBlocks);
        ASSERT_TRUE(link.OpenPort());
    }

    QByteArray answer;
    SummerTimeTable summer;
    ScriptedLinkUser user;
    RecorderLink link{user, summer};
};

bool Inert(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F)) return false;
    return true;
}

} // namespace

// A "$" that comes after the reply it belonged to (a probe answered late, line noise)
// waits on the line when the next request goes out. It is discarded there: it never
// becomes the first byte of the next reply.
TEST_F(ReplyWait, AByteLeftOnTheLineIsDiscardedBeforeTheNextRequest) {
    QTemporaryDir dir;
    const QString dump = dir.filePath(QStringLiteral("r.VDP"));
    const struct {
        const char* name;
        int strayAfter; // request whose reply a "$" follows on its own
        std::function<LinkResult()> run;
    } cases[] = {
        {"read, after the statistics block", 1,
         [&] {
             SettingTyp setup;
             MeasurementData data;
             const LinkResult r = link.ReadMeasurementData(setup, data);
             if (r == link_result::Ok) ExpectSameRecordedPart(data, simulator.state().Data);
             return r;
         }},
        {"setup, after the setup code", 1,
         [&] {
             SettingTyp setup;
             const LinkResult r = link.ReadRecorderSetup(setup);
             EXPECT_EQ(setup.AmpliClasses, simulator.state().Setup.AmpliClasses);
             return r;
         }},
        {"connection probe, then the setup", 1,
         [&] {
             EXPECT_TRUE(link.WaitForConnection());
             SettingTyp setup;
             return link.ReadRecorderSetup(setup);
         }},
        {"dump, after the setup code", 1, [&] { return link.DumpRecorderData(dump); }},
        {"dump, after the statistics block", 10, [&] { return link.DumpRecorderData(dump); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatorFaults faults;
        faults.StrayAfter = c.strayAfter;
        simulator.restart(faults);
        EXPECT_EQ(c.run(), link_result::Ok) << link.LastError();
    }
    SettingTyp setup;
    MeasurementData data;
    ASSERT_EQ(link.ImportDumpFile(setup, data, dump), link_result::Ok) << link.LastError();
    ExpectSameRecordedPart(data, simulator.state().Data);
}

// A recorder that answers, but not with the reply asked for, is not reported silent
// ("check cables"): one byte other than "$" is its rejection, anything else incorrect
// data. A block request ends once the line has been quiet after such an answer.
TEST_F(ScriptedAnswer, AnAnswerThatIsNoReplyIsNamed) {
    RecorderBlock block = StartedBlock();
    SealBlock(block);
    const QByteArray cut = QByteArray(reinterpret_cast<const char*>(block.data()), 100);
    const struct {
        const char* name;
        QByteArray answer;
        bool block; // "xs" for a block, else "Z" for a text line
        LinkResult expected;
        const char* said; // in lastError()
    } cases[] = {
        {"rejected block request", "?", true, link_result::Rejected,
         "The recorder rejected \"xs\" (it answered \"?\" instead of a block)."},
        {"rejected text request", "?", false, link_result::Rejected,
         "The recorder rejected \"Z\" (it answered \"?\" instead of a text line)."},
        {"text for a block", "12 0 5\r$", true, link_result::IncorrectData,
         "The recorder answered \"12 0 5\\x0d$\" to \"xs\" instead of a block"},
        {"text without its end", "4203", false, link_result::IncorrectTransfer,
         "The reply to \"Z\" broke off after 4 bytes"},
        {"control bytes for a block", "\x1b]0;x\x07\x1b[2J", true, link_result::IncorrectData,
         "answered \"\\x1b]0;x\\x07\\x1b[2J\" to \"xs\""},
        {"a late acknowledge only", "$", false, link_result::Timeout, "No reply came for \"Z\""},
        {"silence", "", false, link_result::Timeout, "No reply came for \"Z\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answer = c.answer;
        // Cancel, long after the quiet gap would have ended the wait: a block request
        // that waits for its time-out instead ends with "Function aborted".
        user.cancelled = false;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [this] { user.cancelled = true; });
        watchdog.start(5000);
        SettingTyp setup;
        MeasurementData data;
        EXPECT_EQ(c.block ? link.ReadStatistics(data) : link.ReadRecorderSetup(setup), c.expected);
        EXPECT_TRUE(link.LastError().contains(QString::fromLatin1(c.said))) << link.LastError();
        EXPECT_TRUE(Inert(link.LastError())) << link.LastError();
    }
    // Silence is still a time-out; it waits out the block time-out, so that is short
    // here. A block that stopped after its start broke off.
    link.SetTiming({2.0, 20});
    for (const QByteArray& late : {QByteArray("$"), QByteArray()}) {
        answer = late;
        MeasurementData data;
        EXPECT_EQ(link.ReadStatistics(data), link_result::Timeout) << late.size() << " bytes";
    }
    answer = cut;
    MeasurementData data;
    EXPECT_EQ(link.ReadStatistics(data), link_result::IncorrectTransfer);
}

// Cancel (the progress dialog's button, Ctrl+C on a terminal) ends the wait for a silent
// recorder, not only the transfer between two requests.
TEST_F(ReplyWait, CancelEndsTheWaitForASilentRecorder) {
    link.SetTiming(SlowBlocks);
    QTemporaryDir dir;
    const QString dump = dir.filePath(QStringLiteral("r.VDP"));
    const struct {
        const char* name;
        int silentAfter;
        std::function<LinkResult()> run;
    } cases[] = {
        {"read, statistics block", 0,
         [&] {
             SettingTyp setup;
             MeasurementData data;
             return link.ReadMeasurementData(setup, data);
         }},
        {"dump, a peak-valley block", 40, [&] { return link.DumpRecorderData(dump); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatorFaults faults;
        faults.SilentAfter = c.silentAfter;
        simulator.restart(faults);
        user.cancelled = false;
        QTimer::singleShot(20, [this] { user.cancelled = true; });
        EXPECT_EQ(c.run(), link_result::Aborted);
        EXPECT_TRUE(link.LastError().startsWith(QStringLiteral("Cancelled while waiting")))
            << link.LastError();
        EXPECT_EQ(simulator.requests().size(), c.silentAfter + 1) << "nothing asked after Cancel";
        EXPECT_FALSE(link.Busy());
    }
    EXPECT_FALSE(QFile::exists(dump));
    EXPECT_FALSE(QFile::exists(UnreadableDumpPath(dump)));

    // A request that changes the recorder is waited for to its acknowledge or its
    // time-out, Cancel or not: the recorder may have done it already.
    SimulatorFaults silent;
    silent.SilentAfter = 0;
    simulator.restart(silent);
    user.cancelled = true;
    EXPECT_EQ(link.ClearRecordedData(), link_result::Timeout);
    EXPECT_EQ(link.LastError(), QStringLiteral("\"F\" was not acknowledged."));
}
