/*
 * Draws a time history graph, either amplitude over time or its spectrum, on linear axes that can
 * be zoomed both ways. It sets the area, axes and grids, then the curve or a problem text, then
 * the texts below and the title. TimeHistoryPageCallback wraps one content into a page callback,
 * just as the matrix graphs do.
 */
#include "graphics/DrawTimeHistory.h"

#include "graphics/GraphReadout.h"

#include <memory>

namespace talvero {

void DrawTimeHistory(ChartGraph& graph, const TimeHistoryGraph& g) {
    graph.SetPlotArea(0.1, 0.1, 0.9, 0.85, 15);
    graph.SetLineStyle(LineStyle::Solid, 1, 0);
    graph.SetScaledFont(8, 0);
    graph.SetAxesScale(AxisScale::Linear, AxisScale::Linear);
    graph.AllowZoom(Qt::Horizontal | Qt::Vertical);

    // The horizontal axis always starts at zero; only its end comes from the content.
    graph.ScalePlotArea(0, g.YMin, g.XMax, g.YMax);
    graph.DrawXAxis(g.XStep, 1);
    graph.DrawYAxis(AxisSide::Left, g.YStep);

    graph.SetLineStyle(LineStyle::Solid, 1, 0);
    graph.DrawGrid(AxisSide::Bottom, GridLevel::Major);
    graph.DrawGrid(AxisSide::Left, GridLevel::Major);
    // Minor grid lines on both axes are dotted; the solid style is set again afterwards for
    // everything drawn later.
    graph.SetLineStyle(LineStyle::Dotted, 1, 0);
    graph.DrawGrid(AxisSide::Bottom, GridLevel::Minor);
    graph.DrawGrid(AxisSide::Left, GridLevel::Minor);
    graph.SetLineStyle(LineStyle::Solid, 1, 0);

    graph.LabelAxis(AxisSide::Bottom, NumberForm::Plain);
    // Left tick numbers are optional; without them the left axis keeps ticks and grid only.
    if (g.LeftNumbers) graph.LabelAxis(AxisSide::Left, NumberForm::Plain);
    graph.TitleAxis(AxisSide::Left, g.LeftTitle);
    graph.TitleAxis(AxisSide::Bottom, g.BottomTitle);

    // A curve that carries a problem text is not plotted; the text is shown in red, centred in the
    // page instead.
    if (g.Curve.Problem.isEmpty()) {
        ChartDataSet set{g.Title, g.Curve.X, g.Curve.Y};
        if (g.Fft) {
            // In the spectrum view only the first half of the points is plotted, e.g. 1024 points
            // become 512; with an odd count the integer division drops the middle point.
            set.X.resize(set.X.size() / 2);
            set.Y.resize(set.Y.size() / 2);
        }
        graph.LinePlot(set);
    } else {
        graph.SetScaledFont(10, 0);
        QCPItemText* problem = graph.TextNorm(g.Curve.Problem, 0.5, 0.45);
        problem->setPositionAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        problem->setColor(ChartGraph::PaletteColour(4));
    }

    graph.SetScaledFont(9, 0);
    graph.TextNorm(g.RecorderText, 0.1, 0.92);
    graph.SetScaledFont(9, 0);
    graph.TextNorm(g.DateText, 0.1, 0.95);
    if (!g.PeakText.isEmpty()) {
        // Right-aligned at the plot area's right edge, level with the recorder text.
        QCPItemText* peak = graph.TextNorm(g.PeakText, 0.9, 0.92);
        peak->setPositionAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Given an object name so the item can be found by it.
        peak->setObjectName(QStringLiteral("PeakText"));
    }
    graph.LineNorm(0.1, 0.1, 0.9, 0.1);
    graph.SetScaledFont(14, 1);
    graph.TitleGraph(g.Title);
}

PageCallback TimeHistoryPageCallback(TimeHistoryGraph content) {
    // Shared and immutable, so every page built from this callback draws the same content.
    auto shared = std::make_shared<const TimeHistoryGraph>(std::move(content));
    return [shared](GraphPage& page) {
        page.SetFileStem(shared->NameStem.isEmpty()
                             ? shared->Title
                             : shared->NameStem + QLatin1Char(' ') + shared->Title);
        AttachReadout(page, TableOf(*shared));
        AddPageGraph(page, [shared](ChartGraph& graph) { DrawTimeHistory(graph, *shared); });
    };
}

} // namespace talvero
