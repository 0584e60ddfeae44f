/*
 * Prints the count parts of the evaluation report. These are the peak-valley matrix of frequency
 * rows against amplitude columns, the rainflow matrix of wind rows against amplitude columns, and
 * the wind and temperature arrays. Both matrices go through PrintCountMatrix, whose callbacks read
 * the counts by 1-based class numbers. Their totals are kept for the closing statistics.
 */
#include "reports/EvaluationReport.h"

#include "reports/CountMatrixBlocks.h"
#include "reports/ReportSections.h"
#include "reports/ReportTabSets.h"

#include <algorithm>

namespace talvero::report {

namespace {

const QString AmplitudeCaption = QStringLiteral("     Upper limits of amplitude class (p-p) [µm]");

} // namespace

void EvaluationReport::PrintPeakValley() {
    DefineMatrixTabSets(w_);
    ReportSection = SectionPeakValley;
    w_.NewPage();
    const SettingTyp& s = in_.Result.Setup;
    CountMatrix m;
    m.Title = QStringLiteral("FREQ.");
    m.Caption = AmplitudeCaption;
    m.Unit = QStringLiteral("[Hz]");
    // Columns and rows are capped at MaxClasses, however many classes the setup declares.
    m.Columns = std::min(s.AmpliClasses.Count(), MaxClasses);
    m.ColumnLimit = [&](int i) { return QString::number(s.AmpliClasses.Upper(i)); };
    m.LastRow = std::min(s.FreqClasses.Count(), MaxClasses);
    m.RowLimit = [&](int j) { return QString::number(s.FreqClasses.Upper(j)); };
    // Each peak-valley cell is the sum over the reported wind classes; with classes 2..4 it adds
    // three stored counts. The callbacks turn the 1-based class numbers into 0-based indices.
    m.Cell = [&](int i, int j) {
        std::uint64_t cell = 0;
        for (int wc = wind_.First; wc <= wind_.Last; ++wc)
            cell += in_.Result.Counts.PV[i - 1][j - 1][wc - 1];
        return cell;
    };
    pvTotal_ += PrintCountMatrix(w_, m);
}

void EvaluationReport::PrintRainflow() {
    ReportSection = SectionRainflow;
    w_.NewPage();
    const SettingTyp& s = in_.Result.Setup;
    CountMatrix m;
    m.Title = QStringLiteral("WIND");
    m.Caption = AmplitudeCaption;
    m.Unit = QStringLiteral("[m/s]");
    m.Columns = std::min(s.AmpliClasses.Count(), MaxClasses);
    m.ColumnLimit = [&](int i) { return QString::number(s.AmpliClasses.Upper(i)); };
    // Here the rows are the reported wind classes themselves, so a range of 2..4 prints three
    // rows.
    m.FirstRow = wind_.First;
    m.LastRow = wind_.Last;
    // Without a wind sensor the single row is wind class 1 and is labelled by its upper
    // limit all the same.
    m.RowLimit = [&](int wc) { return QString::number(s.WindClasses.Upper(wc)); };
    m.Cell = [&](int i, int wc) { return std::uint64_t{in_.Result.Counts.RF[i - 1][wc - 1]}; };
    rfTotal_ += PrintCountMatrix(w_, m);
}

void EvaluationReport::PrintCountArray(const QString& caption, const ClassLimits& limits,
                                       const std::uint32_t* counts, int maxCount,
                                       int trailingLines) {
    // The array is read only up to maxCount entries, in blocks of eight columns like the matrices
    // but without a sum line.
    const int n = std::min(limits.Count(), maxCount);
    for (int a = 1; a <= n; a += ColumnsPerBlock) {
        const int b = std::min(a + ColumnsPerBlock - 1, n);
        // Caption, limits and counts are read together.
        w_.KeepTogether(3);
        // A single space fills the title stop of the heading.
        PrintBlockHeading(w_, QStringLiteral(" "), caption, QString(), a, b,
                          [&](int k) { return QString::number(limits.Upper(k)); });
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
    // The rainflow total is passed only when rainflow is in use; otherwise no rainflow total is
    // passed.
    report::PrintClosingStatistics(w_, d.Counts.MeasCount, d.Setup.SWVersion, pvTotal_,
                                   RainflowInUse() ? std::optional(rfTotal_) : std::nullopt,
                                   d.Counts.FirstMeas, d.Counts.LastMeas);
}

} // namespace talvero::report
