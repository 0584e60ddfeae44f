/*
 * Runs the ZK3 edition's file tool as a separate process and checks its JSON, CSV, PDF and PNG
 * output for a measurement, a time history and a setup file, each written by the edition's own
 * save functions. The helpers build one fixed setup and measurement, so every test works from the
 * same five amplitude classes and one frequency class. The bundle options --force, --weight,
 * --dist and --subspan turn on a corrected peak-valley matrix. The tests check that these options
 * are accepted only together, only for the ZK3 program's measurements, and that the measured
 * matrix stays as written. Refused runs must exit with 1 and name the problem on standard error.
 */
#include "FileToolRun.h"

#include "data/MeasurementFile.h"
#include "edition_zk3/Zk3MeasurementFile.h"
#include "edition_zk3/Zk3SetupFile.h"
#include "edition_zk3/Zk3TimeHistoryFile.h"

#include <QDir>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>

using namespace talvero::test;
using namespace talvero::zk3;

namespace {

// Turns a C string into the QString that QJsonObject lookups take, reading it as Latin-1.
QString Key(const char* name) {
    return QString::fromLatin1(name);
}

// Amplitude classes 0..1..2..2.1..2.2..3 mm, one frequency class of middle 1 Hz; in a
// subspan whose first mode is 1 Hz a sensor at a quarter of it sees 1.5 mm for 2.12 mm.
void MakeSetup(SettingTyp& s) {
    s.SetupCode = QStringLiteral("1002030042");
    // AmpliClasses.n is 5, so there are five upper bounds. They fill indices 3 to 7, after the
    // values at indices 1 and 2. The matrix test reads class 2 back as 1..2 mm and class 3 as
    // 2..2.1 mm.
    const double upper[] = {1, 2, 2.1, 2.2, 3};
    s.AmpliClasses.n = 5;
    s.AmpliClasses[1] = 0;
    s.AmpliClasses[2] = 3;
    for (int k = 0; k < 5; ++k)
        s.AmpliClasses[k + 3] = upper[k];
    // The single frequency class spans 0.5 to 1.5. The matrix command shows it as low 0.5, high
    // 1.5 and middle 1, which is the mode frequency the bundle case is built to produce.
    s.FreqClasses.n = 1;
    s.FreqClasses[1] = 0.5;
    s.FreqClasses[2] = 1.5;
    s.FreqClasses[3] = 1.5;
    s.Duration = 10;
    s.CycleTime = 600;
    s.LowPassFilter = true;
}

// Writes one measurement under the fixed name 0000002A.VDT in dir and returns its path. The graphs
// tests expect their output files to take this base name.
QString WriteMeasurement(const QTemporaryDir& dir) {
    SettingTyp s;
    MakeSetup(s);
    MeasurementData d;
    // PV is indexed first by amplitude class counted from 0, then by frequency class. Here 7
    // counts go in the second class (1..2 mm) and 3 in the fifth (2.2..3 mm), so the first column
    // reads {0, 7, 0, 0, 3}.
    d.PV[1][0] = 7;
    d.PV[4][0] = 3;
    d.MeasCount = 12;
    const QString path = dir.filePath(QStringLiteral("0000002A.VDT"));
    SaveMeasurementFile(path, s, d);
    return path;
}

// Collects element 0 of each row of the named matrix. With one frequency class, that is the whole
// matrix as one value per amplitude class. A missing key gives an empty array, which then fails
// the comparison instead of crashing.
QJsonArray Column(const QJsonObject& m, const char* matrix) {
    QJsonArray column;
    for (const auto row : m[Key(matrix)].toArray())
        column.append(row.toArray()[0]);
    return column;
}

// Puts the show command in front of the arguments. EXPECT rather than ASSERT lets the caller go on
// after a failed run; output that is not a JSON object yields an empty object, whose lookups give
// default values.
QJsonObject ShowWith(const QStringList& args) {
    const ToolRun run = Tool(QStringList{QStringLiteral("show")} + args);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return QJsonDocument::fromJson(run.out).object();
}

} // namespace

// The one show command tells a ZK3 file from a first-program fixture by the Program field. The ZK3
// setup keeps its five upper class bounds and its filter flag through a save and a load.
TEST(Zk3FileTool, ShowTellsTheProgramsApartByTheTag) {
    QTemporaryDir dir;
    const QJsonObject zk3 = ShowJson(WriteMeasurement(dir));
    EXPECT_EQ(zk3[Key("Program")].toString(), QStringLiteral("TALVERO_ZK3"));
    EXPECT_EQ(zk3[Key("Kind")].toString(), QStringLiteral("VDT"));
    const QJsonObject setup = zk3[Key("Setup")].toObject();
    EXPECT_EQ(setup[Key("ModelText")].toString(), QStringLiteral("QM560-ZK3"));
    EXPECT_EQ(setup[Key("SerialNo")].toInt(), 42);
    EXPECT_TRUE(setup[Key("LowPassFilter")].toBool());
    EXPECT_EQ(setup[Key("AmpliClasses")].toObject()[Key("Upper")].toArray(),
              (QJsonArray{1, 2, 2.1, 2.2, 3}));
    const QJsonObject m = zk3[Key("Measurement")].toObject();
    EXPECT_EQ(Column(m, "PV"), (QJsonArray{0, 7, 0, 0, 3}));
    EXPECT_EQ(m[Key("MeasCount")].toInt(), 12);
    EXPECT_FALSE(m.contains(Key("CorrectedPV"))); // nothing to correct with

    // The same tool reads the first program's fixture, with no program option given.
    const QJsonObject first = ShowJson(Fixture("hand_written.VDT"));
    EXPECT_EQ(first[Key("Program")].toString(), QStringLiteral("TALVERO"));
    EXPECT_EQ(first[Key("Setup")].toObject()[Key("SerialNo")].toInt(), 123);
}

// The correction needs all four bundle values. With them, the counts move to the amplitude class
// that the corrected amplitude falls in, while PV itself stays as measured.
TEST(Zk3FileTool, BundleOptionsShowTheCorrectedMatrix) {
    QTemporaryDir dir;
    const QString path = WriteMeasurement(dir);
    struct Case {
        const char* dist;
        double modeFrequency;
        QJsonArray corrected;
    };
    // Force 10000 and weight 1 over a subspan of 50 give sqrt(10000 / 1) / (2 · 50) = 1 Hz,
    // matching the expected ModeFrequency and the middle of the frequency class. In the first case
    // the 3 counts of the top class stay where they are. In the second, a distance of 0 turns the
    // correction off: ModeFrequency reads -1 and the corrected column equals PV.
    const Case cases[] = {
        {"12.5", 1, QJsonArray{0, 0, 0, 7, 3}}, // 1.5 mm / sin(pi/4) lands in 2.1..2.2
        {"0", -1, QJsonArray{0, 7, 0, 0, 3}},   // no correction: as measured
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dist);
        const QJsonObject m =
            ShowWith({path, QStringLiteral("--force"), QStringLiteral("10000"),
                      QStringLiteral("--weight"), QStringLiteral("1"), QStringLiteral("--dist"),
                      QString::fromLatin1(c.dist), QStringLiteral("--subspan"),
                      QStringLiteral("50")})[Key("Measurement")]
                .toObject();
        EXPECT_DOUBLE_EQ(m[Key("ModeFrequency")].toDouble(), c.modeFrequency);
        EXPECT_EQ(m[Key("TensionForce")].toDouble(), 10000);
        EXPECT_EQ(Column(m, "CorrectedPV"), c.corrected);
        EXPECT_EQ(Column(m, "PV"), (QJsonArray{0, 7, 0, 0, 3}));
    }
}

TEST(Zk3FileTool, ShowsTimeHistoryAndSetupFiles) {
    QTemporaryDir dir;
    SettingTyp s;
    MakeSetup(s);
    // The setup carries serial 42 and a filter shift. The time history shows the ZK3 program, and
    // the setup file below keeps the shift but not the serial.
    s.SerialNo = 42;
    s.HistDuration = 20;
    s.FilterShift = {1, 2, 3};
    talvero::TimeHistoryData th;
    th.Samples[5] = 250;
    th.PeakValue = 99;
    const QString ths = dir.filePath(QStringLiteral("0000002B.THS"));
    SaveTimeHistoryFile(ths, s, th);
    const QJsonObject thRoot = ShowJson(ths);
    EXPECT_EQ(thRoot[Key("Program")].toString(), QStringLiteral("TALVERO_ZK3"));
    EXPECT_EQ(thRoot[Key("Setup")].toObject()[Key("FreqClasses")].toObject()[Key("Count")].toInt(),
              1);
    // Samples holds the raw bytes of the recording, and show must list byte 5 unchanged at index
    // 5.
    EXPECT_EQ(thRoot[Key("TimeHistory")].toObject()[Key("Samples")].toArray()[5].toInt(), 250);

    const QString qms = dir.filePath(QStringLiteral("field.qms"));
    SaveSetupFile(qms, s);
    const QJsonObject setupRoot = ShowJson(qms);
    EXPECT_EQ(setupRoot[Key("Kind")].toString(), QStringLiteral("QMS"));
    const QJsonObject setup = setupRoot[Key("Setup")].toObject();
    EXPECT_EQ(setup[Key("FilterShift")].toArray(), (QJsonArray{1, 2, 3}));
    EXPECT_EQ(setup[Key("CycleTime")].toInt(), 600);
    EXPECT_EQ(setup[Key("SerialNo")].toInt(), 0); // a setup file belongs to no recorder
}

// convert must reproduce the edition's file byte for byte. matrix prints one CSV header, then one
// row per amplitude and frequency class pair, here 5 × 1.
TEST(Zk3FileTool, ConvertAndMatrixKeepTheSubspanLayout) {
    QTemporaryDir dir;
    const QString path = WriteMeasurement(dir);
    const QString out = dir.filePath(QStringLiteral("copy.VDT"));
    const ToolRun convert = Tool({QStringLiteral("convert"), path, out});
    ASSERT_EQ(convert.exitCode, 0) << convert.err.toStdString();
    EXPECT_EQ(ReadFile(out), ReadFile(path));

    const ToolRun matrix = Tool({QStringLiteral("matrix"), path});
    ASSERT_EQ(matrix.exitCode, 0) << matrix.err.toStdString();
    const QList<QByteArray> rows = matrix.out.trimmed().split('\n');
    ASSERT_EQ(rows.size(), 1 + 5);
    EXPECT_EQ(rows[0], "Amplitude,AmplitudeLow,AmplitudeHigh,Frequency,FrequencyLow,"
                       "FrequencyHigh,PV");
    // Row 3 is amplitude class 3 (2..2.1 mm) with no counts. Row 2 holds the 7 counts stored at PV
    // index 1, so the Amplitude column counts classes from 1 while PV counts them from 0.
    EXPECT_EQ(rows[3], "3,2,2.1,1,0.5,1.5,0");
    EXPECT_EQ(rows[2], "2,1,2,1,0.5,1.5,7");
}

// Each case must fail with exit code 1, write nothing to standard output and include the quoted
// text in its error message.
TEST(Zk3FileTool, RefusalsSayWhatIsWrong) {
    QTemporaryDir dir;
    const QString vdt = WriteMeasurement(dir);
    // Saved with the first program's time-history writer, this file is the control: after all the
    // refusals it must still show as TALVERO.
    talvero::SettingTyp first;
    first.SetupCode = QStringLiteral("4203010101123");
    const QString oldThs = dir.filePath(QStringLiteral("old.THS"));
    talvero::SaveTimeHistoryFile(oldThs, first, talvero::TimeHistoryData{});
    // These hand-written files carry the edition's tag but contents the readers reject. One must
    // be reported as an incompatible format and the other as invalid.
    const QString badThs = dir.filePath(QStringLiteral("bad.THS"));
    WriteFile(badThs, "QM560ZK3 560\r\n100\r\n");
    const QString badQms = dir.filePath(QStringLiteral("bad.QMS"));
    WriteFile(badQms, "QM560ZK3 560\r\n300\r\n");
    const QStringList bundle = {QStringLiteral("--force"),   QStringLiteral("10000"),
                                QStringLiteral("--weight"),  QStringLiteral("1"),
                                QStringLiteral("--dist"),    QStringLiteral("12.5"),
                                QStringLiteral("--subspan"), QStringLiteral("50")};
    struct Case {
        const char* name;
        QStringList args;
        const char* errorPart;
    };
    // The second case takes the first six bundle arguments (the three pairs before --subspan) and
    // adds --subspan with a non-number, so only the parse of that value can fail. In the third
    // case all four options are valid, so the refusal can come only from the first program's file.
    const Case cases[] = {
        {"a bundle option missing",
         {QStringLiteral("show"), vdt, QStringLiteral("--force"), QStringLiteral("1")},
         "go together"},
        {"a bundle option no number",
         QStringList{QStringLiteral("show"), vdt} + bundle.mid(0, 6) +
             QStringList{QStringLiteral("--subspan"), QStringLiteral("long")},
         "--subspan: \"long\" is no number"},
        {"bundle options on the first program's file",
         QStringList{QStringLiteral("show"), Fixture("hand_written.VDT")} + bundle,
         "for measurements of TALVERO_ZK3"},
        {"time history of the second program with the first's version",
         {QStringLiteral("show"), badThs},
         "bad.THS: Incompatible file format (TALVERO)"},
        {"setup file of another version",
         {QStringLiteral("show"), badQms},
         "bad.QMS: Invalid file format"},
        {"lifetime evaluation of a subspan measurement",
         {QStringLiteral("evaluate"), vdt},
         "is a file of TALVERO_ZK3"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Tool(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.name;
        // Nothing may reach standard output when a command is refused. On failure, only the first
        // 200 bytes are printed.
        EXPECT_TRUE(run.out.isEmpty()) << c.name << ": " << run.out.left(200).toStdString();
        EXPECT_TRUE(run.err.contains(c.errorPart)) << c.name << ": " << run.err.toStdString();
    }
    // The first program's time history still reads as its own.
    EXPECT_EQ(ShowJson(oldThs)[Key("Program")].toString(), QStringLiteral("TALVERO"));
}

namespace {

// Holds the same eight arguments as the bundle list in the refusal test.
// BundleOptionsShowTheCorrectedMatrix shows the tool accepts this set.
const QStringList BundleArgs = {QStringLiteral("--force"),   QStringLiteral("10000"),
                                QStringLiteral("--weight"),  QStringLiteral("1"),
                                QStringLiteral("--dist"),    QStringLiteral("12.5"),
                                QStringLiteral("--subspan"), QStringLiteral("50")};

// Runs a poppler tool on a PDF; its text output.
QString Poppler(const char* tool, const QString& pdf) {
    // Passing "-" as the output file makes the poppler tool write to standard output. A run over
    // 60 seconds yields an empty string, which then fails the text checks.
    QProcess p;
    p.start(QString::fromLatin1(tool), {pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the page count from pdfinfo's "Pages:" line. It returns -1 when the line is missing, for
// example when no PDF was written, so the page-count check then fails.
int PdfPages(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// simplified() folds line breaks and repeated spaces into single spaces, so a title that layout
// split over lines still matches as one phrase.
QString PdfText(const QString& pdf) {
    return Poppler("pdftotext", pdf).simplified();
}

} // namespace

// graphs writes into the -o directory a three-page PDF named after the input file. Each page's
// title says whether the counts are measured or corrected by the bundle data.
TEST(Zk3FileTool, GraphsDrawTheThreePagesMeasuredOrCorrected) {
    struct Case {
        const char* name;
        QStringList options;
        const char* state;
    };
    const Case cases[] = {{"without bundle data", {}, "(measured)"},
                          {"with bundle data", BundleArgs, "(corrected)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString vdt = WriteMeasurement(dir);
        const QString out = dir.filePath(QStringLiteral("out"));
        const ToolRun run =
            Tool(QStringList{QStringLiteral("graphs"), vdt, QStringLiteral("-o"), out} + c.options);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QString pdf = out + QStringLiteral("/0000002A_graphs.pdf");
        EXPECT_EQ(PdfPages(pdf), 3);
        const QString text = PdfText(pdf);
        const QString state = QString::fromLatin1(c.state);
        for (const QString& title :
             {QStringLiteral("Amplitude classes ") + state, QStringLiteral("Frequency classes"),
              QStringLiteral("Maximum amplitude ") + state})
            EXPECT_TRUE(text.contains(title))
                << title.toStdString() << " in " << text.toStdString();
        // The other state's label must appear nowhere, so a run with bundle data cannot also draw
        // measured pages.
        EXPECT_FALSE(text.contains(QStringLiteral("(measured)") == state
                                       ? QStringLiteral("(corrected)")
                                       : QStringLiteral("(measured)")));
        // One PNG per page, and the PDF, each named on its own line.
        const QStringList lines = QString::fromUtf8(run.out).trimmed().split(QLatin1Char('\n'));
        // The three PNG names plus the PDF make four lines of standard output.
        EXPECT_EQ(lines.size(), 4) << run.out.toStdString();
        EXPECT_EQ(QDir(out).entryList({QStringLiteral("*.png")}).size(), 3);
        // No file with ".part" in its name may be left in the output directory.
        EXPECT_FALSE(QDir(out).entryList({QStringLiteral("*.part*")}).size());
    }
}

// report always prints the measured matrix, the setup and the --line text. The corrected matrix
// appears exactly when the bundle options are given.
TEST(Zk3FileTool, ReportHasTheCorrectedMatrixOnlyWithBundleData) {
    struct Case {
        const char* name;
        QStringList options;
        bool corrected;
    };
    const Case cases[] = {{"without bundle data", {}, false},
                          {"with bundle data", BundleArgs, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString vdt = WriteMeasurement(dir);
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        const ToolRun run =
            Tool(QStringList{QStringLiteral("report"), vdt, QStringLiteral("-o"), pdf,
                             QStringLiteral("--line"), QStringLiteral("North 7"),
                             QStringLiteral("--date"), QStringLiteral("2026-03-04")} +
                 c.options);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QString text = PdfText(pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("Measured Peak-Valley matrix")));
        EXPECT_TRUE(text.contains(QStringLiteral("Recorder setup")));
        EXPECT_TRUE(text.contains(QStringLiteral("North 7")));
        EXPECT_EQ(text.contains(QStringLiteral("Corrected Peak-Valley matrix")), c.corrected)
            << text.toStdString();
    }
}

TEST(Zk3FileTool, TimeHistoryGraphsDrawTimeViewAndSpectrum) {
    QTemporaryDir dir;
    SettingTyp s;
    MakeSetup(s);
    s.HistDuration = 20;
    talvero::TimeHistoryData th;
    // A 16-sample sine about 480 mm, low byte first.
    for (int k = 0; k < 512; ++k) {
        // 1024 bytes hold 512 samples of two bytes each. The count swings up to 150 around 200,
        // staying within 50..350, so values above 255 exercise the high byte. k · 2π / 16 gives a
        // period of 16 samples, so 32 periods in all.
        const int count = 200 + static_cast<int>(150 * std::sin(k * 2 * M_PI / 16));
        th.Samples[2 * k] = static_cast<std::uint8_t>(count & 0xff);
        th.Samples[2 * k + 1] = static_cast<std::uint8_t>(count >> 8);
    }
    const QString ths = dir.filePath(QStringLiteral("0000002B.THS"));
    SaveTimeHistoryFile(ths, s, th);
    const QString out = dir.filePath(QStringLiteral("out"));
    const ToolRun run = Tool({QStringLiteral("graphs"), ths, QStringLiteral("-o"), out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString pdf = out + QStringLiteral("/0000002B_graphs.pdf");
    // The two pages are told apart only by their axis labels, and both labels must appear in the
    // PDF text.
    EXPECT_EQ(PdfPages(pdf), 2);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Amplitude [mm]"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Amplitude (p-p) [mm]"))) << text.toStdString();
}

// The first program's file refuses any bundle option, even --force alone, and that program check
// wins over the "go together" check. The ZK3 file refuses partial bundle data, the first program's
// evaluation flag and wind classes.
TEST(Zk3FileTool, GraphsAndReportRefuseOptionsTheFileCannotTake) {
    QTemporaryDir dir;
    const QString vdt = WriteMeasurement(dir);
    const QString out = dir.filePath(QStringLiteral("out"));
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    struct Case {
        const char* name;
        QStringList args;
        const char* errorPart;
    };
    const Case cases[] = {
        {"graphs: bundle data for the first program's file",
         QStringList{QStringLiteral("graphs"), Fixture("hand_written.VDT"), QStringLiteral("-o"),
                     out} +
             BundleArgs,
         "for measurements of TALVERO_ZK3"},
        {"report: bundle data for the first program's file",
         QStringList{QStringLiteral("report"), Fixture("hand_written.VDT"), QStringLiteral("-o"),
                     pdf} +
             BundleArgs,
         "for measurements of TALVERO_ZK3"},
        {"graphs: a bundle option missing",
         {QStringLiteral("graphs"), vdt, QStringLiteral("-o"), out, QStringLiteral("--dist"),
          QStringLiteral("1")},
         "go together"},
        {"report: the spacer distance alone",
         {QStringLiteral("report"), vdt, QStringLiteral("-o"), pdf, QStringLiteral("--dist"),
          QStringLiteral("12.5")},
         "go together"},
        {"graphs: a bundle option but the distance for the first program's file",
         {QStringLiteral("graphs"), Fixture("hand_written.VDT"), QStringLiteral("-o"), out,
          QStringLiteral("--force"), QStringLiteral("10000")},
         "for measurements of TALVERO_ZK3"},
        {"report: the first program's evaluation options",
         {QStringLiteral("report"), vdt, QStringLiteral("-o"), pdf, QStringLiteral("--nofilter")},
         "evaluation options are for TALVERO"},
        {"report: wind classes of a subspan measurement",
         {QStringLiteral("report"), vdt, QStringLiteral("-o"), pdf, QStringLiteral("--wind"),
          QStringLiteral("1:1")},
         "no wind classes"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Tool(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_TRUE(run.err.contains(c.errorPart)) << c.name << ": " << run.err.toStdString();
    }
    // Refused runs create neither the report PDF nor any file in the output directory.
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(QDir(out).isEmpty());
}
