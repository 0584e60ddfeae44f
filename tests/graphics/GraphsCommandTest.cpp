/*
 * Runs the file tool's graphs command as a separate process on measurement files written with
 * SaveMeasurementFile, then checks what it leaves on disk and what it reports. Graphs collects the
 * exit code and both output streams, and can cap the child's file size so that writes fail. The
 * tests cover the PNG pages and the single PDF, usage and read errors with exit codes 2 and 1,
 * links in the output folder, and removal of every written file after a failed write. They also
 * check the recorder and measurement numbers printed in the PDF, read back with pdftotext.
 */
#include "GraphFixtures.h"
#include "data/MeasurementFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

namespace talvero {
namespace {

struct ToolRun {
    int exitCode;
    QString out;
    QString err;
};

// fileSizeLimit > 0 stands in for a full disk: writes beyond it fail with EFBIG.
ToolRun Graphs(const QStringList& args, long fileSizeLimit = 0) {
    QProcess p;
    if (fileSizeLimit > 0)
        p.setChildProcessModifier([fileSizeLimit] {
            // Runs in the child before exec. With SIGXFSZ ignored, a write past RLIMIT_FSIZE
            // returns an error instead of ending the process, and the limit applies to each file
            // the child writes.
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = static_cast<rlim_t>(fileSizeLimit);
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    p.start(QStringLiteral(TALVERO_FILE_TOOL), QStringList{QStringLiteral("graphs")} + args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

TEST(GraphsCommand, WritesEveryAvailablePageAsImageAndAllPagesAsOnePdf) {
    QTemporaryDir dir;
    SettingTyp setup = test::MakeSetup({16, 16, 8, true});
    setup.SetupCode = "4203010101123"; // a recorder with wind and temperature sensors
    ApplySetupCode(setup);
    const QString vdt = dir.filePath("04D20007.VDT");
    SaveMeasurementFile(vdt, setup, test::MakeMeasurement(setup));

    const ToolRun run = Graphs({vdt, "-o", dir.filePath("out"), "--factor", "20"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QDir out(dir.filePath("out"));
    // Names are sorted alphabetically; the numeric prefixes make that the page order.
    const QStringList images = out.entryList({"*.png"}, QDir::Files, QDir::Name);
    QStringList expected;
    for (const char* name :
         {"0_amplitude_classes", "1_frequency_classes", "2_wind_array", "3_temperature_array",
          "4_accumulated_amplitude_cycles", "5_maximum_amplitude", "6_damage_per_amplitude_class",
          "7_damage_per_frequency_class", "8_damage_per_wind_class"})
        expected << QStringLiteral("04D20007_%1.png").arg(QLatin1String(name));
    // Each image name is the measurement file's base name, an underscore and the numbered page
    // name.
    EXPECT_EQ(images, expected);
    EXPECT_FALSE(QImage(out.filePath(images.value(0))).isNull());
    QFile pdf(out.filePath("04D20007_graphs.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Counts page objects in the raw PDF. The trailing newline keeps "/Type /Pages" from matching,
    // so 9 means one page per image.
    EXPECT_EQ(pdf.readAll().count("/Type /Page\n"), 9);
}

TEST(GraphsCommand, RefusesMissingArgumentsAndUnreadableFiles) {
    QTemporaryDir dir;
    const ToolRun noFolder = Graphs({dir.filePath("x.VDT")});
    // Exit code 2 marks a usage error.
    EXPECT_EQ(noFolder.exitCode, 2) << "no output folder";
    // One line that says what is missing, not the whole usage.
    EXPECT_EQ(noFolder.err.count('\n'), 1) << noFolder.err.toStdString();
    EXPECT_TRUE(noFolder.err.contains("-o DIR")) << noFolder.err.toStdString();
    EXPECT_EQ(Graphs({"-o", dir.path()}).exitCode, 2) << "no file";
    const ToolRun missing = Graphs({dir.filePath("00010001.VDT"), "-o", dir.filePath("out")});
    // A file that does not exist is a read failure: exit code 1, with the file named in the
    // message.
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("00010001.VDT")) << missing.err.toStdString();
    EXPECT_FALSE(QDir(dir.filePath("out")).exists()) << "nothing written for a failed read";
}

QString SmallMeasurement(const QTemporaryDir& dir) {
    // A 4 by 4 class grid with one wind class.
    SettingTyp setup = test::MakeSetup({4, 4, 1, false});
    setup.SetupCode = "4200000000123";
    ApplySetupCode(setup);
    const QString vdt = dir.filePath("00010002.VDT");
    SaveMeasurementFile(vdt, setup, test::MakeMeasurement(setup));
    return vdt;
}

TEST(GraphsCommand, NoLinkInTheOutputFolderIsFollowed) {
    QTemporaryDir dir;
    const QString vdt = SmallMeasurement(dir);
    const QString victim = dir.filePath("victim");
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("precious");
    }
    // Each link in the output folder points at victim under a name a temporary PDF could be given.
    // If the command wrote through one, victim's content would change.
    QDir().mkpath(dir.filePath("out"));
    const QDir out(dir.filePath("out"));
    // The names a fixed temporary file could take.
    for (const char* name : {"00010002_graphs.pdf.part", "00010002_graphs.pdf.tmp",
                             "00010002_graphs.pdf~", ".00010002_graphs.pdf.part"})
        ASSERT_TRUE(QFile::link(victim, out.filePath(name)));
    const ToolRun run = Graphs({vdt, "-o", out.path()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // victim must still hold its original bytes.
    EXPECT_EQ(file.readAll(), "precious");
    // The final PDF must be a regular file, not a link.
    EXPECT_TRUE(QFileInfo(out.filePath("00010002_graphs.pdf")).isFile());
    // No hidden entry beginning with ".talvero" may be left behind.
    EXPECT_TRUE(out.entryList({".talvero*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

TEST(GraphsCommand, AFullDiskLeavesNoneOfItsFiles) {
    QTemporaryDir dir;
    const QString vdt = SmallMeasurement(dir);
    // Sizes of a good run decide where the limit cuts: at the first file larger than
    // every file before it, so that what was written before must go again.
    ASSERT_EQ(Graphs({vdt, "-o", dir.filePath("good")}).exitCode, 0);
    const QDir good(dir.filePath("good"));
    QList<qint64> sizes; // in the order the command writes them
    for (const QFileInfo& image : good.entryInfoList({"*.png"}, QDir::Files, QDir::Name))
        sizes << image.size();
    sizes << QFileInfo(good.filePath("00010002_graphs.pdf")).size();
    // For example, sizes 5000, 4000, 7000 give largest 5000 when 7000 arrives, so the limit is
    // 5001. The first two files fit, and the third fails after them.
    qint64 largest = 0;
    long limit = 0;
    for (const qint64 size : sizes) {
        if (largest > 0 && size > largest) {
            limit = static_cast<long>(largest + 1);
            break;
        }
        largest = std::max(largest, size);
    }
    ASSERT_GT(limit, 0) << "every file is smaller than the first; nothing to clean up";

    // Same command with the per-file limit applied. It must fail with exit code 1, report
    // something and leave the output folder with no entries; an absent folder also lists none.
    const ToolRun run = Graphs({vdt, "-o", dir.filePath("out")}, limit);
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
    EXPECT_FALSE(run.err.isEmpty());
    EXPECT_EQ(
        QDir(dir.filePath("out")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList());
}

// Extracts the PDF text with pdftotext, keeping the layout and writing to standard output; an
// empty string comes back if the tool prints nothing.
QString PdfText(const QString& path) {
    QProcess tool;
    tool.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
               {QStringLiteral("-layout"), path, QStringLiteral("-")});
    tool.waitForFinished(60000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

TEST(GraphsCommand, MeasurementNumberFromTheFileNameOrTheOptions) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    SettingTyp setup = test::MakeSetup({16, 16, 0, false});
    setup.SetupCode = QStringLiteral("45030000001234");
    ApplySetupCode(setup);
    const MeasurementData counts = test::MakeMeasurement(setup);
    struct Case {
        const char* file;
        QStringList options;
        const char* recorder;
        const char* measurement;
    };
    const Case cases[] = {
        // 03E8 9C40: recorder 1000, measurement 40000 (its EVALNO passes 32 bits)
        {"03E89C40.VDT", {}, "Recorder No.: 1000", "Measurement No.: 40000"},
        {"sample.VDT", {}, "Recorder No.: 1234", "Measurement No.: 0"},
        {"sample.VDT",
         {"--serialno", "7", "--measno", "40000"},
         "Recorder No.: 7",
         "Measurement No.: 40000"},
    };
    // Each case writes the same counts under its file name, runs the command and looks for both
    // header lines in the PDF text. sample.VDT must show recorder 1234 and measurement 0 unless
    // the options override them.
    for (const Case& c : cases) {
        const QString vdt = dir.filePath(QString::fromLatin1(c.file));
        SaveMeasurementFile(vdt, setup, counts);
        const QString out = dir.filePath(QStringLiteral("out"));
        const ToolRun run = Graphs(QStringList{vdt, QStringLiteral("-o"), out} + c.options);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QString pdf =
            QDir(out).filePath(QFileInfo(vdt).completeBaseName() + QStringLiteral("_graphs.pdf"));
        const QString text = PdfText(pdf);
        EXPECT_TRUE(text.contains(QLatin1String(c.recorder))) << c.file;
        EXPECT_TRUE(text.contains(QLatin1String(c.measurement))) << c.file;
        // A negative measurement number must never be printed.
        EXPECT_FALSE(text.contains(QLatin1String("Measurement No.: -"))) << c.file;
    }
    const ToolRun refused = Graphs({dir.filePath(QStringLiteral("sample.VDT")),
                                    QStringLiteral("-o"), dir.filePath(QStringLiteral("x")),
                                    QStringLiteral("--measno"), QStringLiteral("65536")});
    // 65536 is one past the largest 16-bit value; the command must refuse it and name the option
    // in its message.
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_TRUE(refused.err.contains(QLatin1String("--measno"))) << refused.err.toStdString();
}

} // namespace
} // namespace talvero
