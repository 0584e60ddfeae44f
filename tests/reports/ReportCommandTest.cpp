// talvero-file report: the evaluation report of a measurement file written as PDF from the
// command line, and the errors a script gets for what the command cannot use.
#include "ReportFixture.h"
#include "data/MeasurementFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using talvero::report::test::FixtureShape;
using talvero::report::test::FullReportInput;

namespace {

// code stays -1 when the tool does not finish in time.
struct ToolRun {
    int code = -1;
    QString out, err;
};

// The arguments follow "report" when the tool starts from the build's runtime directory. If it
// fails to start or runs past 120 s, the run returns code -1 and empty output.
ToolRun FileTool(const QStringList& args) {
    QProcess tool;
    tool.start(QStringLiteral(TALVERO_RUNTIME_DIR "/talvero-file"), QStringList{"report"} + args);
    ToolRun run;
    if (!tool.waitForFinished(120000)) return run;
    run.code = tool.exitCode();
    run.out = QString::fromUtf8(tool.readAllStandardOutput());
    run.err = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

QString PdfText(const QString& path) {
    QProcess tool;
    // "-layout" keeps a caption and its value on one line, which the \s+ patterns below rely on.
    // "-" sends the text to standard output.
    tool.start(QStandardPaths::findExecutable("pdftotext"), {"-layout", path, "-"});
    tool.waitForFinished(60000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

class ReportCommand : public testing::Test {
protected:
    // Each test gets a new temporary directory holding a measurement file with 12 amplitude, 10
    // frequency and 4 wind classes. The directory is removed when the fixture ends.
    void SetUp() override {
        const auto in = FullReportInput({.amplitudes = 12, .frequencies = 10, .winds = 4});
        vdt = dir.filePath("007B0007.VDT");
        talvero::SaveMeasurementFile(vdt, in.Result.Setup, in.Result.Counts);
    }
    QTemporaryDir dir;
    QString vdt;
};

} // namespace

TEST_F(ReportCommand, WritesTheReportOfAMeasurementFile) {
    const QString pdf = dir.filePath("report.pdf");
    const ToolRun run =
        FileTool({vdt, "-o", pdf, "--wind", "3:2", "--date", "2026-01-15", "--line",
                  "Northfield - Eastbrook", "--use", "factor", "--factor", "20", "--rainflow"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // A file over 1000 bytes shows the PDF was written even when pdftotext is missing and the text
    // checks are skipped.
    ASSERT_TRUE(QFileInfo(pdf).size() > 1000);
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("QM560 W/T Evaluation summary"));
    EXPECT_TRUE(text.contains("Northfield - Eastbrook"));
    EXPECT_TRUE(text.contains("007B0007.VDT"));
    EXPECT_TRUE(text.contains("Estimated conductor lifetime expectancy is"));
    EXPECT_TRUE(text.contains("(based on Rainflow matrix)"));
    EXPECT_TRUE(text.contains("FOR WIND CLASSES: 2 to 3 = 2 to 6 [m/s]"));
}

TEST_F(ReportCommand, DistIsTheSensorClampDistanceOfTheEvaluation) {
    const QString pdf = dir.filePath("report.pdf");
    const ToolRun run = FileTool({vdt, "-o", pdf, "--use", "area-ei", "--area", "490.6", "--ei",
                                  "2.43e7", "--dout", "4.5", "--dist", "62.5"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString text = PdfText(pdf);
    // The distance in the report comes from --dist (62.5), not from any value stored in the
    // measurement file.
    EXPECT_TRUE(
        text.contains(QRegularExpression("Distance between sensor and clamp \\[mm\\]:\\s+62\\.5")))
        << text.toStdString();
}

TEST_F(ReportCommand, MeasurementFortyThousandFromTheFileName) {
    const auto in = FullReportInput({.amplitudes = 12, .frequencies = 10, .winds = 4});
    const QString high = dir.filePath("007B9C40.VDT"); // recorder 123, measurement 40000
    talvero::SaveMeasurementFile(high, in.Result.Setup, in.Result.Counts);
    const QString pdf = dir.filePath("high.pdf");
    const ToolRun run = FileTool({high, "-o", pdf, "--use", "factor", "--factor", "20"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QRegularExpression("Measurement No.:\\s+40000")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("Recorder No.:\\s+123")));
}

TEST_F(ReportCommand, RefusesWhatItCannotUseAndWritesNothing) {
    const QString pdf = dir.filePath("report.pdf");
    struct Case {
        QStringList args;
        int code;
        QString message;
    };
    // Code 2 covers call-shape errors: no output file, no arguments, or an unknown option. Code 1
    // covers values the command refuses. Each case names its cause on standard error.
    const Case cases[] = {
        {{vdt}, 2, "no output file: give one with -o REPORT.PDF"},
        {{}, 2, "usage"},
        {{vdt, "-o", pdf, "--colour", "red"}, 2, "unknown option --colour"},
        {{vdt, "-o", pdf, "--wind", "0:3"}, 1, "--wind"},
        {{vdt, "-o", pdf, "--wind", "1:9"}, 1, "--wind"},
        {{vdt, "-o", pdf, "--date", "15.01.2026"}, 1, "--date"},
        {{dir.filePath("MISSING.VDT"), "-o", pdf}, 1, "MISSING.VDT"},
        {{vdt, "-o", dir.filePath("no/such/folder/report.pdf")}, 1, "report.pdf"},
        {{vdt, "-o", pdf, "--subspan", "50"},
         1,
         "bundle options are for measurements of TALVERO_ZK3"},
    };
    for (const Case& c : cases) {
        const ToolRun run = FileTool(c.args);
        EXPECT_EQ(run.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        // All cases share one output path that is never created, so checking it after each run
        // shows that a refused call leaves no partial PDF.
        EXPECT_FALSE(QFileInfo::exists(pdf)) << c.args.join(' ').toStdString();
    }
}
