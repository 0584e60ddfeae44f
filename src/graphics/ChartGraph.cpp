#include "graphics/ChartGraph.h"

#include "data/Records.h"

#include <algorithm>
#include <cmath>

namespace talvero {

namespace {

// Texts are sized in pixels of a 96 dpi page so that a graph looks the same on screen,
// in an image and scaled onto a printer page of any resolution.
constexpr double PixelsPerPoint = 96.0 / 72.0;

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
    const auto scaled = [logarithmic](double x) {
        return logarithmic ? std::log10(std::max(x, 1e-300)) : x;
    };
    const double lo = scaled(range.lower), hi = scaled(range.upper);
    const auto inside = [&](double x) { return x >= lo && x <= hi; };
    const auto edge = [&](std::size_t a, std::size_t b, double at) {
        const double xa = scaled(xs[a]), xb = scaled(xs[b]);
        const double t = (at - xa) / (xb - xa);
        outX.append(logarithmic ? std::pow(10.0, at) : at);
        outY.append(ys[a] + t * (ys[b] - ys[a]));
    };
    const std::size_t n = std::min(xs.size(), ys.size());
    for (std::size_t i = 0; i < n; ++i) {
        const double x = scaled(xs[i]);
        if (i > 0) {
            const double previous = scaled(xs[i - 1]);
            // Entering, leaving or crossing the range between two points.
            for (double end : {lo, hi})
                if ((previous < end && x > end) || (previous > end && x < end)) {
                    if (!inside(previous) || !inside(x)) edge(i - 1, i, end);
                }
        }
        if (inside(x)) {
            outX.append(xs[i]);
            outY.append(ys[i]);
        }
    }
}

} // namespace

ChartPlot::ChartPlot(QWidget* parent) : QCustomPlot(parent) {
    setInteractions(QCP::iSelectAxes | QCP::iSelectItems | QCP::iSelectPlottables);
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

void ChartPlot::SetPlotAreaFractions(const QRectF& fractions) {
    fractions_ = fractions;
    ApplyMargins(size());
}

void ChartPlot::ApplyMargins(const QSize& size) {
    const double w = size.width(), h = size.height();
    axisRect()->setMargins(QMargins(static_cast<int>(std::lround(fractions_.left() * w)),
                                    static_cast<int>(std::lround(fractions_.top() * h)),
                                    static_cast<int>(std::lround((1 - fractions_.right()) * w)),
                                    static_cast<int>(std::lround((1 - fractions_.bottom()) * h))));
}

void ChartPlot::resizeEvent(QResizeEvent* event) {
    ApplyMargins(event->size());
    QCustomPlot::resizeEvent(event);
}

void ChartPlot::RenderTo(QCPPainter& painter, const QSize& size) {
    ApplyMargins(size);
    toPainter(&painter, size.width(), size.height());
    ApplyMargins(this->size());
}

ChartGraph::ChartGraph(ChartPlot& plot, bool printing, double textScale)
    : plot_(plot), printing_(printing), textScale_(textScale) {
    SetScaledFont(8, 0);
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
    return palette[std::clamp(index, 0, 15)];
}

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

void ChartGraph::SetPlotArea(double x1, double y1, double x2, double y2, int colourIndex) {
    plot_.SetPlotAreaFractions(QRectF(QPointF(x1, y1), QPointF(x2, y2)));
    plot_.axisRect()->setBackground(PaletteColour(colourIndex));
}

void ChartGraph::ScalePlotArea(double xMin, double yMin, double xMax, double yMax) {
    plot_.xAxis->setRange(xMin, xMax);
    plot_.yAxis->setRange(yMin, yMax);
    plot_.yAxis2->setRange(yMin, yMax);
}

void ChartGraph::SetAxesScale(AxisScale x, AxisScale y) {
    auto apply = [](QCPAxis* axis, AxisScale scale) {
        axis->setScaleType(scale == AxisScale::Logarithmic ? QCPAxis::stLogarithmic
                                                           : QCPAxis::stLinear);
    };
    apply(plot_.xAxis, x);
    apply(plot_.yAxis, y);
    apply(plot_.yAxis2, y);
}

void ChartGraph::SetLineStyle(LineStyle style, int width, int colourIndex) {
    lineStyle_ = style;
    lineWidth_ = width;
    lineColour_ = PaletteColour(colourIndex);
}

QPen ChartGraph::CurrentPen() const {
    QPen pen(lineColour_, lineWidth_);
    pen.setStyle(lineStyle_ == LineStyle::Dotted   ? Qt::DotLine
                 : lineStyle_ == LineStyle::Dashed ? Qt::DashLine
                                                   : Qt::SolidLine);
    return pen;
}

void ChartGraph::SetScaledFont(double nominalSize, int style) {
    int points = ScaledPointSize(nominalSize, textScale_);
    // On paper nothing is printed smaller than 8 points; tick labels would be unreadable.
    if (printing_) points = std::max(points, MinimumPrintedPoints);
    font_ = ScaledFont(points, style);
}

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
        ticker->setLogBase(tickSpacing > 1 ? tickSpacing : 10);
        ticker->setSubTickCount(minorTicks);
        // A major tick at every power of the base, however many decades the axis spans.
        const QCPRange range = axis->range();
        const double decades =
            range.lower > 0 && range.upper > range.lower
                ? std::log(range.upper / range.lower) / std::log(ticker->logBase())
                : 8;
        ticker->setTickCount(static_cast<int>(std::ceil(decades)) + 1);
        axis->setTicker(ticker);
    } else {
        QSharedPointer<QCPAxisTickerFixed> ticker(new QCPAxisTickerFixed);
        ticker->setTickStep(tickSpacing > 0 ? tickSpacing : 1);
        ticker->setScaleStrategy(QCPAxisTickerFixed::ssNone);
        axis->setTicker(ticker);
    }
    axis->setSubTicks(minorTicks > 0);
    axis->setVisible(true);
    axis->setBasePen(CurrentPen());
    axis->setTickPen(CurrentPen());
    axis->setSubTickPen(CurrentPen());
    axis->setTickLabelFont(font_);
    axis->setSelectedTickLabelFont(font_);
}

void ChartGraph::DrawYAxis(AxisSide side, double tickSpacing) {
    QCPAxis* axis = AxisOf(side);
    QSharedPointer<QCPAxisTickerFixed> ticker(new QCPAxisTickerFixed);
    ticker->setTickStep(tickSpacing > 0 ? tickSpacing : 1);
    ticker->setScaleStrategy(QCPAxisTickerFixed::ssNone);
    axis->setTicker(ticker);
    axis->setSubTicks(false);
    axis->setVisible(true);
    axis->setBasePen(CurrentPen());
    axis->setTickPen(CurrentPen());
    axis->setTickLabelFont(font_);
    axis->setSelectedTickLabelFont(font_);
}

void ChartGraph::DrawGrid(AxisSide side, GridLevel level) {
    QCPGrid* grid = AxisOf(side)->grid();
    if (level == GridLevel::Major) {
        grid->setPen(CurrentPen());
        grid->setVisible(true);
    } else {
        QPen pen = CurrentPen();
        if (printing_) {
            // Dots of a one-pixel pen come out as heavy dashes at printer resolution; a
            // thin grey line reads as the same fine grid.
            pen = QPen(QColor(150, 150, 150), 0.5, Qt::SolidLine);
        }
        grid->setSubGridPen(pen);
        grid->setSubGridVisible(true);
        grid->setVisible(true);
    }
}

void ChartGraph::LabelAxis(AxisSide side, NumberForm form) {
    QCPAxis* axis = AxisOf(side);
    if (form == NumberForm::PowersOfTen) {
        axis->setNumberFormat(QStringLiteral("eb"));
        axis->setNumberPrecision(0);
    } else {
        axis->setNumberFormat(QStringLiteral("g"));
        axis->setNumberPrecision(6);
    }
    axis->setTickLabelFont(font_);
    axis->setSelectedTickLabelFont(font_);
    axis->setTickLabels(true);
}

void ChartGraph::LabelAxisStrings(AxisSide side, const QStringList& labels, double first,
                                  double step) {
    QCPAxis* axis = AxisOf(side);
    QSharedPointer<QCPAxisTickerText> ticker(new QCPAxisTickerText);
    for (int i = 0; i < labels.size(); ++i)
        ticker->addTick(first + i * step, labels[i]);
    ticker->setSubTickCount(0);
    axis->setTicker(ticker);
    axis->setTickLabelFont(font_);
    axis->setSelectedTickLabelFont(font_);
    axis->setTickLabels(true);
}

void ChartGraph::TitleAxis(AxisSide side, const QString& title) {
    QCPAxis* axis = AxisOf(side);
    axis->setLabelFont(font_);
    axis->setSelectedLabelFont(font_);
    axis->setLabel(title);
}

void ChartGraph::TitleGraph(const QString& title) {
    if (!title_) {
        title_ = new QCPItemText(&plot_);
        title_->setObjectName(QStringLiteral("GraphTitle"));
        title_->setClipToAxisRect(false);
        title_->position->setType(QCPItemPosition::ptViewportRatio);
        title_->setPositionAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    }
    // Centred in the band above the plot area.
    title_->position->setCoords(0.5, plot_.PlotAreaFractions().top() / 2);
    title_->setFont(font_);
    title_->setSelectedFont(font_);
    title_->setText(title);
}

QString ChartGraph::TitleText() const {
    return title_ ? title_->text() : QString();
}

QCPItemText* ChartGraph::TextNorm(const QString& text, double x, double y) {
    auto* item = new QCPItemText(&plot_);
    item->setClipToAxisRect(false);
    item->position->setType(QCPItemPosition::ptViewportRatio);
    item->position->setCoords(x, y);
    item->setPositionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    item->setFont(font_);
    item->setSelectedFont(font_);
    item->setText(text);
    return item;
}

void ChartGraph::LineNorm(double x1, double y1, double x2, double y2) {
    auto* line = new QCPItemLine(&plot_);
    line->setClipToAxisRect(false);
    line->start->setType(QCPItemPosition::ptViewportRatio);
    line->end->setType(QCPItemPosition::ptViewportRatio);
    line->start->setCoords(x1, y1);
    line->end->setCoords(x2, y2);
    line->setPen(CurrentPen());
}

void ChartGraph::LinePlot(const ChartDataSet& set) {
    auto* curve = new QCPCurve(plot_.xAxis, plot_.yAxis);
    curve->setName(set.Name);
    QVector<double> x, y;
    ClipCurveToRange(set.X, set.Y, plot_.xAxis->range(),
                     plot_.xAxis->scaleType() == QCPAxis::stLogarithmic, x, y);
    curve->setData(x, y);
    curve->setPen(CurrentPen());
    curve->setScatterStyle(QCPScatterStyle::ssNone);
    dataSets_.push_back(set);
}

void ChartGraph::Bargraph(const ChartDataSet& set, double thickness, const QColor& colour) {
    auto* bars = new QCPBars(plot_.yAxis, plot_.xAxis);
    bars->setName(set.Name);
    bars->setWidthType(QCPBars::wtPlotCoords);
    bars->setWidth(thickness);
    // On a logarithmic axis a bar grows from 1, the value that stands for "nothing".
    const bool logarithmic = plot_.xAxis->scaleType() == QCPAxis::stLogarithmic;
    const double base = logarithmic ? 1.0 : 0.0;
    // A bar reaches base + its length: the length is the distance to the value, so that a
    // class of 1000 cycles ends at 1000, not 1001, and an empty class shows no bar at all.
    // Drawn only within the axis range (the same picture as the clipped one on screen): an
    // SVG drawing does not clip.
    const QCPRange range = plot_.xAxis->range();
    const double start = std::max(base, range.lower);
    bars->setBaseValue(start);
    QVector<double> keys, lengths;
    for (std::size_t i = 0; i < set.X.size() && i < set.Y.size(); ++i) {
        if (set.X[i] == base || (logarithmic && !(set.X[i] > base))) continue;
        const double end = std::min(set.X[i], range.upper);
        if (!(end > start)) continue;
        keys.append(set.Y[i]);
        lengths.append(end - start);
    }
    bars->setData(keys, lengths, true);
    bars->setPen(QPen(colour.darker(150), 1));
    bars->setBrush(colour);
    dataSets_.push_back(set);
}

void ChartGraph::ShowLegend(const QStringList& names) {
    QCPLegend* legend = plot_.legend;
    legend->clearItems();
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
    plot_.axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignRight);
}

} // namespace talvero
