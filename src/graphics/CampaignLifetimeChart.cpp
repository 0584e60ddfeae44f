#include "graphics/CampaignLifetimeChart.h"

#include "document/CampaignSummary.h"
#include "document/CampaignTable.h"
#include "evaluation/Lifetime.h"
#include "graphics/GraphPage.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>

namespace talvero {
namespace {

// Resolution of the printed chart: sharp on paper at a moderate file size.
constexpr double PrintDotsPerInch = 240;
// The share of the chart's height the thickest bar takes.
constexpr double MostBarShare = 0.06;
// More rows than this are too thin for outlines.
constexpr int ManyRows = 60;

struct AxisRange {
    double Low = 0.1;
    double High = 1000;
};

// Whole decades around the bounded lifetimes; unbounded ones reach the right edge.
AxisRange LifetimeRange(const QList<CampaignRow>& rows) {
    double low = 0, high = 0;
    for (const CampaignRow& row : rows) {
        if (!row.HasLifetime()) continue;
        const double years = row.Lifetime();
        if (!(years > 0) || IsUnboundedLifetime(years)) continue;
        low = low > 0 ? std::min(low, years) : years;
        high = std::max(high, years);
    }
    if (!(low > 0)) return {};
    AxisRange range{std::pow(10.0, std::floor(std::log10(low))),
                    std::pow(10.0, std::ceil(std::log10(high)))};
    if (range.High <= range.Low * 10) range.High = range.Low * 100;
    return range;
}

} // namespace

void DrawCampaignLifetimes(ChartGraph& graph, const QList<CampaignRow>& rows) {
    const int n = static_cast<int>(rows.size());
    const AxisRange range = LifetimeRange(rows);
    const std::optional<int> critical = CriticalRow(rows);

    graph.SetPlotArea(0.12, 0.1, 0.95, 0.86, 15);
    graph.SetLineStyle(LineStyle::Solid, 1, 0);
    graph.SetScaledFont(8, 0);
    graph.SetAxesScale(AxisScale::Logarithmic, AxisScale::Linear);
    // The first measurement on top, as in the table.
    graph.ScalePlotArea(range.Low, 0.5, range.High, n + 0.5);
    graph.DrawXAxis(10, 8);
    graph.DrawYAxis(AxisSide::Left, 1);
    // Every label where they fit, else every k-th.
    const int step = std::max(1, (n + 39) / 40);
    QStringList labels;
    for (int k = 0; k < n; ++k)
        labels << (k % step == 0 ? CampaignRowLabel(rows[k]) : QString());
    graph.LabelAxisStrings(AxisSide::Left, labels);
    graph.LabelAxis(AxisSide::Bottom, NumberForm::PowersOfTen);
    graph.SetLineStyle(LineStyle::Dotted, 1, 0);
    graph.DrawGrid(AxisSide::Bottom, GridLevel::Major);

    ChartPlot& plot = graph.Plot();
    plot.yAxis->setRangeReversed(true);
    const auto addBars = [&](const QColor& colour, const QString& name, auto&& wanted) {
        auto* bars = new QCPBars(plot.yAxis, plot.xAxis);
        bars->setName(name);
        // A bar is 70 % of its row, but never thicker than a bar among a dozen: a single
        // measurement is a bar, not a block filling the chart.
        bars->setWidthType(QCPBars::wtAxisRectRatio);
        bars->setWidth(std::min(0.7 / std::max(n, 1), MostBarShare));
        // A bar grows from the left edge of the axis, so that lifetimes under a year show.
        bars->setBaseValue(range.Low);
        QVector<double> keys, lengths;
        for (int k = 0; k < n; ++k) {
            if (!rows[k].HasLifetime() || !wanted(k)) continue;
            const double years = std::min(rows[k].Lifetime(), range.High);
            keys.append(k + 1);
            lengths.append(years - range.Low);
        }
        bars->setData(keys, lengths, true);
        // Thin rows drawn with outlines would be all outline, a grey mass: many rows
        // are drawn in their colour alone.
        bars->setPen(n > ManyRows ? QPen(Qt::NoPen) : QPen(colour.darker(150), 1));
        bars->setBrush(colour);
    };
    addBars(ChartGraph::PaletteColour(1), QStringLiteral("Lifetime"),
            [&](int k) { return k != critical && !IsUnboundedLifetime(rows[k].Lifetime()); });
    addBars(ChartGraph::PaletteColour(7), QStringLiteral("Unbounded"),
            [&](int k) { return IsUnboundedLifetime(rows[k].Lifetime()); });
    addBars(ChartGraph::PaletteColour(4), QStringLiteral("Critical"),
            [&](int k) { return k == critical; });

    graph.SetLineStyle(LineStyle::Solid, 1, 0);
    graph.SetScaledFont(10, 0);
    graph.TitleAxis(AxisSide::Left, QStringLiteral("Recorder/measurement"));
    graph.TitleAxis(AxisSide::Bottom, QStringLiteral("Lifetime [years]"));
    graph.SetScaledFont(14, 1);
    graph.TitleGraph(QStringLiteral("Lifetime per measurement"));
}

void PaintCampaignLifetimes(QPainter& painter, const QRectF& rect, const QList<CampaignRow>& rows) {
    // The chart is laid out in 96-dpi pixels, as every printed graph page is.
    const double deviceDpi = painter.device() ? painter.device()->logicalDpiX() : 96;
    const QSize layout(static_cast<int>(std::lround(rect.width() * 96 / deviceDpi)),
                       static_cast<int>(std::lround(rect.height() * 96 / deviceDpi)));
    if (layout.isEmpty()) return;
    auto page = CreatePrintPage(
        QStringLiteral("pCampaign"),
        [rows](GraphPage& p) {
            AddPageGraph(p, [rows](ChartGraph& graph) { DrawCampaignLifetimes(graph, rows); });
        },
        layout);
    const double scale = PrintDotsPerInch / 96;
    QImage image(
        QSize(static_cast<int>(layout.width() * scale), static_cast<int>(layout.height() * scale)),
        QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QCPPainter imagePainter(&image);
        imagePainter.setRenderHint(QPainter::Antialiasing);
        imagePainter.scale(scale, scale);
        page->Render(imagePainter, layout);
    }
    painter.drawImage(rect, image);
}

} // namespace talvero
