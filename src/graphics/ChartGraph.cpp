/*
 * Builds chart pages on a QCustomPlot whose plot area is set as fractions of the page, and keeps
 * the page's texts and lines from running into each other. ChartPlot works out the margins from
 * those fractions and from the size of its texts and axes. It does this on every resize and for
 * each rendering at another size, and then places the items that carry "normX"/"normY" properties,
 * thins class labels and picks a legend corner. ChartGraph is driven by drawing commands. Later
 * calls use its current pen, font and ranges, so the order of calls matters. It keeps copies of
 * the data sets and re-clips curves and bars whenever the x range changes.
 */
#include "graphics/ChartGraph.h"

#include "data/Records.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace talvero {

namespace {

// Texts are sized in pixels of a 96 dpi page so that a graph looks the same on screen,
// in an image and scaled onto a printer page of any resolution.
constexpr double PixelsPerPoint = 96.0 / 72.0;

// Converts points to pixels at 96 dpi, with at least 1 pixel: 8 points becomes 8 × 1.333 = 10.67,
// which rounds to 11 pixels. The style bits are 1 bold, 2 italic and 4 underline, so a style of 3
// gives bold italic text.
QFont ScaledFont(int points, int style) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * PixelsPerPoint))));
    font.setBold((style & 1) != 0);
    font.setItalic((style & 2) != 0);
    font.setUnderline((style & 4) != 0);
    return font;
}

// The part of a curve inside [range.lower, range.upper] along x, cut where it crosses an
// end (interpolated on the axis' scale). The plot clips on screen, but not every output
// does (an SVG drawing keeps whatever is drawn outside the axes).
void ClipCurveToRange(const std::vector<double>& xs, const std::vector<double>& ys,
                      const QCPRange& range, bool logarithmic, QVector<double>& outX,
                      QVector<double>& outY) {
    // Positions are compared in log10 units on a logarithmic axis. A zero or negative x is clamped
    // to 1e-300, so it maps to -300 rather than to an infinity or NaN.
    const auto scaled = [logarithmic](double x) {
        return logarithmic ? std::log10(std::max(x, 1e-300)) : x;
    };
    const double lo = scaled(range.lower), hi = scaled(range.upper);
    const auto inside = [&](double x) { return x >= lo && x <= hi; };
    // Interpolates y linearly in the scaled x between points a and b, then maps the crossing back
    // to data units. For example, on a log axis the points (1, 0) and (100, 2) cut at x = 10 give
    // scaled values 0 and 2, so t = 0.5 and the point (10, 1) is appended.
    const auto edge = [&](std::size_t a, std::size_t b, double at) {
        const double xa = scaled(xs[a]), xb = scaled(xs[b]);
        const double t = (at - xa) / (xb - xa);
        outX.append(logarithmic ? std::pow(10.0, at) : at);
        outY.append(ys[a] + t * (ys[b] - ys[a]));
    };
    // When xs and ys differ in length, the extra values of the longer one are ignored.
    const std::size_t n = std::min(xs.size(), ys.size());
    for (std::size_t i = 0; i < n; ++i) {
        const double x = scaled(xs[i]);
        // The comparisons are strict, so a point lying exactly on an end adds no duplicate
        // crossing. A segment that spans the whole range adds a crossing for each end.
        if (i > 0) {
            const double previous = scaled(xs[i - 1]);
            // Entering, leaving or crossing the range between two points.
            for (double end : {lo, hi})
                if ((previous < end && x > end) || (previous > end && x < end)) {
                    if (!inside(previous) || !inside(x)) edge(i - 1, i, end);
                }
        }
        // Points inside the range are kept in their original units and in their original order.
        if (inside(x)) {
            outX.append(xs[i]);
            outY.append(ys[i]);
        }
    }
}

} // namespace

// Margins are computed by ApplyMargins rather than by QCustomPlot. The axes stay hidden, with no
// grid or labels, until ChartGraph's drawing commands turn them on.
ChartPlot::ChartPlot(QWidget* parent) : QCustomPlot(parent) {
    // A click selects nothing: a selection would only recolour the graph for the moment.
    setInteractions(QCP::Interactions());
    axisRect()->setAutoMargins(QCP::msNone);
    setBackground(Qt::white);
    for (QCPAxis* axis : axisRect()->axes()) {
        axis->grid()->setVisible(false);
        axis->grid()->setSubGridVisible(false);
        axis->grid()->setZeroLinePen(Qt::NoPen);
        axis->setTickLabels(false);
        axis->setVisible(false);
    }
}

// Lays the plot out again at once at the widget's current size, so that the new fractions take
// effect before the next paint.
void ChartPlot::SetPlotAreaFractions(const QRectF& fractions) {
    fractions_ = fractions;
    ApplyMargins(size());
}

namespace {

// Room between texts, in pixels.
constexpr double Gap = 4;

double LineHeight(const QFont& font) {
    return QFontMetricsF(font).height();
}

// How far an axis' ticks, tick labels and title reach out from the plot area.
double AxisExtent(const QCPAxis* axis, bool vertical) {
    // An axis' extent is its outward tick length plus its padding and offset. A vertical axis adds
    // the width of its widest label: for a text ticker every label is measured, otherwise only the
    // two range ends are formatted and measured. A horizontal axis adds one label height, or 1.4
    // heights when the number format draws powers.
    if (!axis->visible()) return 0;
    double extent = std::max({0, axis->tickLengthOut(), axis->subTickLengthOut()}) +
                    axis->padding() + axis->offset();
    if (axis->tickLabels()) {
        const QFontMetricsF metrics(axis->tickLabelFont());
        double labels = 0;
        if (vertical) {
            if (auto text = axis->ticker().dynamicCast<QCPAxisTickerText>()) {
                for (const QString& label : text->ticks())
                    labels = std::max(labels, metrics.horizontalAdvance(label));
            } else {
                for (double end : {axis->range().lower, axis->range().upper})
                    labels = std::max(labels, metrics.horizontalAdvance(QString::number(
                                                  end, 'g', axis->numberPrecision())));
            }
        } else {
            // Powers of ten raise their exponent above the line.
            const bool powers = axis->numberFormat().contains(QLatin1Char('b'));
            labels = metrics.height() * (powers ? 1.4 : 1.0);
        }
        labels += axis->tickLabelPadding();
        extent += labels;
    }
    // An axis title adds one line of its font plus the label padding.
    if (!axis->label().isEmpty()) extent += axis->labelPadding() + LineHeight(axis->labelFont());
    return extent;
}

// Only items given a "normY" property (by TextNorm, LineNorm and TitleGraph) are placed by
// ApplyMargins; all other items keep their own positions.
bool HasNormalPlace(const QObject* item) {
    return item->property("normY").isValid();
}

// Where a point of a data set lies in a drawing's plot area; false when off its axes.
bool PixelOfValue(const QCPAxis* axis, double value, double from, double length, double& pixel) {
    // Gives the fraction of the axis span at which the value lies, with a small tolerance so that
    // values exactly on an end still count. For example, a linear range of 0 to 10, value 5, from
    // 100 and length 200 gives pixel 200. Callers pass the bottom edge and a negative length for
    // y, so that larger values lie higher up.
    const QCPRange range = axis->range();
    double fraction = 0;
    if (axis->scaleType() == QCPAxis::stLogarithmic) {
        if (!(value > 0) || !(range.lower > 0)) return false;
        fraction = std::log(value / range.lower) / std::log(range.upper / range.lower);
    } else {
        fraction = (value - range.lower) / range.size();
    }
    if (!(fraction >= -1e-9 && fraction <= 1 + 1e-9)) return false;
    pixel = from + fraction * length;
    return true;
}

} // namespace

// Reads the margins currently set, so the result only matches a size after ApplyMargins has run
// for that size. The width and height never fall below 1.
QRect ChartPlot::PlotAreaAt(const QSize& size) const {
    const QMargins m = axisRect()->margins();
    return QRect(m.left(), m.top(), std::max(1, size.width() - m.left() - m.right()),
                 std::max(1, size.height() - m.top() - m.bottom()));
}

// Each margin is the larger of the page fraction and the room its content needs. For example, with
// a width of 800 and a left fraction of 0.1, the fraction gives 80; a y axis reaching 50 pixels
// needs ceil(50 + 4) = 54, so the left margin is 80.
void ChartPlot::ApplyMargins(const QSize& size) {
    const double w = size.width(), h = size.height();
    // The lines of text above and below the plot area, each as high as its largest font.
    std::map<double, double> head, foot;
    // Texts with the same normY form one line, whose height is that of its tallest font. A text
    // exactly at the top or bottom fraction belongs to neither band and is placed inside the plot
    // area.
    for (int i = 0; i < itemCount(); ++i) {
        auto* text = qobject_cast<QCPItemText*>(item(i));
        if (!text || !text->visible() || !HasNormalPlace(text)) continue;
        const double y = text->property("normY").toDouble();
        const double height = LineHeight(text->font());
        if (y < fractions_.top()) head[y] = std::max(head[y], height);
        if (y > fractions_.bottom()) foot[y] = std::max(foot[y], height);
    }
    // The head needs a gap below each line. The foot needs 1.1 line heights per line, below the
    // room the x axis takes.
    double headRoom = Gap, footRoom = Gap;
    for (const auto& [y, height] : head)
        headRoom += height + Gap;
    for (const auto& [y, height] : foot)
        footRoom += height * 1.1;
    const double bottomAxis = AxisExtent(xAxis, false);
    int left = std::max<int>(std::lround(fractions_.left() * w),
                             static_cast<int>(std::ceil(AxisExtent(yAxis, true) + Gap)));
    int right = std::max<int>(std::lround((1 - fractions_.right()) * w),
                              static_cast<int>(std::ceil(AxisExtent(yAxis2, true) + Gap)));
    int top =
        std::max<int>(std::lround(fractions_.top() * h), static_cast<int>(std::ceil(headRoom)));
    int bottom = std::max<int>(std::lround((1 - fractions_.bottom()) * h),
                               static_cast<int>(std::ceil(bottomAxis + footRoom)));
    // A drawing too small for its texts still keeps a plot area.
    if (left + right > w - 1) left = right = std::max(0, static_cast<int>(w - 1) / 2);
    // When the texts need more than the drawing has, both margins get half of the size minus one:
    // a height of 101 gives 50 on each side and a plot area 1 pixel high.
    if (top + bottom > h - 1) top = bottom = std::max(0, static_cast<int>(h - 1) / 2);
    axisRect()->setMargins(QMargins(left, top, right, bottom));
    const QRect area = PlotAreaAt(size);

    // Texts keep their place on the page where there is room, else move out of each
    // other's way: the head lines up from the plot area, the foot lines down from its axis.
    const auto xOf = [&](double normX) {
        // Maps page fractions linearly so that the left fraction lands on the area's left edge and
        // the right fraction on its right edge. Positions outside the fractions are extrapolated
        // past the edges.
        return area.left() + (normX - fractions_.left()) / fractions_.width() * area.width();
    };
    const auto yInside = [&](double normY) {
        return area.top() + (normY - fractions_.top()) / fractions_.height() * area.height();
    };
    // The centres are computed per line (per normY), so every text on a line gets the same centre.
    std::map<double, double> headCentre, footCentre;
    double above = area.top() - Gap / 2;
    // Head lines are placed from the one nearest the plot area upward, each at its page position
    // unless that would overlap the line below it. For example, with area.top 60, a line of height
    // 14 at normY 0.05 and h 600, the result is min(30, 58 − 7) = 30.
    for (auto it = head.rbegin(); it != head.rend(); ++it) {
        const double centre = std::min(it->first * h, above - it->second / 2);
        headCentre[it->first] = centre;
        above = centre - it->second / 2 - Gap;
    }
    // Foot lines start below the x axis' extent and are pushed down so that they clear the line
    // above. For example, with area.bottom 500 and an axis extent of 20, a line of height 14 at
    // 0.92 × 600 gets max(552, 527.7) = 552, and the next line must then lie below 559.7.
    double below = area.bottom() + bottomAxis;
    for (const auto& [y, height] : foot) {
        const double centre = std::max(y * h, below + height * 0.55);
        footCentre[y] = centre;
        below = centre + height * 0.55;
    }
    for (int i = 0; i < itemCount(); ++i) {
        QCPAbstractItem* it = item(i);
        if (auto* text = qobject_cast<QCPItemText*>(it); text && HasNormalPlace(text)) {
            const double y = text->property("normY").toDouble();
            const double py = head.count(y)   ? headCentre[y]
                              : foot.count(y) ? footCentre[y]
                                              : yInside(y);
            // The viewport-ratio position set at creation is replaced by absolute pixels on every
            // layout. The page fractions themselves stay in the properties, so each later layout
            // starts again from them.
            text->position->setType(QCPItemPosition::ptAbsolute);
            text->position->setCoords(xOf(text->property("normX").toDouble()), py);
        } else if (auto* line = qobject_cast<QCPItemLine*>(it); line && HasNormalPlace(line)) {
            line->start->setType(QCPItemPosition::ptAbsolute);
            line->end->setType(QCPItemPosition::ptAbsolute);
            line->start->setCoords(xOf(line->property("normX").toDouble()),
                                   yInside(line->property("normY").toDouble()));
            line->end->setCoords(xOf(line->property("normX2").toDouble()),
                                 yInside(line->property("normY2").toDouble()));
        }
    }
    // Both need the final plot area, so they run after the margins and items are set.
    ThinClassLabels(area);
    PlaceLegend(area);
}

void ChartPlot::ThinClassLabels(const QRect& area) {
    for (QCPAxis* axis : {yAxis, yAxis2}) {
        auto ticker = axis->ticker().dynamicCast<ClassLabelTicker>();
        // Only axes with a ClassLabelTicker and a positive range span are thinned.
        if (!ticker || axis->range().size() <= 0) continue;
        const double perClass = area.height() / axis->range().size();
        const double line = QFontMetricsF(axis->tickLabelFont()).height();
        // Compares the pixels per unit of range with the label height. For example, an area 200
        // pixels high over a span of 40 gives 5 pixels per unit; with 14-pixel labels that gives a
        // stride of ceil(2.8) = 3, so every third class is labelled.
        ticker->SetStride(perClass >= line ? 1 : static_cast<int>(std::ceil(line / perClass)));
    }
}

void ChartPlot::PlaceLegend(const QRect& area) {
    if (!legend->visible()) return;
    // The legend is sized by its minimum size hint, and the data points are counted against a
    // rectangle of that size.
    const QSize size = legend->minimumOuterSizeHint();
    // Points along everything plotted, in pixels.
    std::vector<QPointF> points;
    const auto add = [&](QCPAxis* xAxisOf, double x, QCPAxis* yAxisOf, double y) {
        double px = 0, py = 0;
        if (PixelOfValue(xAxisOf, x, area.left(), area.width(), px) &&
            PixelOfValue(yAxisOf, y, area.bottom(), -area.height(), py))
            points.emplace_back(px, py);
    };
    // Curves are sampled at each data point and 15 points between neighbours. Bars are sampled at
    // 17 points along their length, from the base value to the bar's end.
    for (int i = 0; i < plottableCount(); ++i) {
        if (auto* curve = qobject_cast<QCPCurve*>(plottable(i))) {
            const auto data = curve->data();
            for (auto it = data->constBegin(); it != data->constEnd(); ++it) {
                add(curve->keyAxis(), it->key, curve->valueAxis(), it->value);
                if (auto next = it + 1; next != data->constEnd())
                    for (int step = 1; step < 16; ++step) {
                        const double t = step / 16.0;
                        const bool log = curve->keyAxis()->scaleType() == QCPAxis::stLogarithmic;
                        // On a logarithmic key axis the samples are spaced geometrically, so they
                        // lie evenly along the drawn segment. The values are interpolated
                        // linearly.
                        const double x = log ? it->key * std::pow(next->key / it->key, t)
                                             : it->key + t * (next->key - it->key);
                        add(curve->keyAxis(), x, curve->valueAxis(),
                            it->value + t * (next->value - it->value));
                    }
            }
        } else if (auto* bars = qobject_cast<QCPBars*>(plottable(i))) {
            // Bars are created with the y axis as key axis and the x axis as value axis, so their
            // lengths run along x.
            const auto data = bars->data();
            for (auto it = data->constBegin(); it != data->constEnd(); ++it)
                for (int step = 0; step <= 16; ++step)
                    add(bars->valueAxis(), bars->baseValue() + it->value * step / 16.0,
                        bars->keyAxis(), it->key);
        }
    }
    // Corners are tried in this order. Because only a strictly smaller count replaces the best so
    // far, a tie goes to the earlier corner, and top right wins when no corner is better.
    const Qt::Alignment corners[] = {Qt::AlignTop | Qt::AlignRight, Qt::AlignBottom | Qt::AlignLeft,
                                     Qt::AlignTop | Qt::AlignLeft,
                                     Qt::AlignBottom | Qt::AlignRight};
    Qt::Alignment best = corners[0];
    std::size_t fewest = std::numeric_limits<std::size_t>::max();
    for (Qt::Alignment corner : corners) {
        const double x = corner & Qt::AlignLeft ? area.left() : area.right() - size.width();
        const double y = corner & Qt::AlignTop ? area.top() : area.bottom() - size.height();
        const QRectF place(x, y, size.width(), size.height());
        const auto inside = static_cast<std::size_t>(std::count_if(
            points.begin(), points.end(), [&](const QPointF& p) { return place.contains(p); }));
        if (inside < fewest) {
            fewest = inside;
            best = corner;
        }
    }
    // Inset 0 of the axis rect holds the legend, so this moves the legend into the chosen corner.
    axisRect()->insetLayout()->setInsetAlignment(0, best);
}

// The margins are set for the new size before the base class handles the resize, so the replot at
// that size already uses them.
void ChartPlot::resizeEvent(QResizeEvent* event) {
    ApplyMargins(event->size());
    QCustomPlot::resizeEvent(event);
}

// Lays the plot out for the target size, draws it, and then lays it out again for the widget. The
// layout moves items, margins and the legend corner, so without the second call the screen would
// keep the target's layout.
void ChartPlot::RenderTo(QCPPainter& painter, const QSize& size) {
    ApplyMargins(size);
    toPainter(&painter, size.width(), size.height());
    ApplyMargins(this->size());
}

// Puts one tick per label at first + i × step, with no sub-ticks. The SetStride(1) call asks for
// every label to be shown.
ClassLabelTicker::ClassLabelTicker(QStringList labels, double first, double step)
    : labels_(std::move(labels)), first_(first), step_(step) {
    setSubTickCount(0);
    SetStride(1);
}

// Rounds to the nearest class. For example, with first 1 and step 1, position 3.2 gives index 2,
// which is the third label. A zero step or an index outside the labels gives an empty text.
QString ClassLabelTicker::LabelAt(double position) const {
    const long index = step_ != 0 ? std::lround((position - first_) / step_) : -1;
    return index >= 0 && index < labels_.size() ? labels_[static_cast<qsizetype>(index)]
                                                : QString();
}

// The stride is at least 1, and an unchanged stride keeps the existing ticks.
void ClassLabelTicker::SetStride(int stride) {
    stride = std::max(1, stride);
    if (stride == stride_) return;
    stride_ = stride;
    clear();
    // Every class keeps its tick, but only classes whose 1-based number is a multiple of the
    // stride get text: a stride of 3 labels classes 3, 6, 9 and so on.
    for (qsizetype i = 0; i < labels_.size(); ++i) {
        const auto klass = static_cast<int>(i + 1);
        addTick(first_ + static_cast<double>(i) * step_,
                klass % stride_ == 0 ? labels_[i] : QString());
    }
}

// Starts with an 8-point nominal font and refits the data whenever the x range changes, for
// example by dragging or zooming.
ChartGraph::ChartGraph(ChartPlot& plot, PageMedium medium, double textScale)
    : plot_(plot), medium_(medium), textScale_(textScale) {
    SetScaledFont(8, 0);
    // The lambda captures this, so the destructor removes the connection. That stops a range
    // change from reaching a graph that has already been destroyed while the plot lives on.
    rangeWatch_ = QObject::connect(plot_.xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged),
                                   &plot_, [this](const QCPRange&) { FitDataToRanges(); });
}

ChartGraph::~ChartGraph() {
    QObject::disconnect(rangeWatch_);
}

// Works only on screen. It replaces the plot's empty interactions, and it acts on the x axis and
// the left y axis only; yAxis2 keeps its range.
void ChartGraph::AllowZoom(Qt::Orientations directions) {
    if (!OnScreen()) return;
    plot_.setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    QCPAxisRect* rect = plot_.axisRect();
    rect->setRangeDrag(directions);
    rect->setRangeZoom(directions);
    QCPAxis* horizontal = directions & Qt::Horizontal ? plot_.xAxis : nullptr;
    QCPAxis* vertical = directions & Qt::Vertical ? plot_.yAxis : nullptr;
    rect->setRangeDragAxes(horizontal, vertical);
    rect->setRangeZoomAxes(horizontal, vertical);
}

int ChartGraph::ScaledPointSize(double nominalSize, double textScale) {
    return static_cast<int>(nearest(nominalSize * textScale));
}

QColor ChartGraph::PaletteColour(int index) {
    static const QColor palette[16] = {
        QColor(0, 0, 0),     QColor(0, 0, 170),    QColor(0, 150, 0),   QColor(0, 160, 170),
        QColor(200, 0, 0),   QColor(170, 0, 170),  QColor(150, 90, 0),  QColor(192, 192, 192),
        QColor(96, 96, 96),  QColor(85, 85, 255),  QColor(85, 220, 85), QColor(85, 230, 230),
        QColor(255, 85, 85), QColor(255, 85, 255), QColor(240, 220, 0), QColor(255, 255, 255)};
    // Indices outside 0–15 are clamped, so -1 gives black and 20 gives white.
    return palette[std::clamp(index, 0, 15)];
}

// Picks a step of 1, 2, 5 or 10 times a power of ten from a tenth of the span, then widens min and
// max to multiples of that step. For example, 3..47 gives raw 4.4, a step of 5 and an axis of
// 0..50. A flat 20..20 becomes 10..30 with a step of 2, and a flat 0..0 becomes -1..1 with a step
// of 0.2.
void ChartGraph::RoundAxisRange(double& min, double& max, double& step) {
    if (!(max > min)) {
        // A flat curve still gets an axis around its value.
        const double half = std::abs(min) > 0 ? std::abs(min) * 0.5 : 1.0;
        min -= half;
        max += half;
    }
    const double raw = (max - min) / 10;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double fraction = raw / magnitude;
    step = (fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10) * magnitude;
    // The tolerance keeps values that are already multiples from moving a whole step.
    min = std::floor(min / step + 1e-9) * step;
    max = std::ceil(max / step - 1e-9) * step;
}

// The corners are page fractions. The colour fills the plot area's background.
void ChartGraph::SetPlotArea(double x1, double y1, double x2, double y2, int colourIndex) {
    plot_.SetPlotAreaFractions(QRectF(QPointF(x1, y1), QPointF(x2, y2)));
    plot_.axisRect()->setBackground(PaletteColour(colourIndex));
}

// Both y axes get the same range. The ranges recorded here are the graph's own ranges: Zoomed and
// ResetRanges compare against them, and FitDataToRanges uses them to choose the x ticker.
void ChartGraph::ScalePlotArea(double xMin, double yMin, double xMax, double yMax) {
    plot_.xAxis->setRange(xMin, xMax);
    plot_.yAxis->setRange(yMin, yMax);
    plot_.yAxis2->setRange(yMin, yMax);
    ownX_ = plot_.xAxis->range();
    ownY_ = plot_.yAxis->range();
}

// The right y axis always follows the scale of the left one.
void ChartGraph::SetAxesScale(AxisScale x, AxisScale y) {
    auto apply = [](QCPAxis* axis, AxisScale scale) {
        axis->setScaleType(scale == AxisScale::Logarithmic ? QCPAxis::stLogarithmic
                                                           : QCPAxis::stLinear);
    };
    apply(plot_.xAxis, x);
    apply(plot_.yAxis, y);
    apply(plot_.yAxis2, y);
}

// These settings only affect later calls, because CurrentPen is read when an axis, grid, line or
// curve is drawn.
void ChartGraph::SetLineStyle(LineStyle style, int width, int colourIndex) {
    lineStyle_ = style;
    lineWidth_ = width;
    lineColour_ = PaletteColour(colourIndex);
}

// Dotted and Dashed map to Qt's dot and dash lines; every other style is drawn solid.
QPen ChartGraph::CurrentPen() const {
    QPen pen(lineColour_, lineWidth_);
    pen.setStyle(lineStyle_ == LineStyle::Dotted   ? Qt::DotLine
                 : lineStyle_ == LineStyle::Dashed ? Qt::DashLine
                                                   : Qt::SolidLine);
    return pen;
}

// Only later texts and axes get this font; items created earlier keep the font they were given.
void ChartGraph::SetScaledFont(double nominalSize, int style) {
    int points = ScaledPointSize(nominalSize, textScale_);
    // On paper nothing is printed smaller than 8 points; tick labels would be unreadable.
    if (Printing()) points = std::max(points, MinimumPrintedPoints);
    font_ = ScaledFont(points, style);
}

// Any side other than Left or Right is taken as the x axis.
QCPAxis* ChartGraph::AxisOf(AxisSide side) {
    switch (side) {
    case AxisSide::Left:
        return plot_.yAxis;
    case AxisSide::Right:
        return plot_.yAxis2;
    default:
        return plot_.xAxis;
    }
}

void ChartGraph::DrawXAxis(double tickSpacing, int minorTicks) {
    QCPAxis* axis = plot_.xAxis;
    if (axis->scaleType() == QCPAxis::stLogarithmic) {
        QSharedPointer<QCPAxisTickerLog> ticker(new QCPAxisTickerLog);
        // On a logarithmic axis, tickSpacing gives the log base when it is above 1; otherwise the
        // base is 10.
        ticker->setLogBase(tickSpacing > 1 ? tickSpacing : 10);
        ticker->setSubTickCount(minorTicks);
        // A major tick at every power of the base, however many decades the axis spans.
        const QCPRange range = axis->range();
        // For example, a range of 1 to 1e6 in base 10 spans 6 decades and gets 7 ticks. A range
        // that cannot be logarithmic is counted as 8 decades.
        const double decades =
            range.lower > 0 && range.upper > range.lower
                ? std::log(range.upper / range.lower) / std::log(ticker->logBase())
                : 8;
        ticker->setTickCount(static_cast<int>(std::ceil(decades)) + 1);
        axis->setTicker(ticker);
    } else {
        QSharedPointer<QCPAxisTickerFixed> ticker(new QCPAxisTickerFixed);
        // ssNone keeps the step exactly as given. A zero or negative spacing falls back to 1.
        ticker->setTickStep(tickSpacing > 0 ? tickSpacing : 1);
        ticker->setScaleStrategy(QCPAxisTickerFixed::ssNone);
        axis->setTicker(ticker);
    }
    // The ticker is kept so that FitDataToRanges can restore it once a zoomed axis returns to the
    // graph's own range.
    ownXTicker_ = axis->ticker();
    axis->setSubTicks(minorTicks > 0);
    // Ticks point away from the plot area, so that none is drawn over a bar.
    axis->setTickLength(0, 4);
    // The sub-ticks also point only outward, at half the length of the ticks.
    axis->setSubTickLength(0, 2);
    axis->setVisible(true);
    axis->setBasePen(CurrentPen());
    axis->setTickPen(CurrentPen());
    axis->setSubTickPen(CurrentPen());
    axis->setTickLabelFont(font_);
    axis->setSelectedTickLabelFont(font_);
}

// Works like the linear case of DrawXAxis, but without sub-ticks and without recording the ticker.
void ChartGraph::DrawYAxis(AxisSide side, double tickSpacing) {
    QCPAxis* axis = AxisOf(side);
    QSharedPointer<QCPAxisTickerFixed> ticker(new QCPAxisTickerFixed);
    ticker->setTickStep(tickSpacing > 0 ? tickSpacing : 1);
    ticker->setScaleStrategy(QCPAxisTickerFixed::ssNone);
    axis->setTicker(ticker);
    axis->setSubTicks(false);
    axis->setTickLength(0, 4);
    axis->setVisible(true);
    axis->setBasePen(CurrentPen());
    axis->setTickPen(CurrentPen());
    axis->setTickLabelFont(font_);
    axis->setSelectedTickLabelFont(font_);
}

void ChartGraph::DrawGrid(AxisSide side, GridLevel level) {
    QCPGrid* grid = AxisOf(side)->grid();
    QPen pen = CurrentPen();
    // Any non-solid current pen is replaced by a light grey solid line.
    if (pen.style() != Qt::SolidLine) {
        // A dotted one-pixel line comes out as heavy dashes at printer resolution and in
        // vector files; a thin light line reads as the same fine grid on every medium.
        pen = QPen(QColor(175, 175, 175), 1, Qt::SolidLine);
    }
    if (level == GridLevel::Major) {
        grid->setPen(pen);
        grid->setVisible(true);
    } else {
        // The sub grid belongs to the same QCPGrid, which draws nothing while it is invisible, so
        // the grid is switched on too.
        grid->setSubGridPen(pen);
        grid->setSubGridVisible(true);
        grid->setVisible(true);
    }
}

void ChartGraph::LabelAxis(AxisSide side, NumberForm form) {
    QCPAxis* axis = AxisOf(side);
    // Both formats contain 'b', which makes AxisExtent reserve 1.4 line heights for a horizontal
    // axis labelled here.
    if (form == NumberForm::PowersOfTen) {
        axis->setNumberFormat(QStringLiteral("eb"));
        axis->setNumberPrecision(0);
    } else {
        // Large counts on a linear axis as 2·10⁷, not 2e+07.
        axis->setNumberFormat(QStringLiteral("gb"));
        axis->setNumberPrecision(6);
    }
    axis->setTickLabelFont(font_);
    axis->setSelectedTickLabelFont(font_);
    axis->setTickLabels(true);
}

void ChartGraph::LabelAxisStrings(AxisSide side, const QStringList& labels, double first,
                                  double step) {
    QCPAxis* axis = AxisOf(side);
    // Replaces the axis' ticker, so a later DrawYAxis on the same side would put a fixed-step
    // ticker back. The stride is set at each layout by ThinClassLabels.
    axis->setTicker(QSharedPointer<ClassLabelTicker>(new ClassLabelTicker(labels, first, step)));
    axis->setTickLabelFont(font_);
    axis->setSelectedTickLabelFont(font_);
    axis->setTickLabels(true);
}

// The title uses the font current at this call, and AxisExtent reserves one line of that font for
// it.
void ChartGraph::TitleAxis(AxisSide side, const QString& title) {
    QCPAxis* axis = AxisOf(side);
    axis->setLabelFont(font_);
    axis->setSelectedLabelFont(font_);
    axis->setLabel(title);
}

void ChartGraph::TitleGraph(const QString& title) {
    // The title item is created once; later calls only move it and change its font and text.
    if (!title_) {
        title_ = new QCPItemText(&plot_);
        title_->setObjectName(QStringLiteral("GraphTitle"));
        title_->setClipToAxisRect(false);
        title_->position->setType(QCPItemPosition::ptViewportRatio);
        title_->setPositionAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    }
    // Centred in the band above the plot area.
    title_->position->setCoords(0.5, plot_.PlotAreaFractions().top() / 2);
    // For example, a top fraction of 0.1 puts the title at normY 0.05. That is above the plot
    // area, so ApplyMargins treats it as a head line.
    title_->setProperty("normX", 0.5);
    title_->setProperty("normY", plot_.PlotAreaFractions().top() / 2);
    title_->setFont(font_);
    title_->setSelectedFont(font_);
    title_->setText(title);
}

// Does nothing until TitleGraph has created the title.
void ChartGraph::SetTitleText(const QString& title) {
    if (title_) title_->setText(title);
}

QString ChartGraph::TitleText() const {
    return title_ ? title_->text() : QString();
}

// The coordinates are page fractions. The text is left-aligned and centred vertically on them. The
// pointer is returned so that callers can adjust the item afterwards.
QCPItemText* ChartGraph::TextNorm(const QString& text, double x, double y) {
    auto* item = new QCPItemText(&plot_);
    item->setClipToAxisRect(false);
    item->position->setType(QCPItemPosition::ptViewportRatio);
    item->position->setCoords(x, y);
    item->setProperty("normX", x);
    item->setProperty("normY", y);
    item->setPositionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    item->setFont(font_);
    item->setSelectedFont(font_);
    item->setText(text);
    return item;
}

// Both ends are stored as page fractions, and ApplyMargins maps them into the plot area with
// yInside, never into the head or foot bands.
void ChartGraph::LineNorm(double x1, double y1, double x2, double y2) {
    auto* line = new QCPItemLine(&plot_);
    line->setClipToAxisRect(false);
    line->start->setType(QCPItemPosition::ptViewportRatio);
    line->end->setType(QCPItemPosition::ptViewportRatio);
    line->start->setCoords(x1, y1);
    line->end->setCoords(x2, y2);
    line->setProperty("normX", x1);
    line->setProperty("normY", y1);
    line->setProperty("normX2", x2);
    line->setProperty("normY2", y2);
    line->setPen(CurrentPen());
    line->setSelectable(false);
}

void ChartGraph::LinePlot(const ChartDataSet& set) {
    auto* curve = new QCPCurve(plot_.xAxis, plot_.yAxis);
    curve->setName(set.Name);
    curve->setPen(CurrentPen());
    curve->setScatterStyle(QCPScatterStyle::ssNone);
    // The full data set is kept, and the plottable refers to it by index, so each refit starts
    // from the unclipped data.
    dataSets_.push_back(set);
    plotted_.push_back({curve, dataSets_.size() - 1, false});
    FitCurve(*curve, set);
}

void ChartGraph::FitCurve(QCPCurve& curve, const ChartDataSet& set) {
    QVector<double> x, y;
    // Only x is clipped; y values outside the y range are left for the plot to clip.
    ClipCurveToRange(set.X, set.Y, plot_.xAxis->range(),
                     plot_.xAxis->scaleType() == QCPAxis::stLogarithmic, x, y);
    curve.setData(x, y);
}

void ChartGraph::Bargraph(const ChartDataSet& set, double thickness, const QColor& colour) {
    // The key axis is y and the value axis is x, so bars are horizontal: the class position lies
    // on y and the bar's length along x. The thickness is measured in y units.
    auto* bars = new QCPBars(plot_.yAxis, plot_.xAxis);
    bars->setName(set.Name);
    bars->setWidthType(QCPBars::wtPlotCoords);
    bars->setWidth(thickness);
    bars->setPen(QPen(colour.darker(150), 1));
    bars->setBrush(colour);
    dataSets_.push_back(set);
    plotted_.push_back({bars, dataSets_.size() - 1, true});
    FitBars(*bars, set);
}

void ChartGraph::FitBars(QCPBars& bars, const ChartDataSet& set) {
    // On a logarithmic axis a bar grows from 1, the value that stands for "nothing".
    const bool logarithmic = plot_.xAxis->scaleType() == QCPAxis::stLogarithmic;
    // A bar always starts at the later of this base and the range's lower end.
    const double base = logarithmic ? 1.0 : 0.0;
    // A bar reaches base + its length: the length is the distance to the value, so that a
    // class of 1000 cycles ends at 1000, not 1001, and an empty class shows no bar at all.
    // Drawn only within the axis range (the same picture as the clipped one on screen): an
    // SVG drawing does not clip.
    const QCPRange range = plot_.xAxis->range();
    const double start = std::max(base, range.lower);
    bars.setBaseValue(start);
    QVector<double> keys, lengths;
    for (std::size_t i = 0; i < set.X.size() && i < set.Y.size(); ++i) {
        // Values equal to the base are skipped, and so are non-positive values on a log axis.
        if (set.X[i] == base || (logarithmic && !(set.X[i] > base))) continue;
        // For example, on a linear range of 0..500 a value of 1000 is cut to a bar of length 500.
        // On a log range of 10..1e5 a value of 1000 gives a bar from 10 with length 990.
        const double end = std::min(set.X[i], range.upper);
        // A value at or below the range's lower end leaves no length, so it gets no bar.
        if (!(end > start)) continue;
        keys.append(set.Y[i]);
        lengths.append(end - start);
    }
    bars.setData(keys, lengths, true);
}

// Runs on every x range change and from ResetRanges and ShowRangesOf. It refits every plotted set,
// chooses the ticker, redraws the beyond-end arrows and lays the plot out again.
void ChartGraph::FitDataToRanges() {
    for (const Plotted& p : plotted_) {
        if (p.Bars)
            FitBars(*static_cast<QCPBars*>(p.Plottable), dataSets_[p.Set]);
        else
            FitCurve(*static_cast<QCPCurve*>(p.Plottable), dataSets_[p.Set]);
    }
    // A zoomed linear axis gets ticks to its new span; the graph's own axis its own ticks.
    QCPAxis* axis = plot_.xAxis;
    if (ownXTicker_ && axis->scaleType() == QCPAxis::stLinear) {
        // The range must match exactly. Any other range, even a slightly shifted one, gets an
        // automatic ticker with about 8 ticks chosen for readability. Logarithmic axes keep their
        // ticker.
        const bool own = axis->range() == ownX_;
        if (own && axis->ticker() != ownXTicker_) {
            axis->setTicker(ownXTicker_);
        } else if (!own && axis->ticker() == ownXTicker_) {
            QSharedPointer<QCPAxisTicker> ticker(new QCPAxisTicker);
            ticker->setTickCount(8);
            ticker->setTickStepStrategy(QCPAxisTicker::tssReadability);
            axis->setTicker(ticker);
        }
    }
    UpdateMarks();
    plot_.Relayout();
}

// Only the x axis and the left y axis are compared.
bool ChartGraph::Zoomed() const {
    return plot_.xAxis->range() != ownX_ || plot_.yAxis->range() != ownY_;
}

// The y ranges are set first, so the refit triggered by the x change already sees them.
void ChartGraph::ResetRanges() {
    plot_.yAxis->setRange(ownY_);
    plot_.yAxis2->setRange(ownY_);
    plot_.xAxis->setRange(ownX_);
    // Called explicitly because a change of the y ranges alone is not seen by the connection on
    // the x axis.
    FitDataToRanges();
}

// Copies each axis' range from the other graph, in the same order and with the same explicit refit
// as ResetRanges.
void ChartGraph::ShowRangesOf(const ChartGraph& other) {
    plot_.yAxis->setRange(other.plot_.yAxis->range());
    plot_.yAxis2->setRange(other.plot_.yAxis2->range());
    plot_.xAxis->setRange(other.plot_.xAxis->range());
    FitDataToRanges();
}

// Each recorded value gets an arrow only while it lies past the x axis' upper end. The note is
// created on the first call.
void ChartGraph::MarkBeyondAxisEnd(double classPosition, double value) {
    beyond_.emplace_back(classPosition, value);
    if (!markNote_) {
        // What the arrows mean, on the page itself: at the foot, on the right.
        const QFont font = font_;
        // The note is always drawn at the 8-point nominal size. The current font is restored
        // afterwards, so the caller's later texts are unaffected.
        SetScaledFont(8, 0);
        markNote_ = TextNorm(QStringLiteral("→ value beyond the axis end"), 0.9, 0.92);
        markNote_->setObjectName(QStringLiteral("BeyondAxisEndNote"));
        markNote_->setPositionAlignment(Qt::AlignRight | Qt::AlignVCenter);
        font_ = font;
    }
    UpdateMarks();
}

void ChartGraph::UpdateMarks() {
    // All earlier arrows are removed and rebuilt, so the arrows always match the current range and
    // none are duplicated.
    for (QCPAbstractItem* mark : marks_)
        plot_.removeItem(mark);
    marks_.clear();
    const double end = plot_.xAxis->range().upper;
    for (const auto& [position, value] : beyond_) {
        // For example, with an upper end of 500, values of 700 and 300 give one arrow. After
        // zooming out to 1000, none are left and the note is hidden.
        if (!(value > end)) continue;
        auto* arrow = new QCPItemLine(&plot_);
        arrow->setObjectName(QStringLiteral("BeyondAxisEnd"));
        arrow->setClipToAxisRect(false);
        for (QCPItemPosition* point : {arrow->start, arrow->end}) {
            // The arrow spans the right 7% of the plot area horizontally and sits at the class
            // position on the y axis, so it follows vertical zooming.
            point->setTypeX(QCPItemPosition::ptAxisRectRatio);
            point->setTypeY(QCPItemPosition::ptPlotCoords);
        }
        arrow->start->setCoords(0.93, position);
        arrow->end->setCoords(1.0, position);
        arrow->setPen(QPen(PaletteColour(0), 2));
        arrow->setHead(QCPLineEnding(QCPLineEnding::esSpikeArrow, 8, 10));
        arrow->setSelectable(false);
        marks_.push_back(arrow);
    }
    if (markNote_) markNote_->setVisible(!marks_.empty());
}

void ChartGraph::ShowLegend(const QStringList& names) {
    QCPLegend* legend = plot_.legend;
    legend->clearItems();
    // Names are given to plottables in the order they were added. Plottables without a name are
    // left out of the legend, and extra names are ignored.
    for (int i = 0; i < plot_.plottableCount() && i < names.size(); ++i) {
        QCPAbstractPlottable* plottable = plot_.plottable(i);
        plottable->setName(names[i]);
        plottable->addToLegend(legend);
    }
    legend->setFont(font_);
    legend->setSelectedFont(font_);
    legend->setBrush(QBrush(Qt::white));
    legend->setBorderPen(QPen(Qt::black, 1));
    legend->setVisible(true);
    // The corner where no data are is chosen whenever the plot is laid out.
    plot_.Relayout();
}

} // namespace talvero
