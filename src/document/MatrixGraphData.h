#pragma once

// What each graph of a measurement shows: which graph kinds a measurement offers, and
// for one kind its titles, axes, ranges, series and class labels. Pure computation on
// an evaluated measurement, so tests and the file tool get exactly what the window draws.

#include "data/MeasurementKey.h"
#include "data/Records.h"
#include "document/PageList.h"
#include "evaluation/EvaluationResult.h"

#include <QString>
#include <QStringList>
#include <span>
#include <vector>

namespace talvero {

// The graph kinds in the order the window pages through them.
enum GraphKind : int {
    AmplitudeClassesGraph = 0,
    FrequencyClassesGraph = 1,
    WindArrayGraph = 2,
    TemperatureArrayGraph = 3,
    AccumulatedCyclesGraph = 4,
    MaximumAmplitudeGraph = 5,
    DamagePerAmplitudeGraph = 6,
    DamagePerFrequencyGraph = 7,
    DamagePerWindGraph = 8,
};
inline constexpr int GraphKindCount = 9;

// The graph kind of a page this program's windows and tools show.
constexpr GraphKind GraphKindOfPage(PageKind page) {
    return KindOfPage<GraphKind, GraphKindCount>(page);
}

// The damage pages and the S-N curve need a stress/amplitude factor and an evaluation
// that could be computed; a factor alone is enough for the stress labels.
bool HasFactor(const EvaluationResult& result);
bool HasDamage(const EvaluationResult& result);

PageList BuildPageList(const EvaluationResult& result);

// Labels for classes 1..n at class positions 1..n: the upper class limit times the
// scale, a whole number for class limits, "####0.0" for stresses. Every class gets its
// label; the axis leaves some out where they would run into each other.
// OneDecimal: real class limits, in the stresses' "####0.0".
enum class LabelForm { Whole, Stress, OneDecimal };
QStringList MakeClassLabels(const ClassLimits& limits, LabelForm form, double scale);
// The same for the upper limits of classes 1..n given as they are (real class limits).
QStringList MakeClassLabels(std::span<const double> uppers, LabelForm form, double scale);

struct GraphSeries {
    QString Name;          // as the legend and the exported data name it
    std::vector<double> X; // where each point is drawn along the horizontal axis
    std::vector<double> Y; // class positions (1..n) along the vertical axis
    // What the evaluation gave for each point, where the drawing stands in another value
    // for it (nothing on a logarithmic axis is drawn at 1); empty: X.
    std::vector<double> Values;

    double ValueAt(std::size_t i) const { return i < Values.size() ? Values[i] : X[i]; }
};

// The name of a graph's series of measured values in its legend and exported data.
inline constexpr const char* MeasuredSeriesName = "Measured";

enum class PlotForm { Bars, Lines };

// The limits of one class of the class axis, in the unit of the axis title.
struct ClassRange {
    double Lower = 0, Upper = 0;
};
// Classes 1..n from the lowest limit and the upper limits.
std::vector<ClassRange> MakeClassRanges(double lowest, std::span<const double> uppers);

struct MatrixGraph {
    PageKind Kind = 0; // the graph kind of the program that built it
    QString Title, LeftTitle, BottomTitle, RightTitle; // RightTitle empty: no title
    bool LogX = false;
    double XMin = 0, XMax = 1, YMin = 0, YMax = 1;
    double XTick = 10; // tick spacing; for a logarithmic axis the factor per decade
    PlotForm Plot = PlotForm::Bars;
    double BarThickness = 0.5; // in class positions
    std::vector<GraphSeries> Series;
    QStringList Legend;                  // the series' names in a legend; empty: no legend
    QStringList ClassLabels;             // left axis, at positions 1..n
    std::vector<ClassRange> ClassRanges; // the left axis' classes at positions 1..n
    bool RightAxis = false;              // a second class axis on the right
    QStringList StressLabels;            // right axis labels; empty: none
    QString RecorderText, MeasurementText;
    // What names the measurement in a proposed file name: "123-1" (recorder, measurement).
    QString NameStem;
    QString Notice; // why damage pages are missing, shown on every page; empty: none
    // Where Notice stands, on screen only, when there is none: how to get the damage pages.
    QString ScreenNotice;
    QString PageText; // "Page 2 of 9", at the lower right; empty: none
    // Added to the page text on screen only (how to turn the page); paper never shows it.
    QString ScreenHint;
};

// The content of one graph page of an evaluated measurement; the key names it.
MatrixGraph BuildMatrixGraph(GraphKind kind, const EvaluationResult& result, MeasurementKey key);

QString GraphTitle(GraphKind kind);

// The graph with its logarithmic value axis made linear, from 0 to a round number above
// the measured values: each point drawn at its value; a larger one is marked at the end.
// A graph whose value axis is linear stays as it is.
MatrixGraph WithLinearValueAxis(MatrixGraph graph);

// A tick spacing of 1, 2 or 5 × 10^n that gives at most about `steps` ticks across the
// span, so that an axis is labelled at round numbers (0, 10, 20 … rather than 0, 7.1, 14.2).
double RoundTickStep(double span, int steps = 10);

} // namespace talvero
