/*
 * Tests the reading and writing of the measurement file (.VDT) and the reading of the older
 * recorder's matrix file (.MTX). FillMeasurement and MatrixLines build inputs with known values,
 * and round trips save to a temporary folder and load back. Error tests take a good file from
 * MeasurementFileContent and split it at LF, so each line keeps its CR. They replace or cut lines
 * and read the result through a TextLineReader. Each ConvertError must begin with the file name,
 * without its folder, and the 1-based line.
 */
#include "data/MeasurementFile.h"
#include "data/DateTimeText.h"
#include "data/Errors.h"
#include "data/TextLines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace talvero;

namespace {

// TALVERO_TEST_DATA must be a string literal for QStringLiteral, so it joins with "/" at compile
// time into the folder of the hand-written files.
QString Fixture(const char* name) {
    return QStringLiteral(TALVERO_TEST_DATA "/") + QString::fromLatin1(name);
}

// A limits array holds the count at index 0, the lowest limit at 1, the top at 2, and the uppers
// from index 3, each one step above the previous. For count 2, lowest 10, step 25 it is 2, 10, 60,
// 35, 60. With count 0 the top stays 0.
void SetLimits(ClassLimits& limits, int count, int lowest, int step) {
    limits = ClassLimits{};
    limits[0] = count;
    limits[1] = lowest;
    for (int k = 1; k <= count; ++k)
        limits[k + 2] = lowest + k * step;
    limits[2] = limits[count + 2];
}

// A measurement whose every meaningful cell holds a different non-zero value.
void FillMeasurement(SettingTyp& setup, MeasurementData& data, int nA, int nF, int nW, int nT) {
    setup.SetupCode = QStringLiteral("4203010101123");
    ApplySetupCode(setup);
    SetLimits(setup.AmpliClasses, nA, 10, 25);
    SetLimits(setup.FreqClasses, nF, 1, 5);
    SetLimits(setup.WindClasses, nW, 0, 5);
    SetLimits(setup.TemprClasses, nT, -40, 5);
    setup.Duration = 10;
    setup.CycleTime = 3600;
    setup.HistDuration = 60;
    setup.Hysteresis = 1000;
    // PV counts start at 4000000000 and rise by one per cell; 32 × 32 × 8 = 8192 cells end at
    // 4000008191, still inside 32 unsigned bits, so the file carries counts above the signed
    // 32-bit range.
    std::uint32_t v = 4000000000u;
    for (int a = 0; a < nA; ++a)
        for (int f = 0; f < nF; ++f)
            for (int w = 0; w < nW; ++w)
                data.PV[a][f][w] = v++;
    for (int a = 0; a < nA; ++a)
        for (int w = 0; w < nW; ++w)
            data.RF[a][w] = 7 * a + w + 1;
    for (int t = 0; t < nT; ++t)
        data.TemprCounts[t] = 100 + t;
    for (int w = 0; w < nW; ++w)
        data.WindCounts[w] = 200 + w;
    // MeasCount is the largest 32-bit value, 4294967295, one below the count the reader rejects as
    // outside its range.
    data.MeasCount = 4294967295u;
    data.SpareCount = 17;
    data.FirstMeas = 37817.4375; // 15 July 2003 10:30
    data.LastMeas = 45000.75;
}

// Every line, the last included, ends in CR LF.
QByteArray Crlf(const QStringList& lines) {
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// The matrix file of the older recorder, written line by line from its layout.
QStringList MatrixLines(const QString& firstDate = QStringLiteral("9912311530"),
                        const QString& lastDate = QStringLiteral("0001011200")) {
    QStringList l = {QStringLiteral("QM460"), QString(), QStringLiteral("header"),
                     QStringLiteral("3803000000077")};
    // amplitude 3 classes, frequency 2, wind 1, temperature 2: count, then n+1 values
    for (const char* v : {"3", "10", "300", "100", "200", "2", "1", "50", "10", "1", "0", "40", "2",
                          "-40", "125", "20", "5", "300", "20"})
        l << QString::fromLatin1(v);
    // The matrix always holds 32 × 16 × 8 cells, whatever the class counts. Only three cells are
    // non-zero: 7, 1, and 2 × 3368 = 6736 in the last.
    for (int a = 1; a <= 32; ++a)
        for (int f = 1; f <= 16; ++f)
            for (int w = 1; w <= 8; ++w) {
                int v = 0;
                if (a == 1 && f == 1 && w == 1) v = 7;
                if (a == 2 && f == 2 && w == 1) v = 1;
                if (a == 32 && f == 16 && w == 8) v = 2 * (a * 100 + f * 10 + w);
                l << QString::number(v);
            }
    // The measurement count, a skipped line and the two dates follow, so the first date is the
    // second-to-last line.
    l << QStringLiteral("4") << QStringLiteral("6") // temperature counts
      << QStringLiteral("53")                       // wind count
      << QStringLiteral("53") << QStringLiteral("ignored") << firstDate << lastDate;
    return l;
}

} // namespace

// Values are those of the fixture; PV[1][3][0] lies past its three frequency classes and stays 0.
TEST(MeasurementFile, HandWrittenFileLoads) {
    SettingTyp s;
    MeasurementData d;
    LoadMeasurementFile(Fixture("hand_written.VDT"), s, d);
    EXPECT_EQ(s.SetupCode, QStringLiteral("4203010101123"));
    EXPECT_EQ(s.SerialNo, 123);
    EXPECT_EQ(s.SWVersion, 42);
    EXPECT_TRUE(s.HasWind);
    const std::vector<int> ampli = {2, 10, 200, 100, 200};
    const std::vector<int> freq = {3, 1, 100, 10, 50, 100};
    const std::vector<int> tempr = {2, -40, 125, 20, 125};
    for (std::size_t i = 0; i < ampli.size(); ++i)
        EXPECT_EQ(s.AmpliClasses[int(i)], ampli[i]);
    for (std::size_t i = 0; i < freq.size(); ++i)
        EXPECT_EQ(s.FreqClasses[int(i)], freq[i]);
    for (std::size_t i = 0; i < tempr.size(); ++i)
        EXPECT_EQ(s.TemprClasses[int(i)], tempr[i]);
    EXPECT_EQ(s.WindClasses.Count(), 1);
    EXPECT_EQ(s.WindClasses.Top(), 40);
    EXPECT_EQ(s.Duration, 5);
    EXPECT_EQ(s.CycleTime, 600);
    EXPECT_EQ(s.HistDuration, 10);
    EXPECT_EQ(s.Hysteresis, 25);
    EXPECT_EQ(d.PV[0][0][0], 11u);
    EXPECT_EQ(d.PV[0][2][0], 13u);
    EXPECT_EQ(d.PV[1][0][0], 21u);
    EXPECT_EQ(d.PV[1][2][0], 23u);
    EXPECT_EQ(d.PV[1][3][0], 0u);
    EXPECT_EQ(d.RF[0][0], 101u);
    EXPECT_EQ(d.RF[1][0], 102u);
    EXPECT_EQ(d.TemprCounts[0], 7u);
    EXPECT_EQ(d.TemprCounts[1], 8u);
    EXPECT_EQ(d.WindCounts[0], 15u);
    EXPECT_EQ(d.MeasCount, 15u);
    EXPECT_EQ(d.SpareCount, 0u);
    EXPECT_EQ(ToQDateTime(d.FirstMeas), QDateTime(QDate(2003, 3, 20), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(ToQDateTime(d.LastMeas), QDateTime(QDate(2003, 3, 20), QTime(12, 0), Qt::UTC));
}

TEST(MeasurementFile, RoundTripKeepsTheRecordedPart) {
    struct Case {
        int nA, nF, nW, nT;
    };
    // The shapes run from the full 32 × 32 × 8 with 32 temperature classes down to no classes at
    // all.
    const Case cases[] = {{32, 32, 8, 32}, {5, 7, 1, 3}, {4, 3, 0, 0}, {0, 0, 0, 0}};
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nA << "x" << c.nF << "x" << c.nW << " t" << c.nT);
        SettingTyp s;
        MeasurementData d;
        FillMeasurement(s, d, c.nA, c.nF, c.nW, c.nT);
        // TimeHistHyst, BeginDate and EndDate are set to non-zero values but expected back as 0,
        // because the file does not carry them.
        s.TimeHistHyst = 44;
        s.BeginDate = 40000;
        s.EndDate = 40001;
        const QString path = dir.filePath(QStringLiteral("m.VDT"));
        SaveMeasurementFile(path, s, d);

        SettingTyp s2;
        MeasurementData d2;
        LoadMeasurementFile(path, s2, d2);
        SettingTyp expectedSetup = s;
        expectedSetup.TimeHistHyst = 0;
        expectedSetup.BeginDate = 0;
        expectedSetup.EndDate = 0;
        EXPECT_EQ(s2, expectedSetup);
        // Only the fields the file holds are copied; every other field of MeasurementData must
        // come back at its default.
        MeasurementData expectedData;
        expectedData.PV = d.PV;
        expectedData.RF = d.RF;
        expectedData.TemprCounts = d.TemprCounts;
        expectedData.WindCounts = d.WindCounts;
        expectedData.MeasCount = d.MeasCount;
        expectedData.SpareCount = d.SpareCount;
        expectedData.FirstMeas = d.FirstMeas;
        expectedData.LastMeas = d.LastMeas;
        EXPECT_EQ(d2, expectedData);

        // One line per value of the layout, CR LF each.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const int lines = 2 + (c.nA + 3) + (c.nF + 3) + (c.nW + 3) + (c.nT + 3) + 4 +
                          c.nA * c.nF * c.nW + c.nA * c.nW + c.nT + c.nW + 4;
        EXPECT_EQ(bytes.count("\r\n"), lines);
        // Equal counts of LF and CR LF mean that no line ends in a bare LF.
        EXPECT_EQ(bytes.count('\n'), lines);
    }
}

TEST(MeasurementFile, TimeHistoryDurationLine) {
    SettingTyp s;
    MeasurementData d;
    FillMeasurement(s, d, 2, 2, 1, 1);
    struct Case {
        const char* line;
        int expected;
    };
    // An empty or non-numeric time-history duration reads as 0 instead of failing, though a number
    // above 255 still fails in the next test. The line count is unchanged, so hysteresis, PV and
    // dates still read from their places.
    for (const auto& [histLine, expected] : {Case{"", 0}, Case{"abc", 0}, Case{"255", 255}}) {
        QList<QByteArray> lines = MeasurementFileContent(s, d).split('\n');
        // tag, code, 4 arrays (n+3 lines each), duration, cycle time, then the line
        const int index = 2 + (2 + 3) + (2 + 3) + (1 + 3) + (1 + 3) + 2;
        ASSERT_EQ(lines[index], "60\r");
        lines[index] = QByteArray(histLine) + "\r";
        TextLineReader reader(QStringLiteral("h.VDT"), lines.join('\n'));
        SettingTyp s2;
        MeasurementData d2;
        ReadMeasurementFile(reader, s2, d2);
        EXPECT_EQ(s2.HistDuration, expected) << histLine;
        EXPECT_EQ(s2.Hysteresis, 1000) << histLine;
        EXPECT_EQ(d2.PV, d.PV) << histLine;
        EXPECT_EQ(d2.LastMeas, d.LastMeas) << histLine;
    }
}

TEST(MeasurementFile, BadInputNamesFileAndLine) {
    SettingTyp s;
    MeasurementData d;
    FillMeasurement(s, d, 2, 2, 1, 1);
    const QList<QByteArray> good = MeasurementFileContent(s, d).split('\n');
    struct Case {
        const char* name;
        int line;         // 1-based line to replace; 0 = cut the file after `cut` lines
        const char* text; // replacement text
        int cut;
        int expectedLine;
        const char* expectedPart;
    };
    // Line numbers follow the 2, 2, 1, 1 layout: 3 is the amplitude count, 13 the wind count, 21
    // the duration, 23 the time-history duration, 25 the first PV cell and 35 the first date.
    // 4294967296 is 2^32.
    const Case cases[] = {
        {"amplitude count 33", 3, "33", 0, 3, "outside 0..32"},
        {"negative count", 3, "-1", 0, 3, "outside 0..32"},
        {"wind count 9", 13, "9", 0, 13, "outside 0..8"},
        {"limit not a number", 4, "1O", 0, 4, "not a whole number"},
        {"count not a number", 25, "x", 0, 25, "not a whole number"},
        {"count above 32 bits", 25, "4294967296", 0, 25, "outside"},
        {"real date not a number", 35, "yesterday", 0, 35, "not a number"},
        {"duration above 255", 21, "256", 0, 21, "outside 0..255"},
        {"time-history duration above 255", 23, "256", 0, 23, "time-history duration 256"},
        {"bad setup code", 2, "42030101XX123", 0, 2, "setup code"},
        {"cut inside PV", 0, "", 26, 27, "ends"},
        {"empty file", 0, "", 0, 1, "ends"},
    };
    for (const auto& c : cases) {
        QList<QByteArray> lines = good;
        if (c.line > 0) {
            lines[c.line - 1] = QByteArray(c.text) + "\r";
        } else {
            lines = lines.mid(0, c.cut);
        }
        TextLineReader reader(QStringLiteral("dir/bad.VDT"), lines.join('\n'));
        SettingTyp s2;
        MeasurementData d2;
        try {
            ReadMeasurementFile(reader, s2, d2);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ConvertError& e) {
            // Only the file name is expected, not the dir/ folder the reader was given.
            const QString expected = QStringLiteral("bad.VDT, line %1: ").arg(c.expectedLine);
            EXPECT_TRUE(e.text().startsWith(expected)) << c.name << ": " << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QString::fromLatin1(c.expectedPart)))
                << c.name << ": " << e.text().toStdString();
        }
    }
}

TEST(MeasurementFile, LoadOfMissingFileFails) {
    SettingTyp s;
    MeasurementData d;
    EXPECT_THROW(LoadMeasurementFile(QStringLiteral("/nonexistent/x.VDT"), s, d), ConvertError);
}

TEST(MeasurementFile, WriterRefusesCountsBeyondTheRecordsAndKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.VDT"));
    SettingTyp s;
    MeasurementData d;
    FillMeasurement(s, d, 2, 2, 1, 1);
    SaveMeasurementFile(path, s, d);
    const QByteArray before = MeasurementFileContent(s, d);
    // An amplitude count above 32, a wind count above 8 and a negative temperature count must each
    // make the writer throw before the stored file changes.
    for (auto [kind, count] : {std::pair{ClassKind::Amplitude, 33},
                               {ClassKind::Wind, 9},
                               {ClassKind::Temperature, -1}}) {
        // The conditional picks which limits array gets the bad count at index 0.
        SettingTyp bad = s;
        (kind == ClassKind::Amplitude ? bad.AmpliClasses
         : kind == ClassKind::Wind    ? bad.WindClasses
                                      : bad.TemprClasses)[0] = count;
        EXPECT_THROW(SaveMeasurementFile(path, bad, d), ConvertError) << count;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The file must still equal MeasurementFileContent of the good setup, byte for byte.
        EXPECT_EQ(f.readAll(), before);
    }
    // No temporary file stays behind after the refused saves.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(MatrixFile, HalvesCountsAndCompletesLimits) {
    TextLineReader reader(QStringLiteral("old.MTX"), Crlf(MatrixLines()));
    SettingTyp s;
    MeasurementData d;
    ReadMatrixFile(reader, s, d);
    EXPECT_EQ(s.SerialNo, 77);
    EXPECT_EQ(s.SWVersion, 38);
    EXPECT_FALSE(s.HasWind);
    EXPECT_EQ(s.AmpliClasses.Count(), 3);
    EXPECT_EQ(s.AmpliClasses.Lowest(), 10);
    // The matrix gives the top (300) but only two uppers, so the third upper is filled from the
    // top.
    EXPECT_EQ(s.AmpliClasses.Upper(1), 100);
    EXPECT_EQ(s.AmpliClasses.Upper(2), 200);
    EXPECT_EQ(s.AmpliClasses.Upper(3), 300); // completed from Top
    EXPECT_EQ(s.FreqClasses.Upper(2), 50);
    EXPECT_EQ(s.WindClasses.Upper(1), 40);
    EXPECT_EQ(s.TemprClasses.Upper(2), 125);
    EXPECT_EQ(s.Duration, 5);
    EXPECT_EQ(s.CycleTime, 300);
    EXPECT_EQ(s.HistDuration, 0);
    EXPECT_EQ(s.Hysteresis, 20);
    EXPECT_EQ(d.PV[0][0][0], 3u); // 7 halved
    EXPECT_EQ(d.PV[1][1][0], 0u); // 1 halved
    // 6736 halved is 3368 = 32 × 100 + 16 × 10 + 8, in the last cell of the matrix's shape.
    EXPECT_EQ(d.PV[31][15][7], 32u * 100 + 16 * 10 + 8);
    // The matrix has 16 frequency columns, so PV's frequency indices 16 to 31 stay 0.
    for (int f = 16; f < 32; ++f)
        EXPECT_EQ(d.PV[31][f][7], 0u);
    EXPECT_EQ(d.TemprCounts[0], 4u);
    EXPECT_EQ(d.TemprCounts[1], 6u);
    EXPECT_EQ(d.WindCounts[0], 53u);
    EXPECT_EQ(d.MeasCount, 53u);
    EXPECT_EQ(ToQDateTime(d.FirstMeas), QDateTime(QDate(1999, 12, 31), QTime(15, 30), Qt::UTC));
    EXPECT_EQ(ToQDateTime(d.LastMeas), QDateTime(QDate(2000, 1, 1), QTime(12, 0), Qt::UTC));
}

TEST(MatrixFile, HandWrittenFixtureLoads) {
    SettingTyp s;
    MeasurementData d;
    LoadMatrixFile(Fixture("hand_written.MTX"), s, d);
    EXPECT_EQ(s.SerialNo, 45);
    EXPECT_EQ(d.PV[0][0][0], 3u);
    EXPECT_EQ(d.PV[2][0][0], 50u);
    EXPECT_EQ(d.PV[31][15][7], 2147483647u); // the largest count, halved
    EXPECT_EQ(s.AmpliClasses.Upper(3), 300);
}

TEST(MatrixFile, BadInputNamesFileAndLine) {
    struct Case {
        const char* name;
        QStringList lines;
        int expectedLine;
        const char* expectedPart;
    };
    auto with = [](int line, const char* text) {
        QStringList l = MatrixLines();
        l[line - 1] = QString::fromLatin1(text);
        return l;
    };
    // The matrix has 23 lines before its 4096 cells and 7 after, 4126 in all; size - 1 is the
    // 1-based number of the second-to-last line, the first date.
    const int firstDateLine = static_cast<int>(MatrixLines().size()) - 1;
    const Case cases[] = {
        {"month 13", MatrixLines(QStringLiteral("9913311530")), firstDateLine, "no date"},
        {"31 February", MatrixLines(QStringLiteral("0002311200")), firstDateLine, "no date"},
        {"hour 24", MatrixLines(QStringLiteral("9912312400")), firstDateLine, "no date"},
        {"letters", MatrixLines(QStringLiteral("99123115ab")), firstDateLine, "no date"},
        {"too short", MatrixLines(QStringLiteral("991231")), firstDateLine, "no date"},
        {"bad last date", MatrixLines(QStringLiteral("9912311530"), QString()), firstDateLine + 1,
         "no date"},
        {"amplitude count 33", with(5, "33"), 5, "outside 0..32"},
        {"wind count 9", with(14, "9"), 14, "outside 0..8"},
        {"count not a number", with(30, "seven"), 30, "not a whole number"},
        {"cut file", MatrixLines().mid(0, 100), 101, "ends"},
    };
    for (const auto& c : cases) {
        TextLineReader reader(QStringLiteral("old.MTX"), Crlf(c.lines));
        SettingTyp s;
        MeasurementData d;
        try {
            ReadMatrixFile(reader, s, d);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ConvertError& e) {
            EXPECT_TRUE(
                e.text().startsWith(QStringLiteral("old.MTX, line %1: ").arg(c.expectedLine)))
                << c.name << ": " << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QString::fromLatin1(c.expectedPart)))
                << c.name << ": " << e.text().toStdString();
        }
    }
}

TEST(MeasurementFile, NulInsideANumberAndDatesOffTheCalendarAreErrors) {
    SettingTyp s;
    MeasurementData d;
    FillMeasurement(s, d, 2, 2, 1, 1);
    const QList<QByteArray> good = MeasurementFileContent(s, d).split('\n');
    struct Case {
        const char* name;
        int line;
        QByteArray text;
    };
    // NUL bytes inside a number, and dates far outside the calendar, must fail on the very line
    // changed: 25 is a count, 4 a limit, 35 and 36 the two dates.
    const Case cases[] = {
        {"NUL in a count", 25, QByteArray("12\0 3", 5)},
        {"NUL in a limit", 4, QByteArray("10\0", 3)},
        {"NUL in a date", 35, QByteArray("45000\0.5", 8)},
        {"first date 1e308", 35, "1e308"},
        {"last date -1e308", 36, "-1e308"},
        {"last date 3e6 days", 36, "3000000"},
    };
    for (const auto& c : cases) {
        QList<QByteArray> lines = good;
        lines[c.line - 1] = c.text + "\r";
        TextLineReader reader(QStringLiteral("bad.VDT"), lines.join('\n'));
        SettingTyp s2;
        MeasurementData d2;
        try {
            ReadMeasurementFile(reader, s2, d2);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ConvertError& e) {
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("bad.VDT, line %1: ").arg(c.line)))
                << c.name << ": " << e.text().toStdString();
        }
    }
    // The calendar's own ends still read.
    for (const char* date : {"-693593", "2958465.99"}) {
        QList<QByteArray> lines = good;
        lines[34] = QByteArray(date) + "\r";
        TextLineReader reader(QStringLiteral("ok.VDT"), lines.join('\n'));
        SettingTyp s2;
        MeasurementData d2;
        EXPECT_NO_THROW(ReadMeasurementFile(reader, s2, d2)) << date;
    }
}
