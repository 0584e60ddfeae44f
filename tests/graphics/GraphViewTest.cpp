// Handling a graph on screen: texts that stay readable, class labels where there is room,
// the legend out of the data, zoom and pan of the values and the way back.

#include "graphics/Child2DGraphs.h"
#include "graphics/GraphPage.h"

#include "GraphFixtures.h"

#include <QApplication>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace talvero {
namespace {

using test::MakeInput;
using test::MakeMeasurement;
using test::MakeSetup;

// Builds a graph window over a document made from the fixture setup and counts, with the
// evaluation kind given by useCode, and shows it at the given size. It then processes events and
// replots, so that layout and ticks match that size before any check.
std::unique_ptr<TfrmChild2DGraphs> Window(const test::SetupShape& shape, QSize size,
                                          int useCode = 2) {
    const SettingTyp setup = MakeSetup(shape);
    const MeasurementDocument document(MeasurementKey{1234, 7}, setup, MakeMeasurement(setup),
                                       MakeInput(useCode), true);
    auto window = std::make_unique<TfrmChild2DGraphs>(document, 3);
    window->resize(size);
    window->show();
    QApplication::processEvents();
    window->Page()->Plot()->replot();
    return window;
}

// Switches the window to another page kind and brings the plot up to date the same way Window
// does.
void Show(TfrmChild2DGraphs& window, PageKind kind) {
    window.SetShownKind(kind);
    window.RedrawGraph();
    QApplication::processEvents();
    window.Page()->Plot()->replot();
}

// Pixel height of a line in the application font, the floor the axis texts are checked against.
int SystemPixels() {
    return QFontMetrics(QApplication::font()).height();
}

TEST(GraphView, TextsNeverFallBelowTheSystemFontAndFitTheSmallestWindow) {
    const auto window = Window({}, GraphWindow::OpeningSize);
    ChartPlot& plot = *window->Page()->Plot();
    EXPECT_GE(ScreenTextScale(300), LeastTextScale());
    // One pixel of slack allows for rounding between the scaled font and the system font.
    EXPECT_GE(QFontMetrics(plot.xAxis->tickLabelFont()).height(), SystemPixels() - 1);
    EXPECT_GE(QFontMetrics(plot.yAxis->tickLabelFont()).height(), SystemPixels() - 1);
    // The foot lines stand apart and inside the page, below the axis title.
    std::vector<QRectF> foot;
    // Each foot text is taken as a rectangle one font height tall, centred on its anchor. Only its
    // vertical extent is checked, so the width of 10 has no effect on the result.
    for (int i = 0; i < plot.itemCount(); ++i)
        if (auto* text = qobject_cast<QCPItemText*>(plot.item(i));
            text && text->text().startsWith(QStringLiteral("Re")))
            foot.push_back(QRectF(text->position->pixelPosition() -
                                      QPointF(0, QFontMetricsF(text->font()).height() / 2),
                                  QSizeF(10, QFontMetricsF(text->font()).height())));
    const QRect area = plot.PlotAreaAt(plot.size());
    for (const QRectF& line : foot) {
        EXPECT_GT(line.top(), area.bottom());
        EXPECT_LE(line.bottom(), plot.height() + 1);
    }
}

TEST(GraphView, ThirtyTwoClassesAreAllLabelledWhereThereIsRoomElseEverySecond) {
    // 32 amplitude classes, 16 frequency classes, no wind sensor and no temperature.
    const auto window = Window({32, 16, 0, false}, {900, 1000});
    const auto labelled = [&] {
        ChartPlot& plot = *window->Page()->Plot();
        auto ticker = plot.yAxis->ticker().dynamicCast<QCPAxisTickerText>();
        int count = 0;
        for (const QString& label : ticker->ticks())
            if (!label.isEmpty()) ++count;
        return count;
    };
    EXPECT_EQ(labelled(), 32);
    window->resize(640, 480);
    QApplication::processEvents();
    // At 640 by 480 only every second class keeps a label, 16 of the 32.
    EXPECT_EQ(labelled(), 16);
    // The smallest window labels fewer still, evenly.
    window->resize(GraphWindow::OpeningSize);
    QApplication::processEvents();
    const auto ticker = window->Page()->Plot()->yAxis->ticker().dynamicCast<ClassLabelTicker>();
    ASSERT_TRUE(ticker);
    EXPECT_GE(ticker->Stride(), 2);
    // With stride s, labels fall on every s-th class, so 32 / s of them remain; a stride of 4
    // leaves 8.
    EXPECT_EQ(labelled(), 32 / ticker->Stride());
}

// The S-N page's legend stands where neither curve runs.
TEST(GraphView, TheLegendStandsWhereNoDataAre) {
    const auto window = Window({}, {800, 600});
    Show(*window, AccumulatedCyclesGraph);
    ChartPlot& plot = *window->Page()->Plot();
    ASSERT_TRUE(plot.legend->visible());
    const QRect legend = plot.legend->outerRect();
    ASSERT_FALSE(legend.isEmpty());
    int crossings = 0;
    // Every plottable on this page must be a curve. Each segment is sampled at 51 evenly spaced
    // points in pixel space, and any point inside the legend counts as a crossing.
    for (int i = 0; i < plot.plottableCount(); ++i) {
        auto* curve = qobject_cast<QCPCurve*>(plot.plottable(i));
        ASSERT_NE(curve, nullptr);
        const auto data = curve->data();
        for (auto it = data->constBegin(); it + 1 != data->constEnd(); ++it)
            for (int step = 0; step <= 50; ++step) {
                const double t = step / 50.0;
                const QPointF a(plot.xAxis->coordToPixel(it->key),
                                plot.yAxis->coordToPixel(it->value));
                const QPointF b(plot.xAxis->coordToPixel((it + 1)->key),
                                plot.yAxis->coordToPixel((it + 1)->value));
                if (legend.contains((a + t * (b - a)).toPoint())) ++crossings;
            }
    }
    EXPECT_EQ(crossings, 0);
}

TEST(GraphView, TheMaximumAmplitudeAxisIsLabelledAtRoundNumbers) {
    test::SetupShape shape;
    shape.frequencyClasses = 12; // the last frequency limit is 156 Hz
    const auto window = Window(shape, {800, 600});
    Show(*window, MaximumAmplitudeGraph);
    ChartPlot& plot = *window->Page()->Plot();
    plot.replot();
    // The frequency step is 160 / 12 = 13 by integer division, yet the ticks must fall on
    // multiples of 20, not on the class width.
    const QVector<double> ticks = plot.xAxis->tickVector();
    ASSERT_GE(ticks.size(), 5);
    for (double tick : ticks)
        EXPECT_NEAR(std::fmod(tick, 20), 0, 1e-9) << tick;
}

// Sends a vertical wheel event at a widget position. A delta of 240 is two standard notches of
// 120; this test uses positive to zoom in and negative to zoom out.
void Wheel(ChartPlot& plot, QPointF at, int delta) {
    QWheelEvent wheel(at, plot.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&plot, &wheel);
}

// The wheel zooms the values, not the classes; the bars follow; a double click, the key
// or turning the page brings the page's own axes back.
TEST(GraphView, TheWheelZoomsTheValuesAndThePagesOwnAxesComeBack) {
    const auto window = Window({}, {800, 600});
    ChartPlot* plot = window->Page()->Plot();
    // own is the page's x range before any zoom; classes is the class axis range, which the wheel
    // must leave unchanged.
    const QCPRange own = plot->xAxis->range(), classes = plot->yAxis->range();
    const QPointF middle = plot->axisRect()->rect().center();
    Wheel(*plot, middle, 240);
    EXPECT_LT(plot->xAxis->range().size(), own.size()) << "zoomed in";
    EXPECT_EQ(plot->yAxis->range(), classes);
    EXPECT_TRUE(window->Page()->Zoomed());
    // Bars end at the new axis end, or their own value.
    auto* bars = qobject_cast<QCPBars*>(plot->plottable(0));
    // Each bar must end within the zoomed axis: base plus value no beyond the upper end, with a
    // relative tolerance of 1e-9 for rounding.
    for (auto it = bars->data()->constBegin(); it != bars->data()->constEnd(); ++it)
        EXPECT_LE(bars->baseValue() + it->value, plot->xAxis->range().upper * (1 + 1e-9));
    EXPECT_GE(bars->baseValue(), plot->xAxis->range().lower * (1 - 1e-9));

    // ResetAxes must restore exactly the recorded range and clear the zoomed flag.
    window->ResetAxes();
    EXPECT_EQ(plot->xAxis->range(), own);
    EXPECT_FALSE(window->Page()->Zoomed());

    Wheel(*plot, middle, -240);
    // After zooming out, a double click in the plot area is the second way back to the page's own
    // range.
    QMouseEvent twice(QEvent::MouseButtonDblClick, middle, plot->mapToGlobal(middle),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(plot, &twice);
    EXPECT_EQ(plot->xAxis->range(), own) << "a double click in the plot area";

    Wheel(*plot, middle, 240);
    // Leaving the page and returning is the third way; the page shown afterwards must report no
    // zoom.
    window->ShowNextPage();
    window->ShowPreviousPage();
    EXPECT_FALSE(window->Page()->Zoomed()) << "turning the page";
}

TEST(GraphView, ACountAxisSwitchesToLinearUntilThePageIsTurned) {
    const auto window = Window({}, {800, 600});
    EXPECT_TRUE(window->HasCountAxis());
    window->ToggleCountAxis();
    ChartPlot* plot = window->Page()->Plot();
    EXPECT_EQ(plot->xAxis->scaleType(), QCPAxis::stLinear);
    // The linear count axis starts at zero.
    EXPECT_DOUBLE_EQ(plot->xAxis->range().lower, 0);
    // The highest bar reaches near the end of the linear axis.
    const MatrixGraph content = window->GraphContent(AmplitudeClassesGraph);
    // The largest count among the bars of the amplitude-class page, read from the window's own
    // graph content.
    const double most = *std::max_element(content.Series[0].X.begin(), content.Series[0].X.end());
    EXPECT_GE(plot->xAxis->range().upper, most);
    // The axis upper end must lie at or above that count and below 2.5 times it.
    EXPECT_LT(plot->xAxis->range().upper, most * 2.5);
    window->ToggleCountAxis();
    EXPECT_EQ(window->Page()->Plot()->xAxis->scaleType(), QCPAxis::stLogarithmic);

    // Switching to linear, then turning away and back, must give the logarithmic axis again.
    window->ToggleCountAxis();
    window->ShowNextPage();
    window->ShowPreviousPage();
    EXPECT_EQ(window->Page()->Plot()->xAxis->scaleType(), QCPAxis::stLogarithmic);

    // The wind array counts no cycles: nothing to switch.
    const auto wind = Window({16, 16, 8, false}, {800, 600});
    Show(*wind, WindArrayGraph);
    EXPECT_FALSE(wind->HasCountAxis());
}

} // namespace
} // namespace talvero
