/*
 * Draws a matrix graph, with classes on the left axis and values along the bottom, in a fixed
 * order. It sets the area, scales, axes and labels, then the series and the beyond-axis marks, the
 * legend, the grid, the titles and texts, and last the page notes. Each text takes the font and
 * line style current when it is built, so every SetScaledFont and SetLineStyle comes right before
 * the items it applies to. MatrixPageCallback wraps one content into a page callback that names
 * the page, attaches its readout table and installs this drawing.
 */
#include "graphics/DrawMatrixGraph.h"

#include "graphics/GraphReadout.h"

namespace talvero {

void DrawMatrixGraph(ChartGraph& graph, const MatrixGraph& g) {
    // Plot area from 10 % to 90 % across and from 10 % to 85 % down; fill colour 15 is white in
    // the palette.
    graph.SetPlotArea(0.1, 0.1, 0.9, 0.85, 15);
    graph.SetLineStyle(LineStyle::Solid, 1, 0);
    graph.SetScaledFont(8, 0);

    graph.SetAxesScale(g.LogX ? AxisScale::Logarithmic : AxisScale::Linear, AxisScale::Linear);
    // The values may be looked at closer; the classes stay as they are.
    graph.AllowZoom(Qt::Horizontal);
    graph.ScalePlotArea(g.XMin, g.YMin, g.XMax, g.YMax);
    // Eight minor ticks on a logarithmic axis fall at 2 × … 9 × each decade; a linear axis gets
    // one minor tick between major ticks.
    graph.DrawXAxis(g.XTick, g.LogX ? 8 : 1);
    // A tick spacing of 1 puts one tick on every class position, so each class can carry its
    // label.
    graph.DrawYAxis(AxisSide::Left, 1);
    graph.LabelAxisStrings(AxisSide::Left, g.ClassLabels);
    graph.LabelAxis(AxisSide::Bottom, g.LogX ? NumberForm::PowersOfTen : NumberForm::Plain);
    if (g.RightAxis) {
        graph.DrawYAxis(AxisSide::Right, 1);
        if (!g.StressLabels.isEmpty()) graph.LabelAxisStrings(AxisSide::Right, g.StressLabels);
    }

    for (std::size_t s = 0; s < g.Series.size(); ++s) {
        const GraphSeries& series = g.Series[s];
        // Colours count down the palette from red: series 0 gets 4 (red), series 1 gets 3 (cyan),
        // series 2 gets 2 (green).
        graph.SetLineStyle(LineStyle::Solid, 1, 4 - static_cast<int>(s));
        const ChartDataSet set{series.Name, series.X, series.Y};
        if (g.Plot == PlotForm::Lines)
            graph.LinePlot(set);
        else
            graph.Bargraph(set, g.BarThickness, ChartGraph::PaletteColour(4 - static_cast<int>(s)));
    }
    // Runs after all series are plotted, using the same table the readout uses.
    MarkValuesBeyondAxisEnd(graph, TableOf(g));

    if (!g.Legend.isEmpty()) {
        graph.SetScaledFont(8, 0);
        graph.ShowLegend(g.Legend);
    }

    // On a logarithmic axis the decades are solid and the minor lines dotted; a linear axis gets
    // only dotted major lines.
    if (g.LogX) {
        graph.SetLineStyle(LineStyle::Solid, 1, 0);
        graph.DrawGrid(AxisSide::Bottom, GridLevel::Major);
        graph.SetLineStyle(LineStyle::Dotted, 1, 0);
        graph.DrawGrid(AxisSide::Bottom, GridLevel::Minor);
    } else {
        graph.SetLineStyle(LineStyle::Dotted, 1, 0);
        graph.DrawGrid(AxisSide::Bottom, GridLevel::Major);
    }
    graph.SetLineStyle(LineStyle::Solid, 1, 0);

    graph.SetScaledFont(10, 0);
    graph.TitleAxis(AxisSide::Left, g.LeftTitle);
    if (!g.RightTitle.isEmpty()) graph.TitleAxis(AxisSide::Right, g.RightTitle);
    // The graph title is set bold at 14 points nominal; the axis titles around it use 10.
    graph.SetScaledFont(14, 1);
    graph.TitleGraph(g.Title);

    graph.SetScaledFont(10, 0);
    graph.TitleAxis(AxisSide::Bottom, g.BottomTitle);

    graph.SetScaledFont(9, 0);
    // Both text lines sit below the plot area, whose bottom is at 0.85, at 0.92 and 0.95 of the
    // page height.
    graph.TextNorm(g.RecorderText, 0.1, 0.92);
    graph.TextNorm(g.MeasurementText, 0.1, 0.95);
    // Horizontal rule along the top edge of the plot area (y = 0.1, with y growing downwards).
    graph.LineNorm(0.1, 0.1, 0.9, 0.1);

    if (!g.PageText.isEmpty()) {
        graph.SetScaledFont(8, 0);
        // Every page built for the printer, a file or the clipboard leaves the screen's
        // hint out, whichever command built it.
        const QString text = graph.OnScreen() ? g.PageText + g.ScreenHint : g.PageText;
        // Right-aligned at the plot area's right edge, on the same line as the measurement text.
        QCPItemText* page = graph.TextNorm(text, 0.9, 0.95);
        page->setPositionAlignment(Qt::AlignRight | Qt::AlignVCenter);
        page->setColor(ChartGraph::PaletteColour(8));
    }

    // A document notice always wins; the screen-only notice is used only when there is none and
    // the page is on screen.
    const QString noticeText =
        !g.Notice.isEmpty() ? g.Notice : (graph.OnScreen() ? g.ScreenNotice : QString());
    if (!noticeText.isEmpty()) {
        // Why the damage pages are missing, where the user looks first: under the title.
        graph.SetScaledFont(9, 0);
        QCPItemText* notice = graph.TextNorm(noticeText, 0.5, 0.085);
        notice->setPositionAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        notice->setColor(ChartGraph::PaletteColour(4));
    }
}

PageCallback MatrixPageCallback(MatrixGraph content) {
    // One shared, immutable copy serves every page built from this callback (screen, print and
    // picture pages) and every rebuild.
    auto shared = std::make_shared<const MatrixGraph>(std::move(content));
    return [shared](GraphPage& page) {
        // Without a name stem the file stem is the title alone; otherwise it is stem, space,
        // title.
        page.SetFileStem(shared->NameStem.isEmpty()
                             ? shared->Title
                             : shared->NameStem + QLatin1Char(' ') + shared->Title);
        AttachReadout(page, TableOf(*shared));
        AddPageGraph(page, [shared](ChartGraph& graph) { DrawMatrixGraph(graph, *shared); });
    };
}

} // namespace talvero
