#pragma once

// Count matrices and arrays on the report's pages: blocks of up to eight amplitude (or
// class) columns, each under its title, caption, unit and column limits, with a sum line
// under a matrix block.

#include "reports/ReportWriter.h"

#include <cstdint>
#include <functional>

namespace talvero::report {

inline constexpr int ColumnsPerBlock = 8;

// The heading of the block of columns a..b: title and caption, then the unit and the
// upper limits of the columns.
void PrintBlockHeading(ReportWriter& w, const QString& title, const QString& caption,
                       const QString& unit, int a, int b,
                       const std::function<QString(int)>& upperText);
// One text per column of a block, empty for the columns past b.
void PrintBlockColumns(ReportWriter& w, int a, int b, const std::function<QString(int)>& text);
// After a matrix block: stay on the page when the next block fits, else begin a new one.
void EndMatrixBlock(ReportWriter& w, int rows, bool last);

// A matrix of counts: columns 1..Columns (the amplitude classes), rows FirstRow..LastRow.
struct CountMatrix {
    QString Title, Caption, Unit;
    int Columns = 0;
    std::function<QString(int column)> ColumnLimit;
    int FirstRow = 1, LastRow = 0;
    std::function<QString(int row)> RowLimit;
    std::function<std::uint64_t(int column, int row)> Cell;
};
// Prints the matrix block by block; returns the sum of all its cells.
std::uint64_t PrintCountMatrix(ReportWriter& w, const CountMatrix& matrix);

} // namespace talvero::report
