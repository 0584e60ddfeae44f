#pragma once

// What a graph page plots, as a table: for a matrix graph each class of the class axis
// with its limits and the value plotted for it; for a time history or spectrum each point
// of the curve. The same table is exported as CSV and read out under the mouse, so the
// numbers a user copies are the numbers the page draws.

#include "document/MatrixGraphData.h"
#include "document/TimeHistoryGraph.h"

#include <QString>
#include <limits>
#include <vector>

namespace talvero {

struct GraphTableRow {
    QString Series;
    int Class = 0;               // 1-based class of the class axis; 0: none
    double Lower = 0, Upper = 0; // the class limits (Class > 0)
    double X = 0, Y = 0;         // where the point or bar end is plotted
    double Value = 0;            // what is read out: X for a matrix graph, Y for a curve
};

struct GraphTable {
    bool Classes = true; // rows are classes with limits; false: points of a curve
    bool Bars = false;   // drawn as bars from the value axis' start
    double BarThickness = 0.5;
    QString ClassTitle, ClassUnit; // the class axis, or the curve's position axis
    QString ValueTitle, ValueUnit;
    // Where the value axis ends; a value beyond it is marked at the edge.
    double ValueAxisEnd = std::numeric_limits<double>::infinity();
    std::vector<GraphTableRow> Rows;
};

// "Amplitude (p-p) [µm]" → "Amplitude (p-p)" and "µm"; a title without a unit keeps it whole.
void SplitAxisTitle(const QString& title, QString& name, QString& unit);

GraphTable TableOf(const MatrixGraph& graph);
GraphTable TableOf(const TimeHistoryGraph& graph);

// The table as CSV: a header line, then one line per row, numbers with a decimal point.
QString GraphTableCsv(const GraphTable& table);

// What the readout says of a row: class and limits (or position) with the unit, and the
// value; a value beyond the axis end says so.
QString ReadoutText(const GraphTable& table, const GraphTableRow& row);

// A CSV field: quoted where it holds a comma, a quote or a line break.
QString CsvField(const QString& text);

// A number as the readout writes it, as people write numbers; the CSV keeps every digit.
QString ReadoutNumber(double value);

} // namespace talvero
