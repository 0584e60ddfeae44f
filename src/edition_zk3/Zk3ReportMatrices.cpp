#include "edition_zk3/Zk3Report.h"

#include "reports/ReportFormat.h"

#include <algorithm>

namespace talvero::zk3 {

namespace {

constexpr int ColumnsPerBlock = 8;

} // namespace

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

void EvaluationReport::PrintMatrix(const PVMatrix& counts, std::uint64_t* total) {
    const SettingTyp& s = in_.Setup;
    const int nA = std::clamp(s.AmpliClasses.Count(), 0, MaxClasses);
    const int nF = std::clamp(s.FreqClasses.Count(), 0, MaxClasses);
    for (int a = 1; a <= nA; a += ColumnsPerBlock) {
        const int b = std::min(a + ColumnsPerBlock - 1, nA);
        w_.RestoreTabs(3);
        w_.Tab(QStringLiteral("FREQ."));
        w_.Tab(QStringLiteral("     Upper limits of amplitude class [mm]"));
        w_.NewLine();
        w_.RestoreTabs(4);
        w_.Tab(QStringLiteral("[Hz]"));
        PrintBlockColumns(a, b, [&](int i) {
            return report::Picture(QStringLiteral("##0.0"), s.AmpliClasses.Upper(i));
        });
        w_.NewLine();

        w_.RestoreTabs(5);
        std::uint64_t sums[ColumnsPerBlock] = {};
        for (int j = 1; j <= nF; ++j) {
            w_.Tab(report::Picture(QStringLiteral("0.0"), s.FreqClasses.Upper(j)) + "  ");
            for (int i = a; i <= b; ++i) {
                const std::uint32_t cell =
                    counts[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
                sums[i - a] += cell;
                if (total) *total += cell;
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

void EvaluationReport::PrintClosingStatistics() {
    w_.NewLines(3);
    w_.KeepTogether(6);
    w_.RestoreTabs(7);
    w_.SetBold(true);
    w_.Tab(QStringLiteral("Measurement statistics"));
    w_.SetBold(false);
    w_.NewLine();
    TwoStopLine(QStringLiteral("No. of measurement cycles:"), QString::number(in_.Data.MeasCount));
    TwoStopLine(in_.Setup.SWVersion < 40 ? QStringLiteral("Total number of cycles in matrix:")
                                         : QStringLiteral("Total number of cycles in PV-matrix:"),
                QString::number(pvTotal_));
    TwoStopLine(QStringLiteral("First measurement:"), report::ReportDateTime(in_.Data.FirstMeas));
    TwoStopLine(QStringLiteral("Last measurement:"), report::ReportDateTime(in_.Data.LastMeas));
}

} // namespace talvero::zk3
