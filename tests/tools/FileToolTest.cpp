#include "FileToolRun.h"

#include "data/DateTimeText.h"
#include "data/MeasurementFile.h"
#include "data/SummerTime.h"
#include "link/DumpFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

using namespace talvero;
using namespace talvero::test;

TEST(FileTool, ShowsHandWrittenMeasurement) {
    const QJsonObject root = ShowJson(Fixture("hand_written.VDT"));
    EXPECT_EQ(root[QStringLiteral("Kind")].toString(), QStringLiteral("VDT"));
    const QJsonObject setup = root[QStringLiteral("Setup")].toObject();
    EXPECT_EQ(setup[QStringLiteral("SerialNo")].toInt(), 123);
    EXPECT_EQ(setup[QStringLiteral("SetupCode")].toString(), QStringLiteral("4203010101123"));
    EXPECT_TRUE(setup[QStringLiteral("HasWind")].toBool());
    const QJsonObject freq = setup[QStringLiteral("FreqClasses")].toObject();
    EXPECT_EQ(freq[QStringLiteral("Count")].toInt(), 3);
    EXPECT_EQ(freq[QStringLiteral("Upper")].toArray(), (QJsonArray{10, 50, 100}));
    const QJsonObject m = root[QStringLiteral("Measurement")].toObject();
    EXPECT_EQ(m[QStringLiteral("PV")].toArray()[1].toArray()[2].toArray()[0].toInt(), 23);
    EXPECT_EQ(m[QStringLiteral("RF")].toArray(), (QJsonArray{QJsonArray{101}, QJsonArray{102}}));
    EXPECT_EQ(m[QStringLiteral("MeasCount")].toInt(), 15);
    const QJsonObject last = m[QStringLiteral("LastMeas")].toObject();
    EXPECT_EQ(last[QStringLiteral("Iso")].toString(), QStringLiteral("2003-03-20T12:00:00"));
    EXPECT_EQ(last[QStringLiteral("Days")].toDouble(), 37700.5);
}

TEST(FileTool, ShowsHandWrittenMatrixFile) {
    const QJsonObject root = ShowJson(Fixture("hand_written.MTX"));
    const QJsonObject m = root[QStringLiteral("Measurement")].toObject();
    EXPECT_EQ(m[QStringLiteral("PV")].toArray()[0].toArray()[0].toArray()[0].toInt(), 3);
    EXPECT_EQ(m[QStringLiteral("FirstMeas")].toObject()[QStringLiteral("Iso")].toString(),
              QStringLiteral("1999-12-31T15:30:00"));
    EXPECT_EQ(root[QStringLiteral("Setup")].toObject()[QStringLiteral("ModelText")].toString(),
              QStringLiteral("QM460"));
}

TEST(FileTool, ShowsTimeHistoryAndDump) {
    QTemporaryDir dir;
    QStringList ths = {
        QStringLiteral("QM560 560"), QStringLiteral("100"), QStringLiteral("4203010101123"),
        QStringLiteral("123"),       QStringLiteral("20"),  QStringLiteral("3"),
        QStringLiteral("37817.5"),   QStringLiteral("99"),  QStringLiteral("1"),
        QStringLiteral("2")};
    for (int i = 0; i < 2048; ++i)
        ths << QString::number(i % 200);
    const QString thsPath = dir.filePath(QStringLiteral("a.ths"));
    WriteFile(thsPath, (ths.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    const QJsonObject th = ShowJson(thsPath)[QStringLiteral("TimeHistory")].toObject();
    EXPECT_EQ(th[QStringLiteral("PeakValue")].toInt(), 99);
    EXPECT_EQ(th[QStringLiteral("Samples")].toArray().size(), 2048);
    EXPECT_EQ(th[QStringLiteral("Samples")].toArray()[201].toInt(), 1);

    // The dump's dates are the recorder's standard time; the tool shifts them with the
    // SZ.TXT beside it, as the program does.
    SummerTimeTable summerTime;
    summerTime.load(QStringLiteral(TALVERO_RUNTIME_DIR "/SZ.TXT"));
    SettingTyp s;
    MeasurementData d;
    LoadMeasurementFile(Fixture("hand_written.VDT"), s, d);
    d.MeasCount = 5;
    d.FirstMeas = *DateTimeFromFields(2003, 7, 15, 10, 0);
    const QString vdp = dir.filePath(QStringLiteral("r.VDP"));
    WriteFile(vdp, DumpFileContent(RecorderDumpOf(s, d, summerTime)));
    const QJsonObject m = ShowJson(vdp)[QStringLiteral("Measurement")].toObject();
    EXPECT_EQ(m[QStringLiteral("FirstMeas")].toObject()[QStringLiteral("Iso")].toString(),
              QStringLiteral("2003-07-15T10:00:00"));
    EXPECT_EQ(m[QStringLiteral("MeasCount")].toInt(), 5);
}

TEST(FileTool, ConvertsAnyMeasurementToVdt) {
    QTemporaryDir dir;
    for (const char* source : {"hand_written.MTX", "hand_written.VDT"}) {
        const QString out = dir.filePath(QStringLiteral("out.VDT"));
        const ToolRun run = Tool({QStringLiteral("convert"), Fixture(source), out});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        SettingTyp direct, converted;
        MeasurementData directData, convertedData;
        if (QByteArray(source).endsWith("MTX"))
            LoadMatrixFile(Fixture(source), direct, directData);
        else
            LoadMeasurementFile(Fixture(source), direct, directData);
        LoadMeasurementFile(out, converted, convertedData);
        EXPECT_EQ(converted.AmpliClasses, direct.AmpliClasses) << source;
        EXPECT_EQ(converted.SetupCode, direct.SetupCode) << source;
        EXPECT_EQ(convertedData.PV[0][0][0], directData.PV[0][0][0]) << source;
        EXPECT_NEAR(convertedData.FirstMeas, directData.FirstMeas, 1e-9) << source;
    }
}

TEST(FileTool, WritesMatrixAsCsv) {
    const ToolRun run = Tool({QStringLiteral("matrix"), Fixture("hand_written.VDT")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<QByteArray> rows = run.out.trimmed().split('\n');
    ASSERT_EQ(rows.size(), 1 + 2 * 3 * 1);
    EXPECT_EQ(rows[0], "Amplitude,AmplitudeLow,AmplitudeHigh,Frequency,FrequencyLow,"
                       "FrequencyHigh,Wind,WindLow,WindHigh,PV");
    EXPECT_EQ(rows[1], "1,10,100,1,1,10,1,0,40,11");
    EXPECT_EQ(rows[6], "2,100,200,3,50,100,1,0,40,23");
}

TEST(FileTool, ErrorsExitNonZeroAndWriteNothing) {
    QTemporaryDir dir;
    QByteArray cut = ReadFile(Fixture("hand_written.VDT"));
    cut.truncate(cut.indexOf("\r\n11\r\n") + 2); // ends before the first count
    const QString truncated = dir.filePath(QStringLiteral("cut.vdt"));
    WriteFile(truncated, cut);
    WriteFile(dir.filePath(QStringLiteral("cut.txt")), cut);
    const QString thsPath = dir.filePath(QStringLiteral("x.THS"));
    WriteFile(thsPath, "QM560 560\r\n");
    const QString existing = dir.filePath(QStringLiteral("keep.VDT"));
    WriteFile(existing, "old content");

    struct Case {
        const char* name;
        QStringList args;
        const char* errorPart;
    };
    const Case cases[] = {
        {"show truncated", {QStringLiteral("show"), truncated}, "cut.vdt, line 27:"},
        {"matrix truncated", {QStringLiteral("matrix"), truncated}, "cut.vdt, line 27:"},
        {"show missing",
         {QStringLiteral("show"), dir.filePath(QStringLiteral("no.VDT"))},
         "no.VDT"},
        {"measurement under another name",
         {QStringLiteral("show"), dir.filePath(QStringLiteral("cut.txt"))},
         "cut.txt was read as a QM460 matrix file (.MTX), since its path holds no \".VDT\""},
        {"convert truncated",
         {QStringLiteral("convert"), truncated, existing},
         "cut.vdt, line 27:"},
        {"convert time history", {QStringLiteral("convert"), thsPath, existing}, "time history"},
        {"show cut time history", {QStringLiteral("show"), thsPath}, "x.THS, line 2:"},
        {"missing argument", {QStringLiteral("convert"), truncated}, "usage"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Tool(c.args);
        EXPECT_NE(run.exitCode, 0) << c.name;
        EXPECT_TRUE(run.out.isEmpty()) << c.name << ": " << run.out.left(200).toStdString();
        EXPECT_TRUE(run.err.contains(c.errorPart)) << c.name << ": " << run.err.toStdString();
        EXPECT_EQ(ReadFile(existing), "old content") << c.name;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4);
}

TEST(FileTool, ConvertOnAFullDiskSaysWhyAndKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("keep.VDT"));
    WriteFile(target, "old content");
    QProcess p;
    // A small file-size limit stands in for a full disk; the file tool then gets EFBIG.
    p.setChildProcessModifier([] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 100;
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    p.start(QStringLiteral(TALVERO_FILE_TOOL),
            {QStringLiteral("convert"), Fixture("hand_written.VDT"), target});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QByteArray err = p.readAllStandardError();
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_TRUE(err.contains(std::strerror(EFBIG))) << err.toStdString();
    EXPECT_EQ(ReadFile(target), "old content");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("keep.VDT")});
}

TEST(FileTool, EvaluateTakesFileKindsAsEveryCommandDoes) {
    QTemporaryDir dir;
    const QString ths = dir.filePath(QStringLiteral("x.THS"));
    WriteFile(ths, ReadFile(Fixture("hand_written.VDT")));
    const QString odd = dir.filePath(QStringLiteral("x.txt"));
    WriteFile(odd, ReadFile(Fixture("hand_written.VDT")));
    for (const auto& [path, part] :
         {std::pair{ths, "time history"}, {odd, "x.txt was read as a QM460 matrix file"}}) {
        const ToolRun run = Tool({QStringLiteral("evaluate"), path});
        EXPECT_EQ(run.exitCode, 1) << path.toStdString();
        EXPECT_TRUE(run.err.contains(part)) << run.err.toStdString();
    }
    // A matrix file is a measurement to evaluate as it is to show, under any name without
    // ".VDT"; a measurement file under any name with it.
    const QString kept = dir.filePath(QStringLiteral("DATA.VDT.BAK"));
    WriteFile(kept, ReadFile(Fixture("hand_written.VDT")));
    const QString matrix = dir.filePath(QStringLiteral("data.dat"));
    WriteFile(matrix, ReadFile(Fixture("hand_written.MTX")));
    for (const QString& path : {Fixture("hand_written.MTX"), kept, matrix}) {
        const ToolRun run = Tool({QStringLiteral("evaluate"), path});
        EXPECT_EQ(run.exitCode, 0) << path.toStdString() << ": " << run.err.toStdString();
    }
}

TEST(FileTool, GraphsTakeTheDistanceAsTheEvaluationsOwn) {
    QTemporaryDir dir;
    const ToolRun run =
        Tool({QStringLiteral("graphs"), Fixture("hand_written.VDT"), QStringLiteral("-o"),
              dir.path(), QStringLiteral("--dist"), QStringLiteral("62.5")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("hand_written_graphs.pdf"))));
}

TEST(FileTool, DrawingWithoutARuntimeFolderSaysNothingAboutIt) {
    QTemporaryDir dir;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    p.setProcessEnvironment(env);
    p.start(
        QStringLiteral(TALVERO_FILE_TOOL),
        {QStringLiteral("graphs"), Fixture("hand_written.VDT"), QStringLiteral("-o"), dir.path()});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(p.readAllStandardError(), QByteArray());
}

// A line of a file that would drive the terminal (set its title, clear it) and a NUL
// reach the message written out, whichever command reads the file.
TEST(FileTool, ControlBytesOfAFileAreShownEscaped) {
    QTemporaryDir dir;
    QList<QByteArray> lines = ReadFile(Fixture("hand_written.VDT")).split('\n');
    lines[2] = QByteArray("\x1b]0;owned\x07\x1b[2J", 14) + QByteArray(1, '\0') + "\r";
    const QString path = dir.filePath(QStringLiteral("hostile.VDT"));
    WriteFile(path, lines.join('\n'));
    const QStringList commands[] = {
        {QStringLiteral("show"), path},
        {QStringLiteral("matrix"), path},
        {QStringLiteral("convert"), path, dir.filePath(QStringLiteral("out.VDT"))},
    };
    for (const QStringList& args : commands) {
        const ToolRun run = Tool(args);
        EXPECT_EQ(run.exitCode, 1) << args[0].toStdString();
        EXPECT_TRUE(run.err.contains("hostile.VDT, line 3: \"\\x1b]0;owned\\x07\\x1b[2J\\x00\""))
            << args[0].toStdString() << ": " << run.err.toStdString();
        ASSERT_TRUE(run.err.endsWith('\n'));
        for (const char c : run.err.chopped(1))
            EXPECT_GE(static_cast<unsigned char>(c), 0x20) << run.err.toStdString();
    }
}

// A table file that does not open is told in one message; the tables' own log line comes
// only when asked for.
TEST(FileTool, LogLinesComeOnlyWhenAsked) {
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("from"));
    ASSERT_TRUE(QDir().mkpath(from));
    WriteFile(QDir(from).filePath(QStringLiteral("devices.ff2")), "no table at all");
    const QStringList copy = {QStringLiteral("archive"), QStringLiteral("copy"), from,
                              dir.filePath(QStringLiteral("to"))};
    const ToolRun plain = Tool(copy);
    EXPECT_EQ(plain.exitCode, 1);
    EXPECT_TRUE(plain.err.startsWith("talvero-file: ")) << plain.err.toStdString();
    EXPECT_EQ(plain.err.count('\n'), 1) << plain.err.toStdString();

    const ToolRun verbose = Tool(QStringList{QStringLiteral("--verbose")} + copy);
    EXPECT_EQ(verbose.exitCode, 1);
    EXPECT_TRUE(verbose.err.contains("talvero.database: ")) << verbose.err.toStdString();
    EXPECT_TRUE(verbose.err.contains(plain.err)) << verbose.err.toStdString();
}
