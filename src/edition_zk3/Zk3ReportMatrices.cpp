/*
 * Prints one peak-valley matrix through the shared count-matrix printer, plus the closing
 * statistics. Columns are amplitude classes and rows frequency classes, both 1-based. Cell (i, j)
 * reads counts[i-1][j-1], so class 1 of each maps to index 0.
 */
#include "edition_zk3/Zk3Report.h"

#include "reports/CountMatrixBlocks.h"
#include "reports/ReportFormat.h"
#include "reports/ReportSections.h"

#include <algorithm>

namespace talvero::zk3 {

void EvaluationReport::PrintMatrix(const PVMatrix& counts, std::uint64_t* total) {
    const SettingTyp& s = in_.Setup;
    report::CountMatrix m;
    m.Title = QStringLiteral("FREQ.");
    m.Caption = QStringLiteral("     Upper limits of amplitude class [mm]");
    m.Unit = QStringLiteral("[Hz]");
    // Clamped so the printer never asks for a class beyond the MaxClasses rows and columns of the
    // arrays.
    m.Columns = std::clamp(s.AmpliClasses.Count(), 0, MaxClasses);
    m.ColumnLimit = [&](int i) {
        return report::Picture(QStringLiteral("##0.0"), s.AmpliClasses.Upper(i));
    };
    m.LastRow = std::clamp(s.FreqClasses.Count(), 0, MaxClasses);
    m.RowLimit = [&](int j) {
        return report::Picture(QStringLiteral("0.0"), s.FreqClasses.Upper(j));
    };
    m.Cell = [&](int i, int j) {
        return std::uint64_t{
            counts[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]};
    };
    const std::uint64_t sum = report::PrintCountMatrix(w_, m);
    if (total) *total += sum;
}

void EvaluationReport::PrintClosingStatistics() {
    // pvTotal_ holds the measured sum only once PrintMatrix has run, so this must be printed last.
    report::PrintClosingStatistics(w_, in_.Data.MeasCount, in_.Setup.SWVersion, pvTotal_,
                                   std::nullopt, in_.Data.FirstMeas, in_.Data.LastMeas);
}

} // namespace talvero::zk3
