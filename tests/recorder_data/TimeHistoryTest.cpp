/*
 * Tests reading and writing time-history files. A file has ten header lines (tag, version, setup
 * code, serial, history duration, entry count, date as real text, peak value and two store
 * values), then TimeHistorySamples sample lines, each ended by CR LF. ReadTimeHistoryFile takes
 * its lines from a TextLineReader, and LoadTimeHistoryFile reads from a path. Only the stored
 * fields survive a round trip, and a bad line raises a ConvertError that names the file and the
 * line.
 */
#include "data/TimeHistory.h"
#include "data/DateTimeText.h"
#include "data/Errors.h"
#include "data/TextLines.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace talvero;

namespace {

// A time-history file written line by line from its layout.
QStringList HandWrittenLines() {
    QStringList l = {QStringLiteral("QM560 560"),
                     QStringLiteral("100"),
                     QStringLiteral("4203010101123"),
                     QStringLiteral("123"),
                     QStringLiteral("20"),
                     QStringLiteral("17"),
                     QStringLiteral(" 3.78174166666667E+0004"),
                     QStringLiteral("99"),
                     QStringLiteral("3"),
                     QStringLiteral("250")};
    // Sample i is (i × 7) mod 256, so every value fits a byte and neighbours differ; sample 2047
    // is 14329 mod 256 = 249.
    for (int i = 0; i < TimeHistorySamples; ++i)
        l << QString::number((i * 7) % 256);
    return l;
}

QByteArray Crlf(const QStringList& lines) {
    // Every line, the last included, ends in CR LF; toLatin1 gives one byte per character.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

void Read(const QStringList& lines, SettingTyp& s, TimeHistoryData& th) {
    // Error messages quote the reader's name, th.THS.
    TextLineReader reader(QStringLiteral("th.THS"), Crlf(lines));
    ReadTimeHistoryFile(reader, s, th);
}

} // namespace

TEST(TimeHistoryFile, HandWrittenFileLoads) {
    SettingTyp s;
    TimeHistoryData th;
    Read(HandWrittenLines(), s, th);
    EXPECT_EQ(s.SetupCode, QStringLiteral("4203010101123"));
    EXPECT_EQ(s.SerialNo, 123);
    EXPECT_EQ(s.HistDuration, 20);
    EXPECT_EQ(s.SWVersion, 0); // the setup code is not applied
    EXPECT_EQ(th.EntryCount, 17);
    // The date line " 3.78174166666667E+0004" is 37817.41666… days, which is 15 July 2003, 10:00.
    EXPECT_EQ(ToQDateTime(th.DateTime), QDateTime(QDate(2003, 7, 15), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(th.PeakValue, 99);
    EXPECT_EQ(th.StoreFirst, 3);
    EXPECT_EQ(th.StoreSecond, 250);
    EXPECT_EQ(th.Samples[0], 0);
    EXPECT_EQ(th.Samples[1], 7);
    EXPECT_EQ(th.Samples[2047], (2047 * 7) % 256);
}

TEST(TimeHistoryFile, RoundTripKeepsTheStoredFields) {
    SettingTyp s;
    s.SetupCode = QStringLiteral("4203010101123");
    ApplySetupCode(s);
    s.HistDuration = 60;
    s.Duration = 9; // not stored
    TimeHistoryData th;
    for (int i = 0; i < TimeHistorySamples; ++i)
        th.Samples[i] = static_cast<std::uint8_t>(255 - i % 256);
    // 224 is the largest entry count the reader accepts; 225 fails in the bad-input test.
    th.EntryCount = 224;
    // 37817.4375 days is 15 July 2003, 10:30, written in the header as the 23-character real text
    // checked below.
    th.DateTime = 37817.4375;
    th.PeakValue = 255;
    th.StoreFirst = 1;
    th.StoreSecond = 2;
    th.Entries[0] = {37000, 5, 6}; // the list is not stored

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.THS"));
    SaveTimeHistoryFile(path, s, th);
    SettingTyp s2;
    TimeHistoryData th2;
    LoadTimeHistoryFile(path, s2, th2);

    // The data read back equal the original with Entries cleared. The setup holds only the three
    // stored fields, so the versions set by ApplySetupCode are not restored either.
    TimeHistoryData expected = th;
    expected.Entries = {};
    EXPECT_EQ(th2, expected);
    SettingTyp expectedSetup;
    expectedSetup.SetupCode = s.SetupCode;
    expectedSetup.SerialNo = s.SerialNo;
    expectedSetup.HistDuration = s.HistDuration;
    EXPECT_EQ(s2, expectedSetup);

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // 10 header lines plus 2048 samples give 2058 line ends.
    EXPECT_EQ(bytes.count("\r\n"), 2058);
    EXPECT_TRUE(bytes.startsWith("QM560 560\r\n100\r\n4203010101123\r\n123\r\n60\r\n224\r\n"
                                 " 3.78174375000000E+0004\r\n"));
}

TEST(TimeHistoryFile, TolerantReadings) {
    struct Case {
        const char* name;
        int line;
        const char* text;
        int sampleIndex;
        int expectedSample;
    };
    // Tag and version are not checked. A sample above 255 is stored modulo 256 (300 gives 44, 256
    // gives 0), and blanks around a sample are ignored.
    const Case cases[] = {
        {"other tag", 1, "something else", 0, 0},   {"other version", 2, "300", 0, 0},
        {"sample 300", 11, "300", 0, 44},           {"sample 256", 12, "256", 1, 0},
        {"sample with blanks", 13, "  12 ", 2, 12},
    };
    for (const auto& c : cases) {
        QStringList lines = HandWrittenLines();
        lines[c.line - 1] = QString::fromLatin1(c.text);
        SettingTyp s;
        TimeHistoryData th;
        Read(lines, s, th);
        EXPECT_EQ(th.Samples[c.sampleIndex], c.expectedSample) << c.name;
        // An unchanged StoreSecond shows that the header was still read as usual.
        EXPECT_EQ(th.StoreSecond, 250) << c.name;
    }
}

TEST(TimeHistoryFile, BadInputNamesFileAndLine) {
    struct Case {
        const char* name;
        int line; // 0: cut the file after `cut` lines
        const char* text;
        int cut;
        int expectedLine;
    };
    // Unlike a sample, a peak value of 256 is rejected, and so is a negative sample. A file cut
    // short is reported at its first missing line: 11 after 10 lines, and 2058 after 2057.
    const Case cases[] = {
        {"serial not a number", 4, "12x", 0, 4},   {"entry count beyond the list", 6, "225", 0, 6},
        {"date not a number", 7, "", 0, 7},        {"peak value 256", 8, "256", 0, 8},
        {"negative sample", 500, "-1", 0, 500},    {"sample not a number", 2058, "1.5", 0, 2058},
        {"cut before the samples", 0, "", 10, 11}, {"one sample missing", 0, "", 2057, 2058},
    };
    for (const auto& c : cases) {
        QStringList lines = HandWrittenLines();
        if (c.line)
            lines[c.line - 1] = QString::fromLatin1(c.text);
        else
            lines = lines.mid(0, c.cut);
        SettingTyp s;
        TimeHistoryData th;
        try {
            Read(lines, s, th);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ConvertError& e) {
            EXPECT_TRUE(
                e.text().startsWith(QStringLiteral("th.THS, line %1: ").arg(c.expectedLine)))
                << c.name << ": " << e.text().toStdString();
        }
    }
}
