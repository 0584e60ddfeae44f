#include "graphics/GraphReadout.h"

#include "graphics/ChartGraph.h"
#include "graphics/GraphPage.h"

#include <QMouseEvent>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace talvero {

namespace {

// How near the mouse must come to a point, and how much a thin bar is widened, in pixels.
constexpr double PointReach = 8;
constexpr double LeastBarHalf = 3;

double Clamp(double value, const QCPRange& range) {
    return std::clamp(value, range.lower, range.upper);
}

} // namespace

GraphReadout::GraphReadout(GraphPage& page, GraphTable table)
    : QObject(&page), plot_(*page.Plot()), table_(std::move(table)) {
    setObjectName(QStringLiteral("Readout"));
    plot_.setMouseTracking(true);
    connect(&plot_, &QCustomPlot::mouseMove, this, &GraphReadout::MouseMoved);
}

GraphReadout* GraphReadout::Of(const GraphPage& page) {
    return page.findChild<GraphReadout*>(QStringLiteral("Readout"), Qt::FindDirectChildrenOnly);
}

QPointF GraphReadout::PixelOf(const GraphTableRow& row) const {
    const QCPAxis* x = plot_.xAxis;
    const QCPAxis* y = plot_.yAxis;
    return {x->coordToPixel(Clamp(row.X, x->range())), y->coordToPixel(Clamp(row.Y, y->range()))};
}

const GraphTableRow* GraphReadout::RowAt(const QPointF& at) const {
    const QCPAxis* x = plot_.xAxis;
    const QCPAxis* y = plot_.yAxis;
    const GraphTableRow* best = nullptr;
    double bestDistance = PointReach;
    for (const GraphTableRow& row : table_.Rows) {
        const QPointF end = PixelOf(row);
        if (table_.Bars) {
            // The bar runs from the axis start to its value; an empty class has no bar.
            const bool logarithmic = x->scaleType() == QCPAxis::stLogarithmic;
            if (logarithmic ? !(row.X > 1) : row.X == 0) continue;
            if (row.X < x->range().lower) continue;
            const double half = std::max(
                LeastBarHalf, std::abs(y->coordToPixel(row.Y + table_.BarThickness / 2) - end.y()));
            const double start = x->coordToPixel(x->range().lower);
            if (std::abs(at.y() - end.y()) <= half &&
                at.x() >= std::min(start, end.x()) - LeastBarHalf &&
                at.x() <= std::max(start, end.x()) + LeastBarHalf)
                return &row;
        } else {
            // A curve's points off the axis are not drawn; a class beyond it is marked.
            if (!table_.Classes && !x->range().contains(row.X)) continue;
            const double distance = std::hypot(at.x() - end.x(), at.y() - end.y());
            if (distance <= bestDistance) {
                bestDistance = distance;
                best = &row;
            }
        }
    }
    return best;
}

QString GraphReadout::TextAt(const QPointF& at) const {
    const GraphTableRow* row = RowAt(at);
    if (!row) return QString();
    // "Beyond the axis end" is said of the axis as it is shown, zoomed or not.
    GraphTable shown = table_;
    shown.Rows.clear();
    shown.ValueAxisEnd = table_.Classes ? plot_.xAxis->range().upper : plot_.yAxis->range().upper;
    return ReadoutText(shown, *row);
}

void GraphReadout::MouseMoved(QMouseEvent* event) {
    const QString text = TextAt(event->position());
    if (!text.isEmpty()) {
        QToolTip::showText(plot_.mapToGlobal(event->position().toPoint()), text, &plot_);
        showing_ = true;
    } else if (showing_) {
        QToolTip::hideText();
        showing_ = false;
    }
}

void AttachReadout(GraphPage& page, GraphTable table) {
    if (page.Printing()) return;
    delete GraphReadout::Of(page);
    new GraphReadout(page, std::move(table));
}

void MarkValuesBeyondAxisEnd(ChartGraph& graph, const GraphTable& table) {
    if (!table.Classes) return;
    // Every class is a candidate: a zoom may bring the axis end below any of them.
    for (const GraphTableRow& row : table.Rows)
        if (row.Class > 0 || row.Y > 0) graph.MarkBeyondAxisEnd(row.Y, row.X);
}

} // namespace talvero
