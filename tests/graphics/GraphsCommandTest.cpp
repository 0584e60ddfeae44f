#include "GraphFixtures.h"
#include "data/MeasurementFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace talvero {
namespace {

struct ToolRun {
    int exitCode;
    QString out;
    QString err;
};

ToolRun Graphs(const QStringList& args) {
    QProcess p;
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
    const QStringList images = out.entryList({"*.png"}, QDir::Files, QDir::Name);
    QStringList expected;
    for (const char* name :
         {"0_amplitude_classes", "1_frequency_classes", "2_wind_array", "3_temperature_array",
          "4_accumulated_amplitude_cycles", "5_maximum_amplitude", "6_damage_per_amplitude_class",
          "7_damage_per_frequency_class", "8_damage_per_wind_class"})
        expected << QStringLiteral("04D20007_%1.png").arg(QLatin1String(name));
    EXPECT_EQ(images, expected);
    EXPECT_FALSE(QImage(out.filePath(images.value(0))).isNull());
    QFile pdf(out.filePath("04D20007_graphs.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdf.readAll().count("/Type /Page\n"), 9);
}

TEST(GraphsCommand, RefusesMissingArgumentsAndUnreadableFiles) {
    QTemporaryDir dir;
    EXPECT_EQ(Graphs({dir.filePath("x.VDT")}).exitCode, 2) << "no output folder";
    EXPECT_EQ(Graphs({"-o", dir.path()}).exitCode, 2) << "no file";
    const ToolRun missing = Graphs({dir.filePath("00010001.VDT"), "-o", dir.filePath("out")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("00010001.VDT")) << missing.err.toStdString();
    EXPECT_FALSE(QDir(dir.filePath("out")).exists()) << "nothing written for a failed read";
}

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
        EXPECT_FALSE(text.contains(QLatin1String("Measurement No.: -"))) << c.file;
    }
    const ToolRun refused = Graphs({dir.filePath(QStringLiteral("sample.VDT")),
                                    QStringLiteral("-o"), dir.filePath(QStringLiteral("x")),
                                    QStringLiteral("--measno"), QStringLiteral("65536")});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_TRUE(refused.err.contains(QLatin1String("--measno"))) << refused.err.toStdString();
}

} // namespace
} // namespace talvero
