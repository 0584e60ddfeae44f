/*
 * Tests RecorderLink's byte-level receiving over an in-process transport. The fixture records
 * every byte the link sends and lets each test push scripted replies onto the line. The tests
 * check block framing and CRC, text replies ending in CR and "$", acknowledges, word splitting,
 * connection probing, the traffic log and a closed port. The last two suites need no open link:
 * they check how port settings are read from an INI file, how a port number maps to a device, and
 * the warning given when opening fails.
 */
#include "LinkFixture.h"

#include "link/Crc16.h"
#include "link/InProcessTransport.h"
#include "link/PortSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

namespace {
// The links here shift no dates.
const talvero::SummerTimeTable NoSummerTime;
} // namespace

using namespace talvero;

namespace {

// A link whose other end is the test: replies are scripted byte for byte.
class Packets : public testing::Test {
protected:
    void SetUp() override {
        // The peer callback appends every byte the link writes to sent, so a test can compare
        // exactly what went out.
        auto transport = std::make_unique<InProcessTransport>(
            [this](const QByteArray& bytes) { sent += bytes; });
        // The raw pointer is taken before the unique_ptr moves into the link, because afterwards
        // only the link holds it; tests use it to deliver replies.
        line = transport.get();
        link.SetTransport(std::move(transport));
        // Ticks of 2 ms with a block limit of 50 ticks keep any wait that times out short.
        link.SetTiming({2.0, 50});
        // An ASSERT here stops the test when the port fails to open, so no test body runs against
        // a closed link.
        ASSERT_TRUE(link.OpenPort());
    }

    ScriptedLinkUser user;
    RecorderLink link{user, NoSummerTime};
    InProcessTransport* line = nullptr;
    QByteArray sent;
};

RecorderBlock SealedBlock(std::uint8_t fill) {
    // Bytes 8 to 135 carry the fill value; sealing afterwards makes BlockCrcMatches accept the
    // block, as the Crc test checks.
    RecorderBlock b = StartedBlock();
    for (int i = 8; i < 136; ++i)
        b[std::size_t(i)] = fill;
    SealBlock(b);
    return b;
}

QByteArray Bytes(const RecorderBlock& b) {
    // Copies exactly RecorderBlockSize bytes, so the block goes onto the line as raw wire bytes.
    return QByteArray(reinterpret_cast<const char*>(b.data()), RecorderBlockSize);
}

} // namespace

TEST(Crc, CheckValueAndBlockSeal) {
    const char* text = "123456789";
    // Pins Crc16 to its result for the nine-byte ASCII string "123456789".
    EXPECT_EQ(Crc16(reinterpret_cast<const std::uint8_t*>(text), 9), 0xBB3D);
    RecorderBlock b = SealedBlock(7);
    EXPECT_TRUE(BlockCrcMatches(b));
    // Flipping a single payload bit must make the sealed CRC disagree.
    b[40] ^= 1;
    EXPECT_FALSE(BlockCrcMatches(b));
}

TEST_F(Packets, BlockReceiverFindsTheStartTextAnyCaseAndChecksTheCrc) {
    RecorderBlock lower = SealedBlock(3);
    // The start text is written in lower case and the block resealed, so only the case differs
    // from a normal block and the CRC still matches.
    std::copy_n("bodp", 4, lower.begin());
    SealBlock(lower);
    // noise before the start text is skipped; the block arrives in pieces
    const QByteArray wire = QByteArray("\x01zB") + Bytes(lower);
    // Three noise bytes come first, then the block split at byte 50 across two deliveries, which
    // tests both skipping and reassembly.
    line->deliver(wire.left(50));
    line->deliver(wire.mid(50));
    ASSERT_EQ(link.ReceiveBlock(), link_result::Ok);
    EXPECT_EQ(link.ReplyBlock(), lower);

    RecorderBlock bad = SealedBlock(4);
    // Corrupting byte 137 leaves the start text intact but makes the CRC check fail.
    bad[137] ^= 0xFF;
    line->deliver(Bytes(bad));
    EXPECT_EQ(link.ReceiveBlock(), link_result::IncorrectTransfer);

    // a block that stops before it is whole broke off: its transfer is damaged
    line->deliver(Bytes(SealedBlock(5)).left(137));
    EXPECT_EQ(link.ReceiveBlock(), link_result::IncorrectTransfer);
}

TEST_F(Packets, TextReceiverEndsOnCrDollar) {
    struct Case {
        QByteArray wire;
        QString text;
    } cases[] = {{"8 0 255 128\r$", QStringLiteral("8 0 255 128")},
                 {"\r$", QString()},
                 {"a\rb$\r$", QStringLiteral("a\rb$")}};
    // Only a CR followed at once by "$" ends a reply: in the third case the lone CR and the lone
    // "$" stay part of the text.
    for (const auto& c : cases) {
        line->deliver(c.wire);
        link.ReceiveText();
        EXPECT_FALSE(link.TimedOut());
        EXPECT_EQ(link.ReplyText(), c.text);
    }
    // a reply past 511 bytes is refused, never written past the buffer
    line->deliver(QByteArray(511, 'x') + "\r$");
    link.ReceiveText();
    EXPECT_FALSE(link.Overflowed());
    EXPECT_EQ(link.ReplyText().size(), 511);
    // One byte more, 512 in all, sets Overflowed.
    line->deliver(QByteArray(512, 'x') + "\r$");
    link.ReceiveText();
    EXPECT_TRUE(link.Overflowed());
}

TEST_F(Packets, AcknowledgeIsDollarAnythingElseIsARejection) {
    line->deliver("$");
    EXPECT_EQ(link.ReceiveAck(), link_result::Ok);
    line->deliver("?");
    EXPECT_EQ(link.ReceiveAck(), link_result::Rejected);
    // A bounded wait on an empty line returns Timeout, not Rejected.
    EXPECT_EQ(link.ReceiveAckWithin(3), link_result::Timeout);
}

TEST_F(Packets, NextWordTakesBlankSeparatedWords) {
    QString text = QStringLiteral("  8 0\t255");
    // Leading spaces are skipped and only a space ends a word, so the tab stays inside the second
    // word; each call removes what it returned from text.
    EXPECT_EQ(RecorderLink::NextWord(text), QStringLiteral("8"));
    EXPECT_EQ(RecorderLink::NextWord(text), QStringLiteral("0\t255"));
    EXPECT_EQ(text, QString());
    EXPECT_EQ(RecorderLink::NextWord(text), QString());
}

TEST_F(Packets, WaitForConnectionGivesUpAfterSixSilentProbes) {
    // With no peer answering, six CR probes go out and the status is set and then cleared.
    EXPECT_FALSE(link.WaitForConnection());
    EXPECT_EQ(sent, QByteArray(6, '\r'));
    EXPECT_EQ(user.statuses, (QStringList{QStringLiteral("Waiting for connection..."), QString()}));

    // a stale "$" from before the probe was armed does not count
    sent.clear();
    // The "$" is delivered and events are processed before WaitForConnection starts, so it is
    // stale; six probes still go out.
    line->deliver("$");
    QCoreApplication::processEvents();
    EXPECT_FALSE(link.WaitForConnection());
    EXPECT_EQ(sent.size(), 6);
}

TEST_F(Packets, TrafficLogHoldsEveryByteWithItsDirection) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("traffic.log"));
    QString error;
    ASSERT_TRUE(link.OpenTrafficLog(path, error)) << error;
    line->deliver("$");
    link.SendText(QStringLiteral("xs\r"));
    EXPECT_EQ(link.ReceiveAck(), link_result::Ok);
    link.Traffic().close();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(file.readAll());
    // Each log line shows the direction (> sent, < received), the hex bytes, and then the text
    // between bars with CR shown as a dot.
    EXPECT_TRUE(log.contains(QRegularExpression(QStringLiteral("> 78 73 0D +\\|xs\\.\\|"))))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QRegularExpression(QStringLiteral("< 24 +\\|\\$\\|"))))
        << log.toStdString();
}

TEST_F(Packets, ClosedPortFailsAtOnce) {
    link.ClosePort();
    MeasurementData data;
    // A closed port returns Timeout without waiting and leaves a message in LastError.
    EXPECT_EQ(link.ReadStatistics(data), link_result::Timeout);
    EXPECT_FALSE(link.LastError().isEmpty());
}

TEST(PortSettingsFile, DefaultsAndDeviceMapping) {
    QTemporaryDir dir;
    QSettings empty(dir.filePath(QStringLiteral("a.ini")), QSettings::IniFormat);
    // An empty INI file gives port 1 and 9 ticks.
    const PortSettings defaults = ReadPortSettings(empty);
    EXPECT_EQ(defaults.Number, 1);
    EXPECT_EQ(defaults.TimeoutTicks, 9);

    QSettings odd(dir.filePath(QStringLiteral("b.ini")), QSettings::IniFormat);
    odd.setValue(QStringLiteral("COM/Number"), QStringLiteral("two"));
    odd.setValue(QStringLiteral("COM/Timeout"), QStringLiteral("0"));
    odd.setValue(QStringLiteral("COM/Device1"), QStringLiteral("/dev/pts/7"));
    // A non-numeric Number and a zero Timeout fall back to the same defaults, while Device1
    // supplies the device path for port 1.
    const PortSettings fallback = ReadPortSettings(odd);
    EXPECT_EQ(fallback.Number, 1);
    EXPECT_EQ(fallback.TimeoutTicks, 9);
    EXPECT_EQ(fallback.Device, QStringLiteral("/dev/pts/7"));

    ScriptedLinkUser user;
    RecorderLink link{user, NoSummerTime};
    // SetPortNumber writes the number back to COM/Number as text.
    link.SetPortNumber(3, odd);
    EXPECT_EQ(odd.value(QStringLiteral("COM/Number")).toString(), QStringLiteral("3"));
    odd.setValue(QStringLiteral("COM/TrafficLog"), dir.filePath(QStringLiteral("t.log")));
    // LoadPortSettings returns the stored number and opens the traffic log named in
    // COM/TrafficLog.
    EXPECT_EQ(link.LoadPortSettings(odd), 3);
    EXPECT_TRUE(link.Traffic().isOpen());

    const QStringList present = {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyACM0"),
                                 QStringLiteral("/dev/ttyS0")};
    // Port numbers count from 1 through the list of present devices; 4 is past its three entries,
    // so the result is empty.
    EXPECT_EQ(DeviceForPort(1, present), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(DeviceForPort(3, present), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(DeviceForPort(4, present), QString());
}

TEST(PortOpening, FailureWarnsWithThePortNumber) {
    ScriptedLinkUser user;
    RecorderLink link{user, NoSummerTime};
    PortSettings port;
    port.Number = 4;
    port.Device = QStringLiteral("/nonexistent/tty");
    link.SetPort(port);
    // The warning names the port as COM plus its number, not the device path, and after the failed
    // open the link will not wait for a connection.
    EXPECT_FALSE(link.OpenPort());
    EXPECT_EQ(user.warnings, QStringList{QStringLiteral(
                                 "Cannot open serial interface COM4\rUse Edit/serial interface to "
                                 "select a proper interface")});
    EXPECT_FALSE(link.WaitForConnection());
}
