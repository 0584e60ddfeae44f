#include "data/VisibleText.h"
#include "data/Errors.h"
#include "data/FileAccess.h"
#include "data/MeasurementFile.h"
#include "data/SummerTime.h"
#include "data/TextLines.h"
#include "link/DumpFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace talvero;

namespace {

// What a hostile file line carries: a title for the terminal, a bell, a cleared screen,
// and a NUL that would cut a C string short.
const QByteArray Hostile = QByteArray("\x1b]0;owned\x07\x1b[2J", 14) + QByteArray(1, '\0') + "!";
const QString HostileShown = QStringLiteral("\\x1b]0;owned\\x07\\x1b[2J\\x00!");

// True when the text holds nothing a terminal would act on.
bool Inert(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F)) return false;
    return true;
}

} // namespace

TEST(VisibleText, ControlCharactersAreWrittenOutPrintableTextStays) {
    const struct {
        const char* name;
        QString text;
        QString shown;
    } cases[] = {
        {"escape sequences, bell and NUL", QString::fromLatin1(Hostile), HostileShown},
        {"tab, CR and LF", QStringLiteral("a\tb\rc\nd"), QStringLiteral("a\\x09b\\x0dc\\x0ad")},
        {"DEL and the C1 CSI", QStringLiteral("x\u007f\u009b2J"), QStringLiteral("x\\x7f\\x9b2J")},
        {"direction override and line separator", QStringLiteral("a\u202eb\u2028c"),
         QStringLiteral("a\\u202eb\\u2028c")},
        {"umlauts, micro sign, emoji, backslash", QStringLiteral("Ä µm \U0001F600 C:\\Data\\x1b"),
         QStringLiteral("Ä µm \U0001F600 C:\\Data\\x1b")},
        {"empty", QString(), QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VisibleText(c.text), c.shown) << c.name;
        EXPECT_EQ(VisibleText(VisibleText(c.text)), c.shown) << c.name << ": escaped twice";
    }
    // A whole message keeps its own line breaks, and only those.
    EXPECT_EQ(VisibleText(QStringLiteral("Incorrect data\n\nline\r\x1b"), LineBreaks::Keep),
              QStringLiteral("Incorrect data\n\nline\\x0d\\x1b"));
    // A quoted piece is shortened before it is escaped; the escapes are never cut.
    EXPECT_EQ(QuotedPiece(QStringLiteral("\x1b\x1b\x1b"), 2), QStringLiteral("\\x1b\\x1b..."));
}

// Messages about a file quote its lines: a hostile line reaches the message escaped.
TEST(VisibleText, FileErrorsQuoteHostileLinesEscaped) {
    SettingTyp setup;
    setup.SetupCode = QStringLiteral("4203010101123");
    ApplySetupCode(setup);
    MeasurementData data;
    const QList<QByteArray> vdt = MeasurementFileContent(setup, data).split('\n');
    QStringList dump;
    for (const QByteArray& line :
         DumpFileContent(RecorderDumpOf(setup, data, SummerTimeTable())).split('\n'))
        dump << QString::fromLatin1(line.trimmed());
    const struct {
        const char* name;
        const char* file;
        QList<QByteArray> lines;
        int line; // replaced by the hostile text
    } cases[] = {
        {"a class count of a .VDT", "bad.VDT", vdt, 3},
        {"the setup code of a .VDT", "bad.VDT", vdt, 2},
        {"the setup code of a dump", "bad.VDP", {}, 1},
        {"the frequency classes of a dump", "bad.VDP", {}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString message;
        try {
            if (QByteArray(c.file).endsWith("VDT")) {
                QList<QByteArray> lines = c.lines;
                lines[c.line - 1] = Hostile + "\r";
                TextLineReader reader(QString::fromLatin1(c.file), lines.join('\n'));
                SettingTyp s;
                MeasurementData d;
                ReadMeasurementFile(reader, s, d);
            } else {
                QStringList lines = dump;
                lines[c.line - 1] = QString::fromLatin1(Hostile);
                message = CheckDumpContent(QString::fromLatin1(c.file),
                                           lines.join(QStringLiteral("\r\n")).toLatin1(),
                                           SummerTimeTable())
                              .Message;
            }
        } catch (const ConvertError& e) {
            message = e.text();
        }
        ASSERT_FALSE(message.isEmpty()) << "no error";
        EXPECT_TRUE(Inert(message)) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("\\x1b]0;owned\\x07\\x1b[2J")))
            << message.toStdString();
        EXPECT_TRUE(message.startsWith(QString::fromLatin1(c.file) +
                                       QStringLiteral(", line %1: ").arg(c.line)))
            << message.toStdString();
    }
}
