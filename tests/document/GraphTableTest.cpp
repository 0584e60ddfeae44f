/*
 * Checks how TableOf turns a graph into table rows, how GraphTableCsv writes those rows and how
 * ReadoutText words a single row. The ThreeClasses fixture has a class drawn at 1 though it
 * counted 0, and a class beyond XMax. The table must therefore report counted values, not drawn
 * positions. A spectrum contributes only the first half of its points. SplitAxisTitle's split of a
 * "Name [unit]" title is checked on its own.
 */
#include "document/GraphTable.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace talvero {
namespace {

// Three amplitude classes of 125 µm on a logarithmic cycle axis that ends at 10^10; the
// second class counted nothing (drawn at 1, left of the axis), the third more often than
// the axis shows.
MatrixGraph ThreeClasses() {
    MatrixGraph g;
    g.LeftTitle = QStringLiteral("Amplitude (p-p) [µm]");
    g.BottomTitle = QStringLiteral("Cycles per year");
    g.LogX = true;
    g.XMin = 100;
    g.XMax = 1e10;
    g.YMax = 4;
    g.ClassRanges = {{0, 125}, {125, 250}, {250, 375}};
    // The series holds its name, then X (where each bar is drawn, 1 for the empty class), then Y
    // (the class number), then the values the table reports, 0 for the empty class.
    g.Series = {{QStringLiteral("Measured"), {5000, 1, 2.5e10}, {1, 2, 3}, {5000, 0, 2.5e10}}};
    return g;
}

TEST(GraphTable, AMatrixGraphsRowsAreItsClassesWithLimitsAndValues) {
    const GraphTable table = TableOf(ThreeClasses());
    EXPECT_TRUE(table.Classes);
    EXPECT_TRUE(table.Bars);
    // The class title and unit come from splitting LeftTitle at its bracketed unit; BottomTitle
    // has no brackets, so the value unit stays empty.
    EXPECT_EQ(table.ClassTitle, QStringLiteral("Amplitude (p-p)"));
    EXPECT_EQ(table.ClassUnit, QStringLiteral("µm"));
    EXPECT_EQ(table.ValueTitle, QStringLiteral("Cycles per year"));
    EXPECT_TRUE(table.ValueUnit.isEmpty());
    ASSERT_EQ(table.Rows.size(), 3u);
    const struct {
        int cls;
        double lower, upper, value;
    } expected[] = {{1, 0, 125, 5000}, {2, 125, 250, 0}, {3, 250, 375, 2.5e10}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(table.Rows[i].Class, expected[i].cls);
        EXPECT_EQ(table.Rows[i].Lower, expected[i].lower);
        EXPECT_EQ(table.Rows[i].Upper, expected[i].upper);
        EXPECT_EQ(table.Rows[i].Value, expected[i].value);
    }
    // Header columns repeat the class name with "from" and "to" and the unit in brackets; 2.5e10
    // is written as 2.5e+10.
    EXPECT_EQ(GraphTableCsv(table),
              QStringLiteral("Series,Class,Amplitude (p-p) from [µm],Amplitude (p-p) to [µm],"
                             "Cycles per year\n"
                             "Measured,1,0,125,5000\n"
                             "Measured,2,125,250,0\n"
                             "Measured,3,250,375,2.5e+10\n"))
        << "the value of the empty class, not the 1 it is drawn at";
    // A row keeps both its drawn position X and its counted Value.
    EXPECT_EQ(table.Rows[1].X, 1) << "drawn where the axis shows nothing";
}

TEST(GraphTable, TheReadoutNamesClassLimitsUnitAndValueAndWhatLiesBeyondTheAxis) {
    MatrixGraph highest = ThreeClasses();
    // The maximum-amplitude graph: class 0 where a frequency class counted nothing.
    highest.BottomTitle = QStringLiteral("Frequency [Hz]");
    highest.XMax = 160;
    highest.Plot = PlotForm::Lines;
    // Y 2 maps to the second ClassRanges entry (125–250); Y 0 matches no class and reads as "no
    // class".
    highest.Series = {{QStringLiteral("Plot 1"), {40, 80}, {2, 0}, {}}};
    // This table keeps XMax 1e10, so row 2's value of 2.5e10 is reported as beyond the axis end.
    const GraphTable cycles = TableOf(ThreeClasses());
    const GraphTable frequencies = TableOf(highest);
    const struct {
        const GraphTable& table;
        std::size_t row;
        QString text;
    } cases[] = {
        {cycles, 0, "Amplitude (p-p) class 1: 0 – 125 µm\nCycles per year: 5,000"},
        {cycles, 2,
         "Amplitude (p-p) class 3: 250 – 375 µm\n"
         "Cycles per year: 2.5 × 10¹⁰ (beyond the axis end at 10¹⁰)"},
        {frequencies, 0, "Amplitude (p-p) class 2: 125 – 250 µm\nFrequency: 40 Hz"},
        {frequencies, 1, "Amplitude (p-p): no class\nFrequency: 80 Hz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadoutText(c.table, c.table.Rows[c.row]), c.text) << c.row;
}

TEST(GraphTable, ASpectrumsRowsAreTheDrawnHalfOfItsPoints) {
    TimeHistoryGraph g;
    g.Fft = true;
    g.Title = QStringLiteral("FFT");
    g.LeftTitle = QStringLiteral("Amplitude (p-p) [mm]");
    g.BottomTitle = QStringLiteral("Frequency [Hz]");
    g.YMax = 2;
    g.Curve.X = {0, 0.5, 1, 1.5};
    g.Curve.Y = {0, 1.25, 9, 9};
    const GraphTable table = TableOf(g);
    EXPECT_FALSE(table.Classes);
    // Of the four curve points only the first two, the drawn half, become rows; the two 9s never
    // appear.
    ASSERT_EQ(table.Rows.size(), 2u);
    EXPECT_EQ(GraphTableCsv(table), QStringLiteral("Series,Frequency [Hz],Amplitude (p-p) [mm]\n"
                                                   "FFT,0,0\n"
                                                   "FFT,0.5,1.25\n"));
    EXPECT_EQ(ReadoutText(table, table.Rows[1]),
              QStringLiteral("Frequency: 0.5 Hz\nAmplitude (p-p): 1.25 mm"));
}

TEST(GraphTable, AxisTitlesSplitIntoNameAndUnit) {
    const struct {
        QString title, name, unit;
    } cases[] = {
        {"Temperature [° C]", "Temperature", "° C"},
        {"Number of entries [%]", "Number of entries", "%"},
        {"Amplitude", "Amplitude", ""},
        {"[Hz]", "[Hz]", ""},
    };
    for (const auto& c : cases) {
        QString name, unit;
        SplitAxisTitle(c.title, name, unit);
        EXPECT_EQ(name, c.name) << c.title.toStdString();
        EXPECT_EQ(unit, c.unit) << c.title.toStdString();
    }
}

} // namespace
} // namespace talvero
