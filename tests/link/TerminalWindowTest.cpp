// The terminal window against the simulated recorder: what arrives is shown while the
// window is visible, what is typed goes out unchanged and is shown too.

#include "LinkFixture.h"

#include "link/InProcessTransport.h"
#include "link/TerminalView.h"
#include "link/TerminalWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {
// The links here shift no dates.
const talvero::SummerTimeTable NoSummerTime;
} // namespace

using namespace talvero;

namespace {

class Terminal : public testing::Test {
protected:
    void SetUp() override {
        QApplication::setApplicationDisplayName(QStringLiteral("TALVERO"));
        link.SetTiming({2.0, 100});
        // The simulator's line, with every byte the link puts on it kept.
        auto transport = std::make_unique<InProcessTransport>();
        InProcessTransport* line = transport.get();
        line->setPeer([this, line](const QByteArray& bytes) {
            sent += bytes;
            const RecorderSimulator::Reply reply = simulator.feed(bytes);
            if (!reply.Bytes.isEmpty()) line->deliver(reply.Bytes);
        });
        link.SetTransport(std::move(transport));
        ASSERT_TRUE(link.OpenPort());
        window.ShowTerminal();
        ASSERT_TRUE(window.isVisible());
    }
    void TearDown() override { QApplication::setApplicationDisplayName(QString()); }

    QString shown() const { return window.View()->page().text(); }
    void type(const QString& keys) { QTest::keyClicks(window.View(), keys); }
    // Lets the simulator's replies arrive.
    void settle() { QTest::qWait(20); }

    RecorderSimulator simulator;
    ScriptedLinkUser user;
    RecorderLink link{user, NoSummerTime};
    QByteArray sent;
    TerminalWindow window{link};
};

} // namespace

TEST_F(Terminal, CaptionIsTheApplicationTitleSetEachTimeItIsShown) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("TALVERO - Terminal"));
    EXPECT_EQ(window.CloseButton()->toolTip(), QStringLiteral("Terminal beenden"));
    window.CloseButton()->click();
    QApplication::setApplicationDisplayName(QStringLiteral("TALVERO_ZK3"));
    window.ShowTerminal();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("TALVERO_ZK3 - Terminal"));
}

TEST_F(Terminal, ShowsTheRepliesToLinkOperationsOfTheMainWindow) {
    ASSERT_TRUE(link.WaitForConnection());
    EXPECT_EQ(shown(), QStringLiteral("$"));
    DateTime clock = 0;
    ASSERT_EQ(link.ReadRecorderClock(clock), link_result::Ok);
    // The block follows the acknowledge; its binary bytes stand as dots.
    EXPECT_TRUE(shown().startsWith(QStringLiteral("$BODP"))) << shown();
    EXPECT_TRUE(shown().contains(QChar(TerminalText::NoGlyph)));
}

TEST_F(Terminal, TypedCharactersGoOutUnchangedAndAreShownWithTheReply) {
    type(QStringLiteral("Z"));
    QTest::keyClick(window.View(), Qt::Key_Return);
    settle();
    EXPECT_EQ(sent, QByteArray("Z\r"));
    EXPECT_EQ(simulator.requests(), QStringList{"Z"});
    // The echo, then the recorder's setup code on a row of its own and the "$".
    const QString code = simulator.state().Setup.SetupCode;
    EXPECT_EQ(shown(), QStringLiteral("Z\n") + code + QStringLiteral("\n$"));

    sent.clear();
    QTest::keyClick(window.View(), Qt::Key_Backspace);
    QTest::keyClick(window.View(), Qt::Key_Tab);
    // Beyond ASCII: a key whose text is one Latin-1 character goes out as that byte.
    QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_Adiaeresis, Qt::NoModifier,
                     QStringLiteral("\u00e4"));
    QApplication::sendEvent(window.View(), &umlaut);
    QTest::keyClick(window.View(), Qt::Key_Shift); // sends nothing
    EXPECT_EQ(sent, QByteArray("\b\t\xe4"));
}

TEST_F(Terminal, ClosingOnlyHidesAndNothingIsShownWhileHidden) {
    type(QStringLiteral("A"));
    window.CloseButton()->click();
    EXPECT_FALSE(window.isVisible());
    ASSERT_TRUE(link.WaitForConnection()); // "$" while hidden
    window.ShowTerminal();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(shown(), QStringLiteral("A"));
    ASSERT_TRUE(link.WaitForConnection());
    EXPECT_EQ(shown(), QStringLiteral("A$"));
}

TEST_F(Terminal, TypingIsRefusedWhileAnExchangeWaitsForItsReply) {
    simulator.restart([] {
        SimulatorFaults f;
        f.SilentAfter = 0;
        return f;
    }());
    QString lineDuringWait;
    QTimer::singleShot(0, &window, [&] {
        type(QStringLiteral("Q"));
        lineDuringWait = window.LineLabel()->text();
    });
    EXPECT_FALSE(link.WaitForConnection());
    EXPECT_FALSE(sent.contains('Q'));
    EXPECT_EQ(sent, QByteArray(6, '\r')); // the probes alone
    EXPECT_TRUE(lineDuringWait.contains(QStringLiteral("busy"))) << lineDuringWait;
    EXPECT_EQ(shown(), QString());

    // Once the exchange is over, typing goes out again.
    type(QStringLiteral("Q"));
    EXPECT_TRUE(sent.endsWith('Q'));
    EXPECT_EQ(shown(), QStringLiteral("Q"));
}

TEST_F(Terminal, NothingTypedIsSentOrShownOnAClosedLine) {
    link.ClosePort();
    type(QStringLiteral("S"));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(shown(), QString());
    EXPECT_TRUE(window.LineLabel()->text().contains(QStringLiteral("not open")));
}
