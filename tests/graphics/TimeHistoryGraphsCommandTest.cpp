// talvero-file graphs on a time-history file: both views as images and one PDF of two
// pages, in the FFT window asked for.

#include "data/TimeHistory.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace talvero {
namespace {

struct ToolRun {
    int exitCode;
    QString out;
    QString err;
};

// Runs the built tool with the "graphs" subcommand and the given arguments, waiting up to 60
// seconds. A crash gives exit code -1, so it never looks like success.
ToolRun Graphs(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(TALVERO_FILE_TOOL), QStringList{QStringLiteral("graphs")} + args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The tool names its outputs after 032F0001, the base of this file's name. The samples form a sine
// around 128 with amplitude 90, so every value lies in 38..218 and fits a byte (i = 0 gives 128).
QString WriteSine(const QDir& dir, int seconds) {
    SettingTyp setup;
    TimeHistoryData th;
    setup.SetupCode = QStringLiteral("4203000000815");
    setup.SerialNo = 815;
    setup.HistDuration = std::uint8_t(seconds);
    for (int i = 0; i < TimeHistorySamples; ++i)
        th.Samples[std::size_t(i)] = std::uint8_t(
            std::lround(128 + 90 * std::sin(2 * std::numbers::pi * 12.0 * i * 10 / 2048.0)));
    th.DateTime = 46216.5;
    const QString path = dir.filePath(QStringLiteral("032F0001.THS"));
    SaveTimeHistoryFile(path, setup, th);
    return path;
}

TEST(TimeHistoryGraphsCommand, DrawsBothViewsInEveryWindowKind) {
    QTemporaryDir dir;
    const QString ths = WriteSine(QDir(dir.path()), 10);
    QByteArray firstSpectrum;
    // "none" comes first, so its spectrum is the reference that each of the other windows must
    // differ from.
    for (const char* kind : {"none", "parzen", "hanning", "welch", "hamming"}) {
        SCOPED_TRACE(kind);
        const QString outPath = dir.filePath(QString::fromLatin1(kind));
        const ToolRun run = Graphs({ths, "-o", outPath, "--window", kind});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QDir out(outPath);
        // Both images are named from the input's base name and listed in name order.
        EXPECT_EQ(out.entryList({"*.png"}, QDir::Files, QDir::Name),
                  (QStringList{"032F0001_fft.png", "032F0001_time.png"}));
        const QImage spectrum(out.filePath("032F0001_fft.png"));
        EXPECT_FALSE(spectrum.isNull());
        QFile pdf(out.filePath("032F0001_graphs.pdf"));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        // Counting page objects in the PDF bytes checks that the two views are on separate pages.
        EXPECT_EQ(pdf.readAll().count("/Type /Page\n"), 2);
        // Another window weights the spectrum differently: another picture.
        QFile png(out.filePath("032F0001_fft.png"));
        ASSERT_TRUE(png.open(QIODevice::ReadOnly));
        const QByteArray bytes = png.readAll();
        if (firstSpectrum.isEmpty())
            firstSpectrum = bytes;
        else
            EXPECT_NE(bytes, firstSpectrum);
    }
}

TEST(TimeHistoryGraphsCommand, RefusesAnUnknownWindowAndSaysWhenThereIsNoDuration) {
    QTemporaryDir dir;
    const QString ths = WriteSine(QDir(dir.path()), 10);
    const ToolRun bad = Graphs({ths, "-o", dir.filePath("out"), "--window", "kaiser"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.contains("unknown FFT window")) << bad.err.toStdString();
    // The unknown window is refused before anything is written, so no output directory appears.
    EXPECT_FALSE(QDir(dir.filePath("out")).exists());

    // A duration of 0 is no error: the run exits with 0 and prints a notice on standard output.
    const QString still = WriteSine(QDir(dir.path()), 0);
    const ToolRun run = Graphs({still, "-o", dir.filePath("zero")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("no duration")) << run.out.toStdString();
}

} // namespace
} // namespace talvero
