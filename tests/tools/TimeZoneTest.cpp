// The recorder's clock knows no zone: whatever zone the computer is set to, the tools
// write the same summer-time table, show and convert the same dates and send the
// recorder the same clock text. Each case runs the built tools under several zones —
// the skipped spring hour and the repeated autumn hour of central Europe, a half-hour
// summer shift, a zone a quarter of an hour off the hour.

#include "PtyRecorderServer.h"
#include "RecorderSimulator.h"
#include "data/DateTimeText.h"
#include "data/MeasurementFile.h"
#include "data/SummerTime.h"
#include "data/TimeHistory.h"
#include "link/DumpFile.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace talvero;

namespace {

const char* const Zones[] = {"UTC", "Europe/Berlin", "Australia/Lord_Howe", "America/New_York",
                             "Asia/Kathmandu"};

struct ToolRun {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

ToolRun RunIn(const char* zone, const QString& program, const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TZ"), QString::fromLatin1(zone));
    p.setProcessEnvironment(env);
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << zone;
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

DateTime At(int y, int mo, int d, int h, int mi = 0) {
    return *DateTimeFromFields(y, mo, d, h, mi);
}

SummerTimeTable ShippedTable() {
    SummerTimeTable table;
    table.load(QStringLiteral(TALVERO_RUNTIME_DIR "/SZ.TXT"));
    return table;
}

} // namespace

TEST(TimeZones, SummerTimeTableIsWrittenAlikeInEveryZone) {
    QTemporaryDir dir;
    QByteArray first;
    for (const char* zone : Zones) {
        const QString path = dir.filePath(QString::fromLatin1(zone).replace('/', '_'));
        const ToolRun run = RunIn(zone, QStringLiteral(TALVERO_MAKE_SZ),
                                  {QStringLiteral("2000"), QStringLiteral("2049"), path});
        ASSERT_EQ(run.exitCode, 0) << zone << run.err.toStdString();
        const QByteArray written = ReadAll(path);
        if (first.isEmpty()) first = written;
        EXPECT_EQ(written, first) << zone;
    }
    const QList<QByteArray> lines = first.split('\n');
    ASSERT_GE(lines.size(), 50);
    EXPECT_EQ(lines[3], "2003:30.03/02:00-26.10/03:00\r");
    EXPECT_EQ(lines[4], "2004:28.03/02:00-31.10/03:00\r");
}

// Dates at the hour that does not exist in spring, the hour that comes twice in
// autumn, midnight, 23:59 and 29 February, in a data file, a time history and a dump.
TEST(TimeZones, FilesShowAndConvertAlikeInEveryZone) {
    struct Case {
        DateTime first, last;
        const char* firstIso;
        const char* lastIso;
    } cases[] = {
        {At(2003, 3, 30, 2, 30), At(2003, 10, 26, 2, 30), "2003-03-30T02:30:00",
         "2003-10-26T02:30:00"},
        {At(2004, 2, 29, 0, 0), At(2004, 2, 29, 23, 59), "2004-02-29T00:00:00",
         "2004-02-29T23:59:00"},
        {At(2003, 3, 30, 3, 0), At(2003, 10, 26, 3, 0), "2003-03-30T03:00:00",
         "2003-10-26T03:00:00"},
    };
    QTemporaryDir dir;
    const SummerTimeTable summer = ShippedTable();
    SettingTyp setup;
    MeasurementData data;
    LoadMeasurementFile(QStringLiteral(TALVERO_TEST_DATA "/hand_written.VDT"), setup, data);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstIso);
        data.FirstMeas = c.first;
        data.LastMeas = c.last;
        data.MeasCount = 5;
        const QString vdt = dir.filePath(QStringLiteral("m.VDT"));
        SaveMeasurementFile(vdt, setup, data);
        // A dump holds the recorder's standard time, moved back to local time on import.
        const QString vdp = dir.filePath(QStringLiteral("m.VDP"));
        {
            QFile f(vdp);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(DumpFileContent(RecorderDumpOf(setup, data, summer)));
        }
        TimeHistoryData th;
        ClearTimeHistoryData(th);
        th.DateTime = c.first;
        const QString ths = dir.filePath(QStringLiteral("t.THS"));
        SaveTimeHistoryFile(ths, setup, th);

        QByteArray shown[3];
        QByteArray converted;
        for (const char* zone : Zones) {
            SCOPED_TRACE(zone);
            int i = 0;
            for (const QString& file : {vdt, vdp, ths}) {
                const ToolRun run =
                    RunIn(zone, QStringLiteral(TALVERO_FILE_TOOL), {QStringLiteral("show"), file});
                ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
                if (shown[i].isEmpty()) shown[i] = run.out;
                EXPECT_EQ(run.out, shown[i]) << file.toStdString();
                ++i;
            }
            const QString out = dir.filePath(QStringLiteral("c.VDT"));
            const ToolRun run = RunIn(zone, QStringLiteral(TALVERO_FILE_TOOL),
                                      {QStringLiteral("convert"), vdp, out});
            ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
            if (converted.isEmpty()) converted = ReadAll(out);
            EXPECT_EQ(ReadAll(out), converted);
        }
        const auto quoted = [](const QString& iso) { return ('"' + iso + '"').toLatin1(); };
        EXPECT_TRUE(shown[0].contains(quoted(QLatin1String(c.firstIso))));
        EXPECT_TRUE(shown[0].contains(quoted(QLatin1String(c.lastIso))));
        EXPECT_TRUE(shown[2].contains(quoted(QLatin1String(c.firstIso))));
        // The dump went to the recorder's standard time and back by the table alone (at
        // the spring change the table's 02:30 comes back as 01:30, in every zone alike).
        const auto roundTrip = [&](DateTime v) {
            return quoted(IsoText(FromRecorderTime(ToRecorderTime(v, summer), summer)));
        };
        EXPECT_TRUE(shown[1].contains(roundTrip(c.first)));
        EXPECT_TRUE(shown[1].contains(roundTrip(c.last)));
    }
}

TEST(TimeZones, ReportPrintsTheSameDatesInEveryZone) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    SettingTyp setup;
    MeasurementData data;
    LoadMeasurementFile(QStringLiteral(TALVERO_TEST_DATA "/hand_written.VDT"), setup, data);
    data.FirstMeas = At(2003, 3, 30, 2, 30);
    data.LastMeas = At(2003, 10, 26, 2, 30);
    const QString vdt = dir.filePath(QStringLiteral("007B0002.VDT"));
    SaveMeasurementFile(vdt, setup, data);
    QByteArray first;
    for (const char* zone : Zones) {
        SCOPED_TRACE(zone);
        const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
        const ToolRun run = RunIn(zone, QStringLiteral(TALVERO_FILE_TOOL),
                                  {QStringLiteral("report"), vdt, QStringLiteral("-o"), pdf,
                                   QStringLiteral("--date"), QStringLiteral("2026-12-15")});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(60000));
        const QByteArray page = text.readAllStandardOutput();
        if (first.isEmpty()) first = page;
        EXPECT_EQ(page, first);
    }
    EXPECT_TRUE(first.contains("30.03.2003 02:30:00"));
    EXPECT_TRUE(first.contains("26.10.2003 02:30:00"));
    EXPECT_TRUE(first.contains("15.12.2026"));
}

// The recorder keeps standard time: inside the table's summer time the clock is set one
// hour back, also where the computer's zone skips or repeats that hour.
TEST(TimeZones, RecorderClockIsSetAsTheTableSaysInEveryZone) {
    struct Case {
        const char* given;
        const char* sent;  // the "T" request's digits, ddmmyyyyhhmm
        const char* shown; // what the tool says the clock now reads
    } cases[] = {
        {"2003-03-30T01:59", "300320030159", "2003-03-30T01:59:00"},
        // the table's summer time begins at 02:00, so 02:30 is summer time; read back,
        // the recorder's 01:30 is before that begin and stays as it is
        {"2003-03-30T02:30", "300320030130", "2003-03-30T01:30:00"},
        {"2003-03-30T03:30", "300320030230", "2003-03-30T03:30:00"},
        {"2003-10-26T02:30", "261020030130", "2003-10-26T02:30:00"},
        {"2003-10-26T03:00", "261020030300", "2003-10-26T03:00:00"},
        {"2004-02-29T23:59", "290220042359", "2004-02-29T23:59:00"},
        {"2003-07-15T00:00", "140720032300", "2003-07-15T00:00:00"},
    };
    RecorderSimulator simulator;
    simulator.setSummerTime(ShippedTable());
    QTemporaryDir dir;
    for (const char* zone : {"UTC", "Europe/Berlin", "Australia/Lord_Howe", "America/New_York"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(zone) + " " + c.given);
            simulator.restart({});
            PtyRecorderServer server(simulator, false);
            QString error;
            ASSERT_TRUE(server.open(error)) << error.toStdString();
            server.start();
            const QString log = dir.filePath(QStringLiteral("traffic.log"));
            QFile::remove(log);
            const ToolRun run = RunIn(zone, QStringLiteral(TALVERO_RECORDER_TOOL),
                                      {QStringLiteral("--log"), log, server.devicePath(),
                                       QStringLiteral("set-clock"), QString::fromLatin1(c.given)});
            server.stop();
            ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
            EXPECT_EQ(RecorderDateText(simulator.state().Clock), QLatin1String(c.sent));
            EXPECT_TRUE(run.out.contains(c.shown)) << run.out.data();
        }
    }
}
