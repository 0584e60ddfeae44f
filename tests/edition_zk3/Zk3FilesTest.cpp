/*
 * Tests reading and writing the second edition's measurement, time-history and setup files, which
 * are CRLF text with one value per line. Each file begins with a format tag line. A tag of the
 * first program is refused as "Incompatible file format (TALVERO)" and any other unknown tag as
 * "Invalid file format", and the refusal comes before any field of the measurement or time-history
 * result is filled. The tests feed hand-written lines through a TextLineReader or round-trip
 * through Save and Load. They check lenient lines, limits kept to 15 significant digits, what each
 * file leaves out, and refusals that name their line.
 */
#include "data/MeasurementFile.h"
#include "data/TextLines.h"
#include "data/TimeHistory.h"
#include "edition_zk3/Zk3FileFormat.h"
#include "edition_zk3/Zk3MeasurementFile.h"
#include "edition_zk3/Zk3SetupFile.h"
#include "edition_zk3/Zk3TimeHistoryFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace talvero::zk3;
using talvero::ConvertError;
using talvero::TextLineReader;
using talvero::TimeHistoryData;

namespace {

// Every line, the last included, ends in CRLF; the text is encoded as Latin-1.
QByteArray Crlf(const QStringList& lines) {
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// A measurement of 2 amplitude and 3 frequency classes, written line by line.
QStringList HandWrittenMeasurement() {
    return {QStringLiteral("QM560ZK3 560"),
            QStringLiteral("1002030042"),
            QStringLiteral("2"), // amplitude: count, lowest, top, upper 1..2
            QStringLiteral(" 5.00000000000000E-0001"),
            QStringLiteral("12.5"),
            QStringLiteral("1.25"),
            QStringLiteral("12.5"),
            QStringLiteral("3"), // frequency
            QStringLiteral("0.2"),
            QStringLiteral("20"),
            QStringLiteral("1"),
            QStringLiteral("5"),
            QStringLiteral("20"),
            QStringLiteral("10"), // duration, cycle time, history duration, filter
            QStringLiteral("600"),
            QStringLiteral("8"),
            QStringLiteral("3"),
            QStringLiteral("11"), // PV[1][1..3], PV[2][1..3]
            QStringLiteral("12"),
            QStringLiteral("13"),
            QStringLiteral("21"),
            QStringLiteral("22"),
            QStringLiteral("4294967295"),
            QStringLiteral("144"),
            QStringLiteral("7"),
            QStringLiteral("37700.5"),
            QStringLiteral("37701.25"),
            QStringLiteral("1")};
}

void ReadMeasurement(const QStringList& lines, SettingTyp& s, MeasurementData& d) {
    TextLineReader reader(QStringLiteral("m.VDT"), Crlf(lines));
    ReadMeasurementFile(reader, s, d);
}

// Same layout as the other helpers. For example, n = 2, first = 0 and step = 1 give [1] = 0, [2] =
// 2, [3] = 1 and [4] = 2.
RealClassLimits Limits(int n, double first, double step) {
    RealClassLimits limits;
    limits.n = static_cast<std::uint8_t>(n);
    limits[1] = first;
    limits[2] = first + n * step;
    for (int k = 1; k <= n; ++k)
        limits[k + 2] = first + k * step;
    return limits;
}

// A setup with limits that need all 15 digits of the real form.
SettingTyp FullSetup() {
    SettingTyp s;
    s.SetupCode = QStringLiteral("1203040567");
    // Steps of 1/3 and 2/7 give limits that need every one of the 15 digits, and 32 amplitude
    // classes fill the matrix, since 33 is refused.
    s.AmpliClasses = Limits(32, 0.1, 1.0 / 3.0);
    s.FreqClasses = Limits(17, 0.25, 2.0 / 7.0);
    s.Duration = 255;
    s.CycleTime = 65535;
    s.HistDuration = 9;
    s.Hysteresis = 40;
    s.LowPassFilter = true;
    s.FilterShift = {3, 0, 255};
    return s;
}

// Equal to the 15 significant digits the real form keeps.
void ExpectSameLimits(const RealClassLimits& read, const RealClassLimits& written) {
    // Elements 1..Count()+2 are the lowest limit, the top limit and the uppers; a relative
    // tolerance of 1e-14 allows for the 15 significant digits written.
    ASSERT_EQ(read.n, written.n);
    for (int i = 1; i <= written.Count() + 2; ++i)
        EXPECT_NEAR(read[i], written[i], std::fabs(written[i]) * 1e-14) << "element " << i;
}

// Turns the outcome into text: the refusal text, "conversion: " plus the conversion text, or
// "loaded". Other exceptions pass through to the test.
QString TextOf(const std::function<void()>& load) {
    try {
        load();
    } catch (const EInvalidFileFormat& e) {
        return e.text();
    } catch (const ConvertError& e) {
        return QStringLiteral("conversion: ") + e.text();
    }
    return QStringLiteral("loaded");
}

QStringList TimeHistoryLines(const QString& tag, const QString& version) {
    QStringList l = {tag,
                     version,
                     QStringLiteral("1002030042"),
                     QStringLiteral("42"),
                     QStringLiteral("1"), // frequency classes: count, lowest, top, upper 1
                     QStringLiteral("0.5"),
                     QStringLiteral("50"),
                     QStringLiteral("50"),
                     QStringLiteral("20"),
                     QStringLiteral("5"),
                     QStringLiteral("37817.5"),
                     QStringLiteral("99"),
                     QStringLiteral("1"),
                     QStringLiteral("2")};
    // Sample values i % 256 stay within a byte.
    for (int i = 0; i < talvero::TimeHistorySamples; ++i)
        l << QString::number(i % 256);
    return l;
}

} // namespace

TEST(Zk3MeasurementFile, HandWrittenFileLoads) {
    SettingTyp s;
    MeasurementData d;
    ReadMeasurement(HandWrittenMeasurement(), s, d);
    // The setup-code line fills the three versions and the serial number.
    EXPECT_EQ(s.SWVersion, 10);
    EXPECT_EQ(s.HWVersion, 2);
    EXPECT_EQ(s.SensorVersion, 3);
    EXPECT_EQ(s.SerialNo, 42);
    EXPECT_EQ(s.AmpliClasses.Count(), 2);
    EXPECT_EQ(s.AmpliClasses.Lowest(), 0.5);
    EXPECT_EQ(s.AmpliClasses.Upper(1), 1.25);
    EXPECT_EQ(s.FreqClasses.Count(), 3);
    EXPECT_EQ(s.FreqClasses.Upper(2), 5);
    EXPECT_EQ(s.Duration, 10);
    EXPECT_EQ(s.CycleTime, 600);
    EXPECT_EQ(s.HistDuration, 8);
    EXPECT_EQ(s.Hysteresis, 3);
    EXPECT_EQ(d.PV[0][2], 13u);
    EXPECT_EQ(d.PV[1][0], 21u);
    // The largest 32-bit count reads back unchanged.
    EXPECT_EQ(d.PV[1][2], 4294967295u);
    EXPECT_EQ(d.MeasCount, 144u);
    EXPECT_EQ(d.SpareCount, 7u);
    EXPECT_EQ(d.FirstMeas, 37700.5);
    EXPECT_EQ(d.LastMeas, 37701.25);
    EXPECT_TRUE(s.LowPassFilter);
}

TEST(Zk3MeasurementFile, LinesThatAreReadLeniently) {
    struct Case {
        int line; // 1-based
        const char* text;
        bool lowPass;
        int histDuration;
    };
    const Case cases[] = {
        {28, "0", false, 8},  {28, "yes", false, 8}, {28, "", false, 8},
        {28, " 1 ", true, 8}, {16, "", true, 0},     {16, "n/a", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << " \"" << c.text << "\"");
        QStringList lines = HandWrittenMeasurement();
        lines[c.line - 1] = QString::fromLatin1(c.text);
        SettingTyp s;
        MeasurementData d;
        ReadMeasurement(lines, s, d);
        EXPECT_EQ(s.LowPassFilter, c.lowPass);
        EXPECT_EQ(s.HistDuration, c.histDuration);
        EXPECT_EQ(s.Hysteresis, 3); // later lines in place
    }
}

TEST(Zk3MeasurementFile, RoundTripKeepsEveryStoredField) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("00010002.VDT"));
    for (const bool lowPass : {true, false}) {
        SettingTyp s = FullSetup();
        s.LowPassFilter = lowPass;
        MeasurementData d;
        for (int a = 0; a < 32; ++a)
            for (int f = 0; f < 17; ++f)
                d.PV[a][f] = static_cast<std::uint32_t>(a * 1000 + f);
        d.PV[31][16] = 4294967295u;
        d.MeasCount = 77;
        d.SpareCount = 3;
        d.FirstMeas = 37700.123456789;
        d.LastMeas = 45000.5;
        MeasurementData stored = d; // what the file cannot hold is computed on showing
        // Set after the copy: the corrected matrix and the bundle values are not written to the
        // file.
        d.CorrectedPV[0][0] = 5;
        d.TensionForce = 10000;
        d.ModeFrequency = 1;
        SaveMeasurementFile(path, s, d);

        SettingTyp rs;
        MeasurementData rd;
        LoadMeasurementFile(path, rs, rd);
        ExpectSameLimits(rs.AmpliClasses, s.AmpliClasses);
        ExpectSameLimits(rs.FreqClasses, s.FreqClasses);
        // With the limits compared to 15 digits, copying them lets the exact comparison check
        // every other field.
        rs.AmpliClasses = s.AmpliClasses;
        rs.FreqClasses = s.FreqClasses;
        SettingTyp expected = s;
        expected.FilterShift = {}; // the data file does not hold them
        // The versions and the serial number come back as parsed from SetupCode, not as s held
        // them.
        expected.SWVersion = 12;
        expected.HWVersion = 3;
        expected.SensorVersion = 4;
        expected.SerialNo = 567;
        EXPECT_EQ(rs, expected);
        EXPECT_EQ(rd.PV, stored.PV);
        // FirstMeas is compared within 1e-9 because it is written with fewer digits than a double
        // holds.
        EXPECT_NEAR(rd.FirstMeas, stored.FirstMeas, 1e-9);
        rd.FirstMeas = stored.FirstMeas;
        EXPECT_EQ(rd, stored);
    }
}

TEST(Zk3MeasurementFile, ATagOfAnotherFormatIsRefusedBeforeAnythingIsRead) {
    struct Case {
        const char* tag;
        const char* expected;
    };
    const Case cases[] = {
        {"QM560 560", "Incompatible file format (TALVERO)"},
        {"QM560ZK3 561", "Invalid file format"},
        {"", "Invalid file format"},
        {"1002030042", "Invalid file format"}, // a file that lost its first line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        QStringList lines = HandWrittenMeasurement();
        lines[0] = QString::fromLatin1(c.tag);
        SettingTyp s;
        MeasurementData d;
        EXPECT_EQ(TextOf([&] { ReadMeasurement(lines, s, d); }), QString::fromLatin1(c.expected));
        // A refused tag leaves both results at their defaults.
        EXPECT_EQ(s, SettingTyp{});
        EXPECT_EQ(d, MeasurementData{});
    }
}

TEST(Zk3MeasurementFile, AFileOfTheFirstProgramIsIncompatible) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("A.VDT"));
    talvero::SettingTyp s;
    s.SetupCode = QStringLiteral("4203010101123");
    s.AmpliClasses[0] = 1;
    s.FreqClasses[0] = 1;
    s.WindClasses[0] = 1;
    // Written by the first program's own SaveMeasurementFile, so the file carries that program's
    // tag.
    talvero::SaveMeasurementFile(path, s, talvero::MeasurementData{});
    SettingTyp zs;
    MeasurementData zd;
    EXPECT_EQ(TextOf([&] { LoadMeasurementFile(path, zs, zd); }),
              QStringLiteral("Incompatible file format (TALVERO)"));
}

TEST(Zk3MeasurementFile, ClassCountsBeyondTheMatrixAreRefused) {
    QStringList lines = HandWrittenMeasurement();
    lines[7] = QStringLiteral("33");
    SettingTyp s;
    MeasurementData d;
    EXPECT_TRUE(TextOf([&] { ReadMeasurement(lines, s, d); }).contains(QStringLiteral("line 8")));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("B.VDT"));
    SettingTyp big = FullSetup();
    big.AmpliClasses.n = 33;
    // A save that cannot convert throws and leaves no file behind.
    EXPECT_TRUE(TextOf([&] { SaveMeasurementFile(path, big, d); }).startsWith("conversion"));
    EXPECT_FALSE(QFile::exists(path));
}

TEST(Zk3MeasurementFile, ABadSetupCodeNamesItsLine) {
    QStringList lines = HandWrittenMeasurement();
    lines[1] = QStringLiteral("10x2030042");
    SettingTyp s;
    MeasurementData d;
    const QString text = TextOf([&] { ReadMeasurement(lines, s, d); });
    EXPECT_TRUE(text.contains(QStringLiteral("line 2"))) << text.toStdString();
    EXPECT_EQ(d.LastMeas, 37701.25); // everything before was read
}

TEST(Zk3TimeHistoryFile, RoundTripKeepsTheStoredFields) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("00010003.THS"));
    SettingTyp s = FullSetup();
    s.SerialNo = 567;
    TimeHistoryData th;
    for (int i = 0; i < talvero::TimeHistorySamples; ++i)
        th.Samples[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 13);
    th.EntryCount = 4;
    th.DateTime = 45000.75;
    th.PeakValue = 200;
    th.StoreFirst = 1;
    th.StoreSecond = 255;
    TimeHistoryData stored = th;
    th.Entries[0].Slot = 9; // the list is not stored
    SaveTimeHistoryFile(path, s, th);

    SettingTyp rs;
    TimeHistoryData rth;
    LoadTimeHistoryFile(path, rs, rth);
    EXPECT_EQ(rth, stored);
    EXPECT_EQ(rs.SetupCode, s.SetupCode);
    EXPECT_EQ(rs.SerialNo, 567);
    EXPECT_EQ(rs.HistDuration, 9);
    ExpectSameLimits(rs.FreqClasses, s.FreqClasses);
    // The time-history file holds no amplitude classes.
    EXPECT_EQ(rs.AmpliClasses.Count(), 0);
    EXPECT_EQ(rs.SWVersion, 0); // the setup code is not applied
}

TEST(Zk3TimeHistoryFile, TagThenVersionDecideWhetherItLoads) {
    struct Case {
        const char* tag;
        const char* version;
        const char* expected;
    };
    // The tag is tested first: the first program's tag is incompatible with any version, and any
    // other unknown tag is invalid. With the second edition's tag, version 300 loads, 100 is
    // incompatible, and anything else, empty included, is invalid.
    const Case cases[] = {
        {"QM560ZK3 560", "300", "loaded"},
        {"QM560 560", "100", "Incompatible file format (TALVERO)"},
        {"QM560 560", "300", "Incompatible file format (TALVERO)"},
        {"QM560", "300", "Invalid file format"},
        {"QM560X 560", "100", "Invalid file format"}, // the tag is tested first
        {"QM560ZK3 560", "100", "Incompatible file format (TALVERO)"},
        {"QM560ZK3 560", "203", "Invalid file format"},
        {"QM560ZK3 560", "", "Invalid file format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << " / " << c.version);
        const QStringList lines =
            TimeHistoryLines(QString::fromLatin1(c.tag), QString::fromLatin1(c.version));
        SettingTyp s;
        TimeHistoryData th;
        TextLineReader reader(QStringLiteral("t.THS"), Crlf(lines));
        EXPECT_EQ(TextOf([&] { ReadTimeHistoryFile(reader, s, th); }),
                  QString::fromLatin1(c.expected));
        // Only a refusal must leave both results untouched.
        if (QLatin1String(c.expected) != QLatin1String("loaded")) {
            EXPECT_EQ(s, SettingTyp{});
            EXPECT_EQ(th, TimeHistoryData{});
        }
    }
}

TEST(Zk3TimeHistoryFile, AFileOfTheFirstProgramIsIncompatible) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("A.THS"));
    talvero::SettingTyp s;
    s.SetupCode = QStringLiteral("4203010101123");
    talvero::SaveTimeHistoryFile(path, s, TimeHistoryData{});
    SettingTyp zs;
    TimeHistoryData th;
    EXPECT_EQ(TextOf([&] { LoadTimeHistoryFile(path, zs, th); }),
              QStringLiteral("Incompatible file format (TALVERO)"));
}

TEST(Zk3SetupFile, RoundTripKeepsWhatTheFileHoldsAndClearsTheRest) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("setup.QMS"));
    for (const bool lowPass : {true, false}) {
        SettingTyp s = FullSetup();
        s.LowPassFilter = lowPass;
        s.SerialNo = 567;
        s.SWVersion = 12;
        s.BeginDate = 45000;
        s.EndDate = 45100;
        s.TimeHistHyst = 30;
        SaveSetupFile(path, s);

        SettingTyp loaded = s; // loading must not keep what the file lacks
        LoadSetupFile(path, loaded);
        ExpectSameLimits(loaded.AmpliClasses, s.AmpliClasses);
        ExpectSameLimits(loaded.FreqClasses, s.FreqClasses);
        // Built from defaults, so serial number, versions, dates and TimeHistHyst, which the file
        // lacks, must come back cleared.
        SettingTyp expected;
        expected.AmpliClasses = loaded.AmpliClasses;
        expected.FreqClasses = loaded.FreqClasses;
        expected.LowPassFilter = lowPass;
        expected.FilterShift = s.FilterShift;
        expected.Duration = s.Duration;
        expected.CycleTime = s.CycleTime;
        expected.HistDuration = s.HistDuration;
        expected.Hysteresis = s.Hysteresis;
        EXPECT_EQ(loaded, expected);
    }
}

TEST(Zk3SetupFile, LoadRefusesOtherFilesAndBadNumbers) {
    const QStringList good = [] {
        QStringList l = {QStringLiteral("QM560ZK3 560"),
                         QStringLiteral("203"),
                         QStringLiteral("1"),
                         QStringLiteral("2"),
                         QStringLiteral("3"),
                         QStringLiteral("4"),
                         QStringLiteral("1"),
                         QStringLiteral("0.5"),
                         QStringLiteral("10"),
                         QStringLiteral("10"),
                         QStringLiteral("1"),
                         QStringLiteral("1"),
                         QStringLiteral("20"),
                         QStringLiteral("20"),
                         QStringLiteral("10"),
                         QStringLiteral("600"),
                         QStringLiteral("8"),
                         QStringLiteral("3")};
        return l;
    }();
    struct Case {
        int line;
        const char* text;
        const char* expected; // text of the refusal, or "conversion" / "loaded"
    };
    const Case cases[] = {
        {0, "", "loaded"},
        {1, "QM560 560", "Invalid file format"},
        {1, "QM560ZK3", "Invalid file format"},
        {2, "300", "Invalid file format"},
        {15, "ten", "conversion"},
        {16, "", "conversion"},
        {17, "x", "loaded"}, // no time-history duration: 0
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.QMS"));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << " \"" << c.text << "\"");
        QStringList lines = good;
        if (c.line > 0) lines[c.line - 1] = QString::fromLatin1(c.text);
        QFile f(path);
        // Truncate rewrites the same file for each case.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Crlf(lines));
        f.close();
        SettingTyp s;
        const QString text = TextOf([&] { LoadSetupFile(path, s); });
        EXPECT_TRUE(text.startsWith(QString::fromLatin1(c.expected))) << text.toStdString();
        if (QLatin1String(c.expected) == QLatin1String("loaded")) {
            EXPECT_TRUE(s.LowPassFilter);
            EXPECT_EQ(s.FilterShift, (std::array<std::uint8_t, 3>{2, 3, 4}));
            EXPECT_EQ(s.HistDuration, c.line == 17 ? 0 : 8);
            EXPECT_EQ(s.Hysteresis, 3);
        }
    }
}
