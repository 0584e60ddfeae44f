/*
 * Tests reading recorder dump files. HandWrittenDump builds a dump as text, line by line: nine
 * setup reply lines, then one byte value per line for each block. Crlf turns that text into bytes.
 * The fixture's read() passes those bytes through a TextLineReader named /x/r.VDP into
 * ReadDumpFile, which fills the fixture's setup and data, so error messages start with "r.VDP,
 * line N". The summer-time table loaded for each test shifts the July dates by one hour and leaves
 * the January date alone. The cases cover class and date decoding, block-to-cell mapping, a writer
 * round trip, date correction, version differences and malformed input.
 */
#include "link/DumpFile.h"
#include "data/DateTimeText.h"
#include "data/Errors.h"
#include "data/SummerTime.h"
#include "data/TextLines.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace talvero;

namespace {

// Dereferences the optional without a check, so callers must pass fields that form a valid date
// and time.
DateTime At(int y, int mo, int d, int h, int mi = 0) {
    return *DateTimeFromFields(y, mo, d, h, mi);
}

// A dump written line by line from its layout: the nine reply lines, then 266 blocks
// of 138 numbers; `block` may change single blocks before they are written.
QStringList HandWrittenDump(const std::function<void(int, RecorderBlock&)>& block = {}) {
    QStringList l = {
        QStringLiteral("4203010101123"),           // Z
        QStringLiteral("2 0 255 128"),             // G: amplitude, codes of Lowest, Top, Upper 1
        QStringLiteral("2 1000 10 100"),           // H: frequency periods in ms
        QStringLiteral("2 0 255 128"),             // I: wind
        QStringLiteral("1 0 255"),                 // J: temperature
        QStringLiteral("10 600 5"),                // Q
        QStringLiteral("37817.41667 37818.00000"), // L
        QStringLiteral("97"),                      // b
        QStringLiteral("10"),                      // O
    };
    // Block 0 carries the statistics. Every block keeps its four header letters, and its other
    // bytes stay zero unless `block` changes them; each byte goes on its own line.
    for (int i = 0; i < DumpBlockCount; ++i) {
        RecorderBlock b{};
        b[0] = 'B', b[1] = 'O', b[2] = 'D', b[3] = 'P';
        if (i == 0) { // statistics: 0x00000105 measurements, two date texts
            // Bytes 10 and 11 are the low bytes of the count: 1 * 256 + 5 = 261 measurements. The
            // two 12-character date texts start at byte 12.
            b[10] = 1, b[11] = 5;
            const char* dates = "150720031000160720031200";
            for (int k = 0; k < 24; ++k)
                b[std::size_t(12 + k)] = std::uint8_t(dates[k]);
        }
        // The hook runs after the defaults, so it can also overwrite the statistics of block 0.
        if (block) block(i, b);
        for (const auto byte : b)
            l << QString::number(byte);
    }
    return l;
}

QByteArray Crlf(const QStringList& lines) {
    // Every line ends with CRLF, the last one too; Latin-1 gives one byte per character.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

class DumpFile : public testing::Test {
protected:
    void SetUp() override {
        // One summer-time period for 2003: the July dates used below fall inside it and gain one
        // hour, while the January correction lies outside it.
        summerTime.read(QStringLiteral("SZ.TXT"), "2003:30.03/02:00-26.10/03:00\r\n");
    }
    SummerTimeTable summerTime;

    // Messages name the file "r.VDP" because of the reader's path. Results go into the fixture's
    // setup and data, which looping tests reset between cases.
    ReplyStatus read(const QStringList& lines, const DateTextCorrection& correct = {}) {
        TextLineReader reader(QStringLiteral("/x/r.VDP"), Crlf(lines));
        return ReadDumpFile(reader, setup, data, summerTime, correct);
    }

    SettingTyp setup;
    MeasurementData data;
};

} // namespace

TEST_F(DumpFile, HandWrittenSetupLinesAndStatistics) {
    const ReplyStatus status = read(HandWrittenDump());
    ASSERT_TRUE(status.ok()) << status.Message.toStdString();
    EXPECT_EQ(setup.SerialNo, 123);
    EXPECT_EQ(setup.AmpliClasses.Count(), 2);
    EXPECT_EQ(setup.AmpliClasses.Lowest(), 0);
    EXPECT_EQ(setup.AmpliClasses.Upper(1), 1004); // nearest(128 * 2000 / 255)
    EXPECT_EQ(setup.AmpliClasses.Upper(2), 2000); // completed from Top
    EXPECT_EQ(setup.FreqClasses.Lowest(), 1);     // 1000 ms
    EXPECT_EQ(setup.FreqClasses.Upper(1), 10);
    EXPECT_EQ(setup.FreqClasses.Upper(2), 100);
    EXPECT_EQ(setup.WindClasses.Upper(1), 20);
    EXPECT_EQ(setup.TemprClasses.Lowest(), -40);
    EXPECT_EQ(setup.TemprClasses.Upper(1), 125);
    EXPECT_EQ(setup.Duration, 10);
    EXPECT_EQ(setup.CycleTime, 600);
    EXPECT_EQ(setup.HistDuration, 5);
    EXPECT_EQ(setup.TimeHistHyst, 1000); // nearest(97 * 2000 / 194)
    EXPECT_EQ(setup.Hysteresis, 103);    // nearest(10 * 2000 / 194)
    // the begin lies in summer time and moves one hour on; the recorder's clock runs
    // on standard time
    EXPECT_NEAR(setup.BeginDate, At(2003, 7, 15, 11), 1e-5);
    EXPECT_NEAR(setup.EndDate, At(2003, 7, 16, 1), 1e-5);
    // 261 is 0x105, the count written into block 0.
    EXPECT_EQ(data.MeasCount, 261u);
    EXPECT_DOUBLE_EQ(data.FirstMeas, At(2003, 7, 15, 11));
    EXPECT_DOUBLE_EQ(data.LastMeas, At(2003, 7, 16, 13));
}

TEST_F(DumpFile, PeakValleyBlockMapping) {
    struct Case {
        int block;
        int frequency, wind; // 1-based
    };
    // two frequency and two wind classes: blocks are numbered as the live read asks
    const Case cases[] = {{0, 1, 1}, {1, 2, 1}, {2, 1, 2}, {3, 2, 2}};
    for (const auto& c : cases) {
        const auto dump = HandWrittenDump([&](int i, RecorderBlock& b) {
            // Block 0 holds the statistics, so peak-valley block n is dump block 1 + n. Frequency
            // varies fastest: block = (f - 1) + 2 * (w - 1).
            if (i != 1 + c.block) return;
            // Amplitude counts are 4 bytes each from offset 8, so class 32 sits at 8 + 31 * 4 =
            // 132.
            SetBlockUInt32(b, 8, 15);            // amplitude class 1
            SetBlockUInt32(b, 132, 0xFFFFFFFFu); // amplitude class 32
        });
        setup = {};
        data = {};
        ASSERT_TRUE(read(dump).ok());
        const int f = c.frequency - 1, w = c.wind - 1;
        EXPECT_EQ(data.PV[0][f][w], 7u) << c.block;           // halved
        EXPECT_EQ(data.PV[31][f][w], 0x7FFFFFFFu) << c.block; // halved
        // The total proves nothing else was filled: 15 / 2 = 7 plus 0xFFFFFFFF / 2 = 0x7FFFFFFF.
        std::uint64_t total = 0;
        for (const auto& byFrequency : data.PV)
            for (const auto& byWind : byFrequency)
                for (const auto v : byWind)
                    total += v;
        EXPECT_EQ(total, 7u + 0x7FFFFFFFu) << c.block;
    }
}

TEST_F(DumpFile, PeakValleyBlocksBeyondTheClassesAreIgnored) {
    // with the old numbering by 32, blocks 32 and 33 were cells of wind class 2
    const auto dump = HandWrittenDump([](int i, RecorderBlock& b) {
        // Dump blocks 5..256 are peak-valley blocks 4..255. With 2 x 2 classes only blocks 0..3
        // map to cells, so all of these must be dropped.
        if (i >= 1 + 4 && i <= 256) SetBlockUInt32(b, 8, 1000);
    });
    ASSERT_TRUE(read(dump).ok());
    std::uint64_t total = 0;
    for (const auto& byFrequency : data.PV)
        for (const auto& byWind : byFrequency)
            for (const auto v : byWind)
                total += v;
    EXPECT_EQ(total, 0u);
}

TEST_F(DumpFile, RainflowWindAndTemperatureBlocksAreNotHalved) {
    const auto dump = HandWrittenDump([](int i, RecorderBlock& b) {
        // Dump block 1 + 256 + 3 is rainflow block 3, counted after the statistics block and the
        // 256 peak-valley blocks.
        if (i == 1 + 256 + 3) SetBlockUInt32(b, ClassCountOffset(5), 9); // "xr"3, class 5
        if (i == 265) SetBlockUInt32(b, ClassCountOffset(8), 11);        // "xw", class 8
        if (i == 266) SetBlockUInt32(b, ClassCountOffset(32), 13);       // "xt", class 32
    });
    ASSERT_TRUE(read(dump).ok());
    // Each count arrives unchanged, unlike the halved peak-valley counts. Classes are 1-based in
    // the block and 0-based in the arrays.
    EXPECT_EQ(data.RF[4][3], 9u);
    EXPECT_EQ(data.WindCounts[7], 11u);
    EXPECT_EQ(data.TemprCounts[31], 13u);
}

TEST_F(DumpFile, RoundTripThroughTheWriter) {
    SettingTyp s;
    s.SetupCode = QStringLiteral("4301020304567");
    ApplySetupCode(s);
    // rising limits that recorder codes can hold exactly: the lowest, the upper limits,
    // the top last
    const auto fill = [](ClassLimits& l, ClassKind kind, int n, const auto& codeOf) {
        // Layout used: [0] count n, [1] lowest, [2] top, [3..n + 1] upper limits of classes 1..n -
        // 1; CompleteClassLimits fills the rest. All codes fit in a byte: amplitude 7..231,
        // frequency 1000 / i from 1000 down to 30, wind 28..252.
        l[0] = n;
        l[1] = FromRecorderCode(kind, codeOf(1));
        for (int k = 1; k < n; ++k)
            l[k + 2] = FromRecorderCode(kind, codeOf(k + 1));
        l[2] = FromRecorderCode(kind, codeOf(n + 1));
        CompleteClassLimits(l);
    };
    fill(s.AmpliClasses, ClassKind::Amplitude, 32, [](int i) { return 7 * i; });
    fill(s.FreqClasses, ClassKind::Frequency, 32, [](int i) { return 1000 / i; });
    fill(s.WindClasses, ClassKind::Wind, 8, [](int i) { return 28 * i; });
    fill(s.TemprClasses, ClassKind::Temperature, 32, [](int i) { return 7 * i; });
    s.Duration = 20;
    s.CycleTime = 3600;
    s.HistDuration = 60;
    s.BeginDate = At(2003, 7, 1, 8);
    s.EndDate = At(2003, 12, 1, 8);
    s.TimeHistHyst = 1000;
    s.Hysteresis = 0;
    MeasurementData d;
    // Each cell gets its own number, counting up through all the arrays, so a count put in the
    // wrong cell breaks the final equality.
    std::uint32_t v = 1;
    for (auto& byFrequency : d.PV)
        for (auto& byWind : byFrequency)
            for (auto& cell : byWind)
                cell = v++;
    for (auto& byWind : d.RF)
        for (auto& cell : byWind)
            cell = v++;
    for (auto& cell : d.WindCounts)
        cell = v++;
    for (auto& cell : d.TemprCounts)
        cell = v++;
    d.MeasCount = 99;
    d.FirstMeas = At(2003, 7, 1, 9);
    d.LastMeas = At(2003, 11, 30, 23, 59);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.VDP"));
    // Writes the dump the writer builds from s and d, then loads it back into the fixture's setup
    // and data.
    SaveDumpFile(path, RecorderDumpOf(s, d, summerTime));
    ASSERT_TRUE(LoadDumpFile(path, setup, data, summerTime).ok());
    // "L" carries five decimals of a day; the statistics texts whole minutes
    EXPECT_NEAR(setup.BeginDate, s.BeginDate, 1e-5);
    EXPECT_NEAR(setup.EndDate, s.EndDate, 1e-5);
    EXPECT_DOUBLE_EQ(data.FirstMeas, d.FirstMeas);
    EXPECT_DOUBLE_EQ(data.LastMeas, d.LastMeas);
    // After the tolerant checks the dates are copied over, so the whole-struct comparisons below
    // test every other field exactly.
    setup.BeginDate = s.BeginDate;
    setup.EndDate = s.EndDate;
    data.FirstMeas = d.FirstMeas;
    data.LastMeas = d.LastMeas;
    EXPECT_EQ(setup.AmpliClasses, s.AmpliClasses);
    EXPECT_EQ(setup.FreqClasses, s.FreqClasses);
    EXPECT_EQ(setup.WindClasses, s.WindClasses);
    EXPECT_EQ(setup.TemprClasses, s.TemprClasses);
    EXPECT_EQ(setup, s);
    EXPECT_EQ(data, d);
}

TEST_F(DumpFile, StatisticsDateCorrection) {
    const auto badFirst = HandWrittenDump([](int i, RecorderBlock& b) {
        if (i == 0) b[14] = '1', b[15] = '3'; // month 13
    });
    const int firstDateLine = 9 + 1 + 12;

    // Without correction: "Incorrect data", the dates stay as they were.
    ReplyStatus status = read(badFirst);
    EXPECT_EQ(status.Code, link_result::IncorrectData);
    EXPECT_TRUE(status.Message.startsWith(QStringLiteral("r.VDP, line %1: ").arg(firstDateLine)))
        << status.Message.toStdString();
    // The zero peak-valley cell shows that the counts were not stored either.
    EXPECT_EQ(data.FirstMeas, 0);
    EXPECT_EQ(data.PV[0][0][0], 0u);

    // The administrator's correction is asked with the caption and the text received.
    QString caption, received;
    status = read(badFirst, [&](const QString& c, const QString& r) {
        caption = c;
        received = r;
        // The returned text replaces the received one and is read in the same day, month, year,
        // hour, minute order: 15.01.2003 10:00.
        return std::optional<QString>(QStringLiteral("150120031000"));
    });
    ASSERT_TRUE(status.ok());
    EXPECT_EQ(caption, QStringLiteral("FirstMeas string not valid"));
    EXPECT_EQ(received, QStringLiteral("151320031000"));
    EXPECT_EQ(data.FirstMeas, At(2003, 1, 15, 10)); // winter: not shifted

    // Giving up is "Incorrect data"; a correction that is still no date is an error.
    EXPECT_EQ(
        read(badFirst, [](const QString&, const QString&) { return std::optional<QString>(); })
            .Code,
        link_result::IncorrectData);
    // An eight-character answer is not a full date text, so the read throws instead of returning a
    // status.
    EXPECT_THROW(read(badFirst,
                      [](const QString&, const QString&) {
                          return std::optional<QString>(QStringLiteral("31022003"));
                      }),
                 ConvertError);
}

TEST_F(DumpFile, NoMeasurementsLeaveTheDatesAlone) {
    const auto dump = HandWrittenDump([](int i, RecorderBlock& b) {
        if (i == 0) {
            b = StartedBlock(); // count 0, no date texts at all
        }
    });
    // Set beforehand so the test can show that the read leaves it untouched.
    data.FirstMeas = 5;
    // As the live read of an empty recorder: "No recorded data available".
    const ReplyStatus status = read(dump);
    EXPECT_EQ(status.Code, link_result::NoRecordedData);
    EXPECT_TRUE(status.Message.startsWith(QStringLiteral("r.VDP: ")))
        << status.Message.toStdString();
    EXPECT_EQ(data.MeasCount, 0u);
    EXPECT_EQ(data.FirstMeas, 5);
    EXPECT_EQ(data.LastMeas, 0);
}

// Version 41 is the last without begin and end dates and trigger; 42 has them.
TEST_F(DumpFile, DatesAndTriggerFromVersion42On) {
    struct Case {
        const char* code;
        bool extended;
    } cases[] = {{"4103010101123", false}, {"4203010101123", true}};
    for (const auto& c : cases) {
        QStringList dump = HandWrittenDump();
        dump[0] = QLatin1String(c.code);
        setup = {};
        ASSERT_TRUE(read(dump).ok()) << c.code;
        // Only version 42 takes its begin date from the L line, so BeginDate stays 0 for 41; both
        // versions read the O line.
        EXPECT_EQ(setup.BeginDate != 0, c.extended) << c.code;
        EXPECT_EQ(setup.TimeHistHyst, c.extended ? 1000 : 0) << c.code; // "97"
        EXPECT_EQ(setup.Hysteresis, 103) << c.code;                     // "10"
    }
}

TEST_F(DumpFile, OlderRecorderIgnoresDatesAndTrigger) {
    QStringList dump = HandWrittenDump();
    dump[0] = QStringLiteral("3903000100045");
    dump[6] = QStringLiteral("Uuups");
    dump[7] = QString();
    ASSERT_TRUE(read(dump).ok());
    EXPECT_EQ(setup.SWVersion, 39);
    EXPECT_EQ(setup.BeginDate, 0);
    EXPECT_EQ(setup.EndDate, 0);
    EXPECT_EQ(setup.TimeHistHyst, 0);
    EXPECT_EQ(setup.Hysteresis, 103);
}

TEST_F(DumpFile, BadInput) {
    struct Case {
        const char* name;
        int line; // 1-based line to replace; 0: cut the file after `cut` lines
        const char* text;
        int cut;
        int expectedCode; // -1: raises ConvertError
        int expectedLine;
    };
    const int lastLine = 9 + DumpBlockCount * RecorderBlockSize;
    const Case cases[] = {
        {"amplitude count 33", 2, "33 0 1 2", 0, 3, 2},
        {"negative count", 3, "-1 0", 0, 3, 3},
        {"wind count 9", 4, "9 0 1 2 3 4 5 6 7 8", 0, 3, 4},
        {"count not a number", 5, "x 0 255", 0, 3, 5},
        {"code not a number", 2, "2 0 25S 128", 0, 3, 2},
        {"too few codes", 3, "2 1000 10", 0, 3, 3},
        {"filter not a number", 9, "abc", 0, 3, 9},
        {"trigger not a number", 8, "", 0, 3, 8},
        {"bad setup code", 1, "42030101011X3", 0, -1, 1},
        {"timing not a number", 6, "10 6OO 5", 0, -1, 6},
        {"timing word missing", 6, "10 600", 0, -1, 6},
        {"duration 256", 6, "256 600 5", 0, -1, 6},
        {"begin not a number", 7, "yesterday 37818.0", 0, -1, 7},
        {"block byte 256", 10 + 138 * 40 + 7, "256", 0, -1, 10 + 138 * 40 + 7},
        {"block byte not a number", lastLine, "1e2", 0, -1, lastLine},
        {"cut inside a block", 0, "", 10 + 138 * 100 + 50, -1, 10 + 138 * 100 + 51},
        {"last byte missing", 0, "", lastLine - 1, -1, lastLine},
        {"no blocks", 0, "", 9, -1, 10},
        {"empty file", 0, "", 0, -1, 1},
    };
    for (const auto& c : cases) {
        QStringList lines = HandWrittenDump();
        if (c.line)
            lines[c.line - 1] = QString::fromLatin1(c.text);
        else
            lines = lines.mid(0, c.cut);
        setup = {};
        data = {};
        const QString where = QStringLiteral("r.VDP, line %1: ").arg(c.expectedLine);
        // A returned status must match expectedCode, a thrown ConvertError is allowed only where
        // -1 is expected, and either message starts with the file name and line.
        try {
            const ReplyStatus status = read(lines);
            EXPECT_EQ(status.Code, c.expectedCode) << c.name;
            EXPECT_TRUE(status.Message.startsWith(where))
                << c.name << ": " << status.Message.toStdString();
        } catch (const ConvertError& e) {
            EXPECT_EQ(c.expectedCode, -1) << c.name << ": " << e.text().toStdString();
            EXPECT_TRUE(e.text().startsWith(where)) << c.name << ": " << e.text().toStdString();
        }
    }
}

// A dump just received is checked as Import reads it, without corrections; what would
// stop the import names the file it is kept in and the line.
TEST_F(DumpFile, ContentReadsBackAsImportReadsIt) {
    const struct {
        const char* name;
        std::function<void(QStringList&)> change;
        int code;
        const char* where; // start of the message
    } cases[] = {
        {"whole", [](QStringList&) {}, link_result::Ok, ""},
        {"garbled setup code", [](QStringList& l) { l[0] = QStringLiteral("#?~ x!"); },
         link_result::IncorrectData, "r.VDP.unreadable, line 1: "},
        {"first measurement in month 13",
         [](QStringList& l) { l[9 + 14] = QStringLiteral("49"); }, // month "17"
         link_result::IncorrectData, "r.VDP.unreadable, line 22: "},
        {"no measurement", [](QStringList& l) { l[9 + 10] = l[9 + 11] = QStringLiteral("0"); },
         link_result::NoRecordedData, "r.VDP.unreadable: "},
        {"cut in the last block", [](QStringList& l) { l.removeLast(); },
         link_result::IncorrectData, "r.VDP.unreadable, line "},
    };
    for (const auto& c : cases) {
        QStringList lines = HandWrittenDump();
        c.change(lines);
        // The unreadable path of /x/r.VDP is the name every failure message starts with,
        // "r.VDP.unreadable".
        const ReplyStatus status = CheckDumpContent(UnreadableDumpPath(QStringLiteral("/x/r.VDP")),
                                                    Crlf(lines), summerTime);
        EXPECT_EQ(status.Code, c.code) << c.name;
        if (c.code == link_result::Ok) continue;
        EXPECT_TRUE(status.Message.startsWith(QString::fromLatin1(c.where)))
            << c.name << ": " << status.Message.toStdString();
    }
}
