#include "reports/EvaluationReport.h"

#include "reports/ReportFormat.h"
#include "reports/ReportTabSets.h"

#include <algorithm>

namespace talvero::report {

namespace {

constexpr int ColumnsPerBlock = 8;
const QString AmplitudeCaption = QStringLiteral("     Upper limits of amplitude class (p-p) [µm]");

} // namespace

void EvaluationReport::PrintBlockHeading(const QString& title, const QString& caption,
                                         const QString& unit, const ClassLimits& limits, int a,
                                         int b) {
    w_.RestoreTabs(3);
    w_.Tab(title);
    w_.Tab(caption);
    w_.NewLine();
    w_.RestoreTabs(4);
    w_.Tab(unit);
    PrintBlockColumns(a, b, [&](int k) { return QString::number(limits.Upper(k)); });
    w_.NewLine();
}

void EvaluationReport::PrintBlockColumns(int a, int b, const std::function<QString(int)>& text) {
    for (int k = a; k < a + ColumnsPerBlock; ++k)
        w_.Tab(k <= b ? text(k) : QString());
}

void EvaluationReport::EndMatrixBlock(int rows, bool last) {
    // The next block needs its two heading lines, one line per row and its sum line, after
    // the three lines that separate it from this one.
    if (last || w_.LinesLeft() >= 3 + rows + 3)
        w_.NewLines(3);
    else
        w_.NewPage();
}

void EvaluationReport::PrintPeakValley() {
    DefineMatrixTabSets(w_);
    ReportSection = SectionPeakValley;
    w_.NewPage();
    const SettingTyp& s = in_.Result.Setup;
    const int nA = std::min(s.AmpliClasses.Count(), MaxClasses);
    const int nF = std::min(s.FreqClasses.Count(), MaxClasses);
    for (int a = 1; a <= nA; a += ColumnsPerBlock) {
        const int b = std::min(a + ColumnsPerBlock - 1, nA);
        PrintBlockHeading(QStringLiteral("FREQ."), AmplitudeCaption, QStringLiteral("[Hz]"),
                          s.AmpliClasses, a, b);
        w_.RestoreTabs(5);
        std::uint64_t sums[ColumnsPerBlock] = {};
        for (int j = 1; j <= nF; ++j) {
            w_.Tab(QString::number(s.FreqClasses.Upper(j)) + "  ");
            for (int i = a; i <= b; ++i) {
                std::uint64_t cell = 0;
                for (int wc = wind_.First; wc <= wind_.Last; ++wc)
                    cell += in_.Result.Counts.PV[i - 1][j - 1][wc - 1];
                sums[i - a] += cell;
                pvTotal_ += cell;
                w_.Tab(QString::number(cell));
            }
            w_.NewLine();
        }
        w_.RestoreTabs(6);
        w_.Tab(QStringLiteral("Sum"));
        PrintBlockColumns(a, b, [&](int i) { return QString::number(sums[i - a]); });
        EndMatrixBlock(nF, b == nA);
    }
}

void EvaluationReport::PrintRainflow() {
    ReportSection = SectionRainflow;
    w_.NewPage();
    const SettingTyp& s = in_.Result.Setup;
    const int nA = std::min(s.AmpliClasses.Count(), MaxClasses);
    for (int a = 1; a <= nA; a += ColumnsPerBlock) {
        const int b = std::min(a + ColumnsPerBlock - 1, nA);
        PrintBlockHeading(QStringLiteral("WIND"), AmplitudeCaption, QStringLiteral("[m/s]"),
                          s.AmpliClasses, a, b);
        w_.RestoreTabs(5);
        std::uint64_t sums[ColumnsPerBlock] = {};
        for (int wc = wind_.First; wc <= wind_.Last; ++wc) {
            // Without a wind sensor the single row stands for no wind class at all.
            w_.Tab(s.HasWind ? QString::number(s.WindClasses.Upper(wc)) + "  "
                             : QStringLiteral("  "));
            for (int i = a; i <= b; ++i) {
                const std::uint32_t cell = in_.Result.Counts.RF[i - 1][wc - 1];
                sums[i - a] += cell;
                rfTotal_ += cell;
                w_.Tab(QString::number(cell));
            }
            w_.NewLine();
        }
        w_.RestoreTabs(6);
        w_.Tab(QStringLiteral("Sum"));
        PrintBlockColumns(a, b, [&](int i) { return QString::number(sums[i - a]); });
        EndMatrixBlock(wind_.Last - wind_.First + 1, b == nA);
    }
}

void EvaluationReport::PrintCountArray(const QString& caption, const ClassLimits& limits,
                                       const std::uint32_t* counts, int maxCount,
                                       int trailingLines) {
    const int n = std::min(limits.Count(), maxCount);
    for (int a = 1; a <= n; a += ColumnsPerBlock) {
        const int b = std::min(a + ColumnsPerBlock - 1, n);
        // Caption, limits and counts are read together.
        w_.KeepTogether(3);
        PrintBlockHeading(QStringLiteral(" "), caption, QString(), limits, a, b);
        w_.RestoreTabs(5);
        w_.Tab(QStringLiteral("  "));
        for (int k = a; k <= b; ++k)
            w_.Tab(QString::number(counts[k - 1]));
        w_.NewLine();
        w_.RestoreTabs(6);
        w_.NewLines(trailingLines);
    }
}

void EvaluationReport::PrintClosingStatistics() {
    const EvaluationResult& d = in_.Result;
    w_.NewLines(3);
    w_.KeepTogether(RainflowInUse() ? 7 : 6);
    w_.RestoreTabs(7);
    w_.SetBold(true);
    w_.Tab(QStringLiteral("Measurement statistics"));
    w_.SetBold(false);
    w_.NewLine();
    TwoStopLine(QStringLiteral("No. of measurement cycles:"), QString::number(d.Counts.MeasCount));
    TwoStopLine(in_.Result.Setup.SWVersion < 40
                    ? QStringLiteral("Total number of cycles in matrix:")
                    : QStringLiteral("Total number of cycles in PV-matrix:"),
                QString::number(pvTotal_));
    if (RainflowInUse())
        TwoStopLine(QStringLiteral("Total number of cycles in RF-matrix:"),
                    QString::number(rfTotal_));
    TwoStopLine(QStringLiteral("First measurement:"), ReportDateTime(d.Counts.FirstMeas));
    TwoStopLine(QStringLiteral("Last measurement:"), ReportDateTime(d.Counts.LastMeas));
}

} // namespace talvero::report
