/*
 * Converts a matrix graph or a time-history graph into a GraphTable, from which the CSV export and
 * the mouse readout are both produced. For a matrix graph every point of every series becomes a
 * row, and a row gets a class with its limits when its vertical position is a whole class number;
 * the read-out value comes from the series. For a curve every point becomes a row whose value is
 * its Y, with only the first half of a spectrum. Axis titles are split into name and unit once, so
 * the CSV header and the readout write units alike.
 */
#include "document/GraphTable.h"

#include "data/NumberText.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace talvero {

namespace {

// A column title with its unit, as the axis titles write it.
QString WithUnit(const QString& name, const QString& unit) {
    // e.g. "Frequency" with "Hz" gives "Frequency [Hz]"; an empty unit gives the name alone.
    return unit.isEmpty() ? name : QStringLiteral("%1 [%2]").arg(name, unit);
}

QString WithSpaceUnit(const QString& number, const QString& unit) {
    return unit.isEmpty() ? number : number + QLatin1Char(' ') + unit;
}

// The shortest text that reads back as the same number: the CSV holds what was plotted.
QString CsvNumber(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace

// A comma, a quote or a line feed causes quoting, with inner quotes doubled: a"b,c becomes
// "a""b,c".
QString CsvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Splits at the last '[' only when the trimmed title ends in ']' and the bracket is not its first
// character, so "Damage [%]" gives "Damage" and "%", while "[Hz]" and "a [b] c" stay whole names
// without a unit.
void SplitAxisTitle(const QString& title, QString& name, QString& unit) {
    const QString trimmed = title.trimmed();
    const qsizetype open = trimmed.lastIndexOf(QLatin1Char('['));
    if (open > 0 && trimmed.endsWith(QLatin1Char(']'))) {
        name = trimmed.left(open).trimmed();
        unit = trimmed.mid(open + 1, trimmed.size() - open - 2).trimmed();
    } else {
        name = trimmed;
        unit.clear();
    }
}

QString ReadoutNumber(double value) {
    return ReadableNumber(value);
}

// In a matrix graph the class axis is the left one and the values run along the bottom, so the
// left title names the classes and XMax ends the value axis.
GraphTable TableOf(const MatrixGraph& graph) {
    GraphTable table;
    table.Classes = true;
    table.Bars = graph.Plot == PlotForm::Bars;
    table.BarThickness = graph.BarThickness;
    table.ValueAxisEnd = graph.XMax;
    SplitAxisTitle(graph.LeftTitle, table.ClassTitle, table.ClassUnit);
    SplitAxisTitle(graph.BottomTitle, table.ValueTitle, table.ValueUnit);
    const int classes = static_cast<int>(graph.ClassRanges.size());
    for (const GraphSeries& series : graph.Series) {
        // Pairs stop at the shorter of X and Y, so a series with unequal lengths yields no row
        // without both coordinates.
        for (std::size_t i = 0; i < series.X.size() && i < series.Y.size(); ++i) {
            GraphTableRow row;
            row.Series = series.Name;
            row.X = series.X[i];
            row.Y = series.Y[i];
            row.Value = series.ValueAt(i);
            // Only a whole position in 1..classes, within 1e-9, selects a class: Y = 3 takes
            // ClassRanges[2]. The maximum-amplitude graph plots 0 where a frequency class had no
            // counts, and that point gets no class.
            const double position = std::round(row.Y);
            if (position >= 1 && position <= classes && std::abs(position - row.Y) < 1e-9) {
                row.Class = static_cast<int>(position);
                row.Lower = graph.ClassRanges[static_cast<std::size_t>(row.Class - 1)].Lower;
                row.Upper = graph.ClassRanges[static_cast<std::size_t>(row.Class - 1)].Upper;
            }
            table.Rows.push_back(row);
        }
    }
    return table;
}

// Here the bottom axis gives the position and the left axis the value; Class stays 0 for every
// row.
GraphTable TableOf(const TimeHistoryGraph& graph) {
    GraphTable table;
    table.Classes = false;
    table.ValueAxisEnd = graph.YMax;
    SplitAxisTitle(graph.BottomTitle, table.ClassTitle, table.ClassUnit);
    SplitAxisTitle(graph.LeftTitle, table.ValueTitle, table.ValueUnit);
    // A curve with a problem gives a table with titles and no rows.
    if (!graph.Curve.Problem.isEmpty()) return table;
    // The spectrum's second half mirrors the first and is not drawn.
    std::size_t count = std::min(graph.Curve.X.size(), graph.Curve.Y.size());
    // Integer halving: 1024 points give 512 rows, 1025 give 512 as well.
    if (graph.Fft) count /= 2;
    for (std::size_t i = 0; i < count; ++i) {
        GraphTableRow row;
        row.Series = graph.Title;
        row.X = graph.Curve.X[i];
        row.Y = graph.Curve.Y[i];
        row.Lower = row.Upper = row.X;
        row.Value = row.Y;
        table.Rows.push_back(row);
    }
    return table;
}

// Class tables have five columns, with class number and limits empty for a row without a class
// while its value is still written; curve tables have three, position and value. A header reads
// e.g. "Amplitude (p-p) from [µm]".
QString GraphTableCsv(const GraphTable& table) {
    QStringList lines;
    if (table.Classes) {
        lines << QStringList{QStringLiteral("Series"), QStringLiteral("Class"),
                             CsvField(WithUnit(table.ClassTitle + QStringLiteral(" from"),
                                               table.ClassUnit)),
                             CsvField(WithUnit(table.ClassTitle + QStringLiteral(" to"),
                                               table.ClassUnit)),
                             CsvField(WithUnit(table.ValueTitle, table.ValueUnit))}
                     .join(QLatin1Char(','));
        for (const GraphTableRow& row : table.Rows) {
            const bool inClass = row.Class > 0;
            lines << QStringList{CsvField(row.Series),
                                 inClass ? QString::number(row.Class) : QString(),
                                 inClass ? CsvNumber(row.Lower) : QString(),
                                 inClass ? CsvNumber(row.Upper) : QString(), CsvNumber(row.Value)}
                         .join(QLatin1Char(','));
        }
    } else {
        lines << QStringList{QStringLiteral("Series"),
                             CsvField(WithUnit(table.ClassTitle, table.ClassUnit)),
                             CsvField(WithUnit(table.ValueTitle, table.ValueUnit))}
                     .join(QLatin1Char(','));
        for (const GraphTableRow& row : table.Rows)
            lines << QStringList{CsvField(row.Series), CsvNumber(row.X), CsvNumber(row.Y)}.join(
                QLatin1Char(','));
    }
    // Every line, the last included, ends with a line feed.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString ReadoutText(const GraphTable& table, const GraphTableRow& row) {
    QString place;
    // Curves name their position; class rows give the class and its limits with the unit after the
    // upper limit, e.g. "Amplitude (p-p) class 3: 20 – 30 µm"; rows without a class say so.
    if (!table.Classes)
        place = QStringLiteral("%1: %2").arg(table.ClassTitle,
                                             WithSpaceUnit(ReadoutNumber(row.X), table.ClassUnit));
    else if (row.Class > 0)
        place = QStringLiteral("%1 class %2: %3 – %4")
                    .arg(table.ClassTitle)
                    .arg(row.Class)
                    .arg(ReadoutNumber(row.Lower),
                         WithSpaceUnit(ReadoutNumber(row.Upper), table.ClassUnit));
    else
        place = QStringLiteral("%1: no class").arg(table.ClassTitle);
    QString value = QStringLiteral("%1: %2").arg(
        table.ValueTitle, WithSpaceUnit(ReadoutNumber(row.Value), table.ValueUnit));
    // ValueAxisEnd is infinite unless a table sets it, so only a graph with a finite axis end ever
    // adds this note.
    if (row.Value > table.ValueAxisEnd)
        value +=
            QStringLiteral(" (beyond the axis end at %1)").arg(ReadoutNumber(table.ValueAxisEnd));
    return place + QLatin1Char('\n') + value;
}

} // namespace talvero
