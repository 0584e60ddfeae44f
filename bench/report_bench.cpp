// The full evaluation report (32 amplitude, 32 frequency, 8 wind, 32 temperature classes,
// rainflow in use) written as PDF. Target: under one second per report.
//
//   report_bench [runs] [kept.pdf]

#include "../tests/reports/ReportFixture.h"
#include "reports/EvaluationReport.h"
#include "reports/ReportOutput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    // Qt then draws without a display; a platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A count that is not a number, zero or negative still gives one run, since atoi yields 0 or
    // less and max lifts it to 1; without an argument, five runs.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir dir;
    // With a second argument the PDF stays at that path; otherwise it goes into the temporary
    // folder, which is removed with dir at the end. Every run overwrites the same file, so the
    // size printed is that of the last run.
    const QString path = argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.filePath("report.pdf");
    const auto input = talvero::report::test::FullReportInput();

    QElapsedTimer timer;
    timer.start();
    // One layout into a plain writer, timed apart from the PDF runs and kept for the page and text
    // counts printed below.
    talvero::report::ReportWriter logOnly;
    talvero::report::PrintEvaluationReport(logOnly, input);
    const double layoutMs = timer.nsecsElapsed() / 1e6;

    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        timer.restart();
        QString error;
        if (!talvero::report::WriteEvaluationReportPdf(path, input, &error)) {
            std::fprintf(stderr, "report_bench: %s\n", qPrintable(error));
            return 1;
        }
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    // After sorting, index size/2 is the median for an odd count, e.g. index 2 of 5 runs; for an
    // even count it is the upper of the two middle values.
    std::sort(times.begin(), times.end());
    std::printf("full report, %d pages, %lld texts\n", logOnly.Log().PageCount,
                static_cast<long long>(logOnly.Log().Texts.size()));
    std::printf("layout only (first run, fonts cold): %8.1f ms\n", layoutMs);
    std::printf("PDF, %d runs: best %8.1f ms, median %8.1f ms, worst %8.1f ms (target < 1000)\n",
                runs, times.front(), times[times.size() / 2], times.back());
    std::printf("PDF size: %lld bytes\n", static_cast<long long>(QFileInfo(path).size()));
    return 0;
}
