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
// size whatever size it is drawn at (window, image or printer page), but never so small
// that the texts around it would not fit: margins grow to hold tick labels, axis titles,
// the graph title above and the text lines below, and those lines move apart to their
// own height. Class labels that would run into each other are thinned out.
class ChartPlot : public QCustomPlot {
    Q_OBJECT
public:
    explicit ChartPlot(QWidget* parent = nullptr);

    // Plot area as fractions of the graph: left, top, right, bottom (y grows downwards).
    void SetPlotAreaFractions(const QRectF& fractions);
    const QRectF& PlotAreaFractions() const { return fractions_; }
    // Draws the graph at the given size onto an active painter, at the painter's origin.
    void RenderTo(QCPPainter& painter, const QSize& size);
    // Lays margins, texts and labels out again for the plot's size (after texts changed).
    void Relayout() { ApplyMargins(size()); }
    // The plot area in pixels of a drawing of the given size.
    QRect PlotAreaAt(const QSize& size) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyMargins(const QSize& size);
    void ThinClassLabels(const QRect& area);
    void PlaceLegend(const QRect& area);
    QRectF fractions_{0.1, 0.1, 0.8, 0.75};
};

// Text labels of a class axis: every class has its label, but where the classes stand
// closer than a line of text only every second (third …) class shows its label.
class ClassLabelTicker : public QCPAxisTickerText {
public:
    ClassLabelTicker(QStringList labels, double first, double step);
    const QStringList& Labels() const { return labels_; }
    QString LabelAt(double position) const;
    // Labels on classes k = stride, 2 × stride, …; 1: every class.
    void SetStride(int stride);
    int Stride() const { return stride_; }

private:
    QStringList labels_;
    double first_, step_;
    int stride_ = 0;
};

// Where a page is drawn: on screen it may show hints for the moment (how to turn the page,
// where a setting is); a printed page and an exported picture show the page alone.
enum class PageMedium { Screen, Printer, Picture };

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
    ChartGraph(ChartPlot& plot, PageMedium medium, double textScale);
    ~ChartGraph();
    ChartGraph(const ChartGraph&) = delete;
    ChartGraph& operator=(const ChartGraph&) = delete;

    ChartPlot& Plot() { return plot_; }
    bool Printing() const { return medium_ == PageMedium::Printer; }
    // True for the page on screen, which alone shows the hints of the moment.
    bool OnScreen() const { return medium_ == PageMedium::Screen; }
    double TextScale() const { return textScale_; }

    // On screen the mouse wheel zooms and a drag pans the value axes in these directions.
    void AllowZoom(Qt::Orientations directions);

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
    // Changes the title's text alone (after the user edited it on another page of the graph).
    void SetTitleText(const QString& title);
    // A text whose left end sits at (x, y) in normalised page coordinates.
    QCPItemText* TextNorm(const QString& text, double x, double y);
    void LineNorm(double x1, double y1, double x2, double y2);

    // Points joined in the current line style.
    void LinePlot(const ChartDataSet& set);
    // Horizontal bars: each point's Y is the bar's class position, X its length from the
    // axis start; thickness in class positions.
    void Bargraph(const ChartDataSet& set, double thickness, const QColor& colour);

    // A legend in a corner of the plot area where no data are, naming the plotted sets in
    // the order they were plotted, in the current font.
    void ShowLegend(const QStringList& names);
    // A value beyond the end of the horizontal axis is marked by an arrow at that end on
    // the class' row, and the page says what the arrow means. Follows zoom and pan.
    void MarkBeyondAxisEnd(double classPosition, double value);

    // The plotted data are drawn again for the axes' ranges as they are now (after a zoom
    // or pan): bars and curves only within the axes, marks where values lie beyond.
    void FitDataToRanges();
    // The axes as the graph was built; whether they were zoomed or panned since; and back.
    bool Zoomed() const;
    void ResetRanges();
    // Shows the same part of the values as another page of the same graph does.
    void ShowRangesOf(const ChartGraph& other);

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
    struct Plotted {
        QCPAbstractPlottable* Plottable;
        std::size_t Set; // index into dataSets_
        bool Bars;
    };

    QCPAxis* AxisOf(AxisSide side);
    QPen CurrentPen() const;
    void FitBars(QCPBars& bars, const ChartDataSet& set);
    void FitCurve(QCPCurve& curve, const ChartDataSet& set);
    void UpdateMarks();

    ChartPlot& plot_;
    PageMedium medium_;
    double textScale_;
    std::vector<Plotted> plotted_;
    std::vector<std::pair<double, double>> beyond_; // class position, value
    std::vector<QCPAbstractItem*> marks_;
    QCPItemText* markNote_ = nullptr;
    QCPRange ownX_, ownY_;
    QSharedPointer<QCPAxisTicker> ownXTicker_;
    QMetaObject::Connection rangeWatch_;
    QFont font_;
    LineStyle lineStyle_ = LineStyle::Solid;
    int lineWidth_ = 1;
    QColor lineColour_ = Qt::black;
    QCPItemText* title_ = nullptr;
    std::vector<ChartDataSet> dataSets_;
};

} // namespace talvero
