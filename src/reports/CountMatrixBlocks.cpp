/*
 * Lays count matrices out in blocks of ColumnsPerBlock amplitude columns. PrintCountMatrix walks
 * the columns block by block: PrintBlockHeading prints each block's two heading lines, then come
 * one line per row and a sum line, and EndMatrixBlock chooses between a three-line gap and a new
 * page. Row labels, column limits and cell values all come from the matrix's callbacks.
 */
#include "reports/CountMatrixBlocks.h"

#include <algorithm>

namespace talvero::report {

void PrintBlockHeading(ReportWriter& w, const QString& title, const QString& caption,
                       const QString& unit, int a, int b,
                       const std::function<QString(int)>& upperText) {
    w.RestoreTabs(3);
    w.Tab(title);
    w.Tab(caption);
    w.NewLine();
    w.RestoreTabs(4);
    w.Tab(unit);
    PrintBlockColumns(w, a, b, upperText);
    w.NewLine();
}

void PrintBlockColumns(ReportWriter& w, int a, int b, const std::function<QString(int)>& text) {
    // Keeps every line of a block at the same number of stops, so a last block of 19 columns
    // (17..19) prints three texts and five empty ones.
    for (int k = a; k < a + ColumnsPerBlock; ++k)
        w.Tab(k <= b ? text(k) : QString());
}

// Example: a block of 10 rows needs 16 lines left on the page; after the last block no page is
// ever forced.
void EndMatrixBlock(ReportWriter& w, int rows, bool last) {
    // The next block needs its two heading lines, one line per row and its sum line, after
    // the three lines that separate it from this one.
    if (last || w.LinesLeft() >= 3 + rows + 3)
        w.NewLines(3);
    else
        w.NewPage();
}

std::uint64_t PrintCountMatrix(ReportWriter& w, const CountMatrix& m) {
    std::uint64_t total = 0;
    for (int a = 1; a <= m.Columns; a += ColumnsPerBlock) {
        const int b = std::min(a + ColumnsPerBlock - 1, m.Columns);
        PrintBlockHeading(w, m.Title, m.Caption, m.Unit, a, b, m.ColumnLimit);
        w.RestoreTabs(5);
        std::uint64_t sums[ColumnsPerBlock] = {};
        for (int row = m.FirstRow; row <= m.LastRow; ++row) {
            w.Tab(m.RowLimit(row) + "  ");
            for (int i = a; i <= b; ++i) {
                const std::uint64_t cell = m.Cell(i, row);
                sums[i - a] += cell;
                total += cell;
                w.Tab(QString::number(cell));
            }
            w.NewLine();
        }
        w.RestoreTabs(6);
        w.Tab(QStringLiteral("Sum"));
        PrintBlockColumns(w, a, b, [&](int i) { return QString::number(sums[i - a]); });
        EndMatrixBlock(w, m.LastRow - m.FirstRow + 1, b == m.Columns);
    }
    return total;
}

} // namespace talvero::report
