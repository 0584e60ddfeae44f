// Data files against a full disk and against inputs that are no data files: every
// writer fails with the system's reason and keeps the old file, every reader refuses
// FIFOs, devices and huge files without waiting or reading them.

#include "ChildProcess.h"

#include "data/Errors.h"
#include "data/FileAccess.h"
#include "data/MeasurementFile.h"
#include "data/SummerTime.h"
#include "data/TextLines.h"
#include "data/TimeHistory.h"
#include "link/DumpFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace talvero;
using talvero::test::RunInChild;

namespace {

// A missing or unreadable file gives an empty array, which never equals the 300-byte old content
// checked below.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fails the test unless the file opens and the whole content is written.
void WriteAll(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(content), content.size());
}

// A measurement of the given class counts; every count differs so that a cut file shows.
void Measurement(SettingTyp& setup, MeasurementData& data, int nA, int nF, int nW) {
    setup.SetupCode = QStringLiteral("4203010101123");
    ApplySetupCode(setup);
    // Resets the limits, then stores the count n at index 0 and 10, 20, … at indices 1 to n+2; for
    // n = 2 that is 2, 10, 20, 30, 40.
    const auto limits = [](ClassLimits& l, int n) {
        l = ClassLimits{};
        l[0] = n;
        for (int k = 1; k <= n + 2; ++k)
            l[k] = 10 * k;
    };
    limits(setup.AmpliClasses, nA);
    limits(setup.FreqClasses, nF);
    limits(setup.WindClasses, nW);
    limits(setup.TemprClasses, 2);
    // Counts start at 1000000000, so each is ten digits wide and rises by one per cell in
    // amplitude, frequency, wind order; even 32 × 32 × 8 cells stay within ten digits.
    std::uint32_t v = 1000000000u;
    for (int a = 0; a < nA; ++a)
        for (int f = 0; f < nF; ++f)
            for (int w = 0; w < nW; ++w)
                data.PV[a][f][w] = v++;
    data.FirstMeas = 45000.5;
    data.LastMeas = 45001.5;
}

// One writer under test: a name for failure messages, the file name inside the temporary folder,
// and a call that saves to a given path.
struct Writer {
    const char* name;
    const char* file;
    std::function<void(const QString&)> write;
};

std::vector<Writer> Writers() {
    return {
        {"small measurement", "m.VDT",
         [](const QString& path) {
             auto data = std::make_unique<MeasurementData>();
             SettingTyp setup;
             Measurement(setup, *data, 4, 4, 2); // about 600 bytes: one buffer, no early write
             SaveMeasurementFile(path, setup, *data);
         }},
        {"full-size measurement", "big.VDT",
         [](const QString& path) {
             auto data = std::make_unique<MeasurementData>();
             SettingTyp setup;
             // The largest class shape, 32 × 32 × 8, gives a file far beyond the limit.
             Measurement(setup, *data, 32, 32, 8);
             SaveMeasurementFile(path, setup, *data);
         }},
        {"time history", "t.THS",
         [](const QString& path) {
             SettingTyp setup;
             setup.SetupCode = QStringLiteral("4203010101123");
             TimeHistoryData th;
             th.Samples.fill(200);
             SaveTimeHistoryFile(path, setup, th);
         }},
        {"dump", "d.VDP",
         [](const QString& path) {
             auto data = std::make_unique<MeasurementData>();
             SettingTyp setup;
             Measurement(setup, *data, 2, 2, 1);
             // The dump is built from a small measurement with an empty summer-time table, then
             // saved.
             SaveDumpFile(path, RecorderDumpOf(setup, *data, SummerTimeTable()));
         }},
    };
}

TEST(FileAccess, WritersOnAFullDiskReportTheReasonAndKeepTheOldFile) {
    // The expected reason is the system's text for EFBIG, the error a write past the process's
    // file-size limit gets; the writer's message must quote it.
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    for (const Writer& writer : Writers()) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(writer.file));
        const QByteArray old(300, 'o'); // a stored file, smaller than the limit
        WriteAll(path, old);

        // The writer runs in a child process with 400 as its limit, above the 300-byte old file.
        // As the expectations show, the child's text begins "threw: " followed by the thrown
        // error's text.
        const auto outcome = RunInChild(
            [&] {
                writer.write(path);
                return QStringLiteral("saved");
            },
            400);
        EXPECT_TRUE(outcome.Text.startsWith(QStringLiteral("threw: Cannot write ") + path))
            << writer.name << ": " << outcome.Text.toStdString();
        EXPECT_TRUE(outcome.Text.contains(reason))
            << writer.name << ": " << outcome.Text.toStdString();
        EXPECT_EQ(ReadAll(path), old) << writer.name;
        // QDir::Hidden makes a leftover temporary file count even if its name starts with a dot;
        // only the target file may remain.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QString::fromLatin1(writer.file)})
            << writer.name << ": a temporary file was left behind";

        // Without the limit the same writer replaces the file.
        writer.write(path);
        // That write ran in the test process itself with no limit, so the file must now differ
        // from the old content.
        EXPECT_NE(ReadAll(path), old) << writer.name;
    }
}

// One reader under test. maxBytes is the size its kind of file may not pass, and the huge file
// below is made one byte larger.
struct Reader {
    const char* name;
    const char* extension;
    qint64 maxBytes;
    std::function<void(const QString&)> read;
};

std::vector<Reader> Readers() {
    return {
        {"measurement", "VDT", MaxMeasurementFileBytes,
         [](const QString& p) {
             SettingTyp s;
             auto d = std::make_unique<MeasurementData>();
             LoadMeasurementFile(p, s, *d);
         }},
        {"matrix", "MTX", MaxMatrixFileBytes,
         [](const QString& p) {
             SettingTyp s;
             auto d = std::make_unique<MeasurementData>();
             LoadMatrixFile(p, s, *d);
         }},
        {"time history", "THS", MaxTimeHistoryFileBytes,
         [](const QString& p) {
             SettingTyp s;
             TimeHistoryData th;
             LoadTimeHistoryFile(p, s, th);
         }},
        {"dump", "VDP", MaxDumpFileBytes,
         [](const QString& p) {
             SettingTyp s;
             auto d = std::make_unique<MeasurementData>();
             LoadDumpFile(p, s, *d, SummerTimeTable());
         }},
        {"summer-time table", "TXT", MaxSmallTextFileBytes,
         [](const QString& p) {
             SummerTimeTable table;
             table.load(p);
         }},
    };
}

// The reader's error on the file, from a child that an alarm ends if the reader hangs.
QString ErrorOf(const Reader& reader, const QString& path) {
    return RunInChild([&] {
               // A reader that blocked, for example on opening a FIFO that no process writes, is
               // ended by SIGALRM after 20 seconds, so the test fails instead of hanging.
               alarm(20);
               reader.read(path);
               return QStringLiteral("read without an error");
           })
        .Text;
}

// For every reader, four inputs carry its extension: a FIFO, a link to /dev/zero, a folder and a
// file one byte over the limit. Each must throw an error that names the file and stays under 300
// characters.
TEST(FileAccess, ReadersRefuseFifosDevicesFoldersAndHugeFiles) {
    for (const Reader& reader : Readers()) {
        QTemporaryDir dir;
        const auto path = [&](const char* base) {
            return dir.filePath(QString::fromLatin1(base) + QLatin1Char('.') +
                                QString::fromLatin1(reader.extension));
        };
        // Opening a FIFO for reading with no writer blocks, and /dev/zero never ends, so a reader
        // that simply opened and read them would hang.
        ASSERT_EQ(mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path("zero")));
        ASSERT_TRUE(QDir(dir.path()).mkdir(QFileInfo(path("folder")).fileName()));
        {
            QFile huge(path("huge")); // sparse: no disk space is used
            ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
            // Resize extends the file without writing content; at maxBytes + 1 the size alone must
            // refuse it.
            ASSERT_TRUE(huge.resize(reader.maxBytes + 1));
        }
        for (const char* base : {"fifo", "zero", "folder", "huge"}) {
            const QString error = ErrorOf(reader, path(base));
            EXPECT_TRUE(error.startsWith(QStringLiteral("threw: ")))
                << reader.name << " " << base << ": " << error.toStdString();
            EXPECT_TRUE(error.contains(QFileInfo(path(base)).fileName()))
                << reader.name << " " << base << ": " << error.toStdString();
            // The length bound keeps the file's content out of the message.
            EXPECT_LT(error.size(), 300) << reader.name << " " << base;
        }
    }
}

TEST(FileAccess, ATenMegabyteLineGivesAShortMessage) {
    // Ten mebibytes of digits on one line.
    const QByteArray longLine(10 * 1024 * 1024, '7');
    QTemporaryDir dir;
    for (const Reader& reader : Readers()) {
        // On disk the size alone refuses it.
        const QString path =
            dir.filePath(QStringLiteral("long.") + QString::fromLatin1(reader.extension));
        // The long line stands second, after a short first line.
        WriteAll(path, "QM560 560\r\n" + longLine + "\r\n");
        try {
            reader.read(path);
            ADD_FAILURE() << reader.name << ": no error";
        } catch (const ConvertError& e) {
            EXPECT_LT(e.text().size(), 200) << reader.name;
        }
    }
    // In memory there is no size limit: the line itself must be quoted short, whatever
    // line of whichever kind of file it stands on.
    const auto quoted = [&](const char* name, int line,
                            const std::function<void(TextLineReader&)>& read) {
        // Puts the long line at each position from 0 to line in turn among lines of "1", joined by
        // CR LF. Whichever line the reader stops on, its message must stay under 200 characters.
        for (int at = 0; at <= line; ++at) {
            QList<QByteArray> lines(line + 1, QByteArray("1"));
            lines[at] = longLine;
            TextLineReader reader(QStringLiteral("long.x"), lines.join("\r\n"));
            try {
                read(reader);
                ADD_FAILURE() << name << " line " << at + 1 << ": no error";
            } catch (const ConvertError& e) {
                EXPECT_LT(e.text().size(), 200) << name << " line " << at + 1;
            }
        }
    };
    auto data = std::make_unique<MeasurementData>();
    SettingTyp setup;
    TimeHistoryData th;
    quoted("measurement", 4, [&](TextLineReader& r) { ReadMeasurementFile(r, setup, *data); });
    quoted("matrix", 5, [&](TextLineReader& r) { ReadMatrixFile(r, setup, *data); });
    quoted("time history", 5, [&](TextLineReader& r) { ReadTimeHistoryFile(r, setup, th); });
    quoted("dump", 8, [&](TextLineReader& r) {
        // ReadDumpFile reports failure as a status rather than an exception, so a failed status is
        // rethrown as a ConvertError to share the check above.
        const ReplyStatus status = ReadDumpFile(r, setup, *data, SummerTimeTable());
        if (!status.ok()) throw ConvertError(status.Message);
    });
    SummerTimeTable table;
    try {
        // The summer-time table is read from bytes in memory under the name SZ.TXT, so no size
        // limit applies and the line itself must be quoted short.
        table.read(QStringLiteral("SZ.TXT"), longLine + "\r\n");
        ADD_FAILURE() << "summer time: no error";
    } catch (const ConvertError& e) {
        EXPECT_LT(e.text().size(), 200);
    }
}

} // namespace
