#pragma once

// The drawing vocabulary of a graph page: what a graph callback uses to build its graph
// once — plot area in normalised page coordinates, axes, grids, labels, titles, texts,
// bars and lines. The graph keeps what was built and repaints from it; a different
// picture is a new page.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <vector>

#include "graphics/CustomPlot.h"

namespace talvero {

// The plot the graph builds into. It keeps its plot area at the same fractions of its
// size whatever size it is drawn at (window, image or printer page).
class ChartPlot : public QCustomPlot {
    Q_OBJECT
public:
    explicit ChartPlot(QWidget* parent = nullptr);

    // Plot area as fractions of the graph: left, top, right, bottom (y grows downwards).
    void SetPlotAreaFractions(const QRectF& fractions);
    const QRectF& PlotAreaFractions() const { return fractions_; }
    // Draws the graph at the given size onto an active painter, at the painter's origin.
    void RenderTo(QCPPainter& painter, const QSize& size);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyMargins(const QSize& size);
    QRectF fractions_{0.1, 0.1, 0.8, 0.75};
};

enum class AxisScale { Linear, Logarithmic };
enum class LineStyle { Solid, Dashed, Dotted };
enum class AxisSide { Bottom, Left, Right };
enum class GridLevel { Major, Minor };
enum class NumberForm { Plain, PowersOfTen };

struct ChartDataSet {
    QString Name;
    std::vector<double> X;
    std::vector<double> Y;
};

class ChartGraph {
public:
    ChartGraph(ChartPlot& plot, bool printing, double textScale);

    ChartPlot& Plot() { return plot_; }
    bool Printing() const { return printing_; }
    double TextScale() const { return textScale_; }

    void SetPlotArea(double x1, double y1, double x2, double y2, int colourIndex);
    void ScalePlotArea(double xMin, double yMin, double xMax, double yMax);
    void SetAxesScale(AxisScale x, AxisScale y);
    void SetLineStyle(LineStyle style, int width, int colourIndex);
    // The font of the texts built next; size = nominal × text scale, whole points.
    void SetScaledFont(double nominalSize, int style);
    const QFont& CurrentFont() const { return font_; }

    // An axis with major ticks every tickSpacing (a factor of ten per decade on a
    // logarithmic axis) and minorTicks ticks between them; tick labels in the current font.
    void DrawXAxis(double tickSpacing, int minorTicks);
    void DrawYAxis(AxisSide side, double tickSpacing);
    // Grid lines across the plot area from the axis' ticks, in the current line style.
    void DrawGrid(AxisSide side, GridLevel level);
    void LabelAxis(AxisSide side, NumberForm form);
    // Text labels at positions first, first + step, …; an empty text leaves a tick bare.
    void LabelAxisStrings(AxisSide side, const QStringList& labels, double first = 1,
                          double step = 1);
    void TitleAxis(AxisSide side, const QString& title);
    void TitleGraph(const QString& title);
    // A text whose left end sits at (x, y) in normalised page coordinates.
    QCPItemText* TextNorm(const QString& text, double x, double y);
    void LineNorm(double x1, double y1, double x2, double y2);

    // Points joined in the current line style.
    void LinePlot(const ChartDataSet& set);
    // Horizontal bars: each point's Y is the bar's class position, X its length from the
    // axis start; thickness in class positions.
    void Bargraph(const ChartDataSet& set, double thickness, const QColor& colour);

    // A legend in the upper right corner of the plot area naming the plotted sets in the
    // order they were plotted, in the current font.
    void ShowLegend(const QStringList& names);

    const std::vector<ChartDataSet>& DataSets() const { return dataSets_; }
    QString TitleText() const;

    // The small fixed palette of the graphs: 0 black, 1 blue, 2 green, 3 cyan, 4 red,
    // 5 magenta, 6 brown, 7 light grey, 8 dark grey, 9..14 light colours, 15 white.
    static QColor PaletteColour(int index);
    // Widens [min, max] outward to whole multiples of a step of 1, 2 or 5 × 10^n with
    // about ten steps across, for axes scaled to their data (spectra).
    static void RoundAxisRange(double& min, double& max, double& step);
    // Whole points of a nominal font size at a text scale (ties to even).
    static int ScaledPointSize(double nominalSize, double textScale);
    static constexpr int MinimumPrintedPoints = 8;

private:
    QCPAxis* AxisOf(AxisSide side);
    QPen CurrentPen() const;

    ChartPlot& plot_;
    bool printing_;
    double textScale_;
    QFont font_;
    LineStyle lineStyle_ = LineStyle::Solid;
    int lineWidth_ = 1;
    QColor lineColour_ = Qt::black;
    QCPItemText* title_ = nullptr;
    std::vector<ChartDataSet> dataSets_;
};

} // namespace talvero
