/*
 * Draws its text rotated upwards; the size hint swaps the text's width and height, adding small
 * margins.
 */
#include "ui/VerticalLabel.h"

#include <QPainter>

namespace talvero {

VerticalLabel::VerticalLabel(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

QSize VerticalLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.height() + 4, metrics.horizontalAdvance(text_) + 8};
}

void VerticalLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // Moving the origin to the bottom before turning by -90° lays the text's rectangle along the
    // widget's height.
    painter.translate(0, height());
    painter.rotate(-90);
    painter.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text_);
}

} // namespace talvero
