/*
 * Draws a TerminalText page as a fixed-size grid of cells, turns key presses into bytes sent out
 * through typed, and lets the user mark and copy text. A marking is held as cell numbers, row
 * times Columns plus column, in anchor_ and end_, with pressed_ as the cell where the drag began.
 * put feeds the page and moves these numbers up by the rows that scrolled. A timer makes the
 * cursor blink while the widget is shown.
 */
#include "link/TerminalView.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStringList>

namespace talvero {

namespace {
constexpr int Margin = 4;
const QColor Ground(0, 0, 0);
const QColor Ink(255, 255, 0);

QFont TerminalFont() {
    // "Courier New" resolves to Liberation Mono where the Windows face is missing.
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(11);
    font.setBold(true);
    return font;
}
} // namespace

TerminalView::TerminalView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TerminalView"));
    setFont(TerminalFont());
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::IBeamCursor);
    const QFontMetrics metrics(font());
    // With a fixed-pitch font every glyph advances by the width of 'M', so one cell width and
    // height fix the whole widget's size.
    cellWidth_ = metrics.horizontalAdvance(QLatin1Char('M'));
    cellHeight_ = metrics.height();
    ascent_ = metrics.ascent();
    setFixedSize(TerminalText::Columns * cellWidth_ + 2 * Margin,
                 TerminalText::Rows * cellHeight_ + 2 * Margin);
    blink_.setInterval(BlinkMs);
    connect(&blink_, &QTimer::timeout, this, [this] {
        cursorOn_ = !cursorOn_;
        // Only the cursor's cell is repainted on each blink, with the column clamped because the
        // cursor can sit at column 50.
        update(
            cellRect(page_.cursorRow(), std::min(page_.cursorColumn(), TerminalText::Columns - 1)));
    });
}

void TerminalView::put(const QByteArray& bytes) {
    const int scrolled = page_.put(bytes);
    if (scrolled > 0 && anchor_ >= 0) {
        // The marked text moves up with its rows, and is forgotten once it is gone.
        const int shift = scrolled * TerminalText::Columns;
        anchor_ -= shift;
        end_ -= shift;
        if (std::max(anchor_, end_) < 0) {
            anchor_ = end_ = -1;
        } else {
            anchor_ = std::max(anchor_, 0);
            end_ = std::max(end_, 0);
        }
    }
    if (scrolled > 0 && pressed_ >= 0)
        pressed_ = std::max(0, pressed_ - scrolled * TerminalText::Columns);
    // Output makes the cursor visible at once, so it does not stay hidden in the middle of a blink
    // while data arrives.
    cursorOn_ = true;
    update();
}

QByteArray TerminalView::keyBytes(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QByteArrayLiteral("\r");
    case Qt::Key_Backspace:
        return QByteArrayLiteral("\b");
    case Qt::Key_Tab:
        return QByteArrayLiteral("\t");
    case Qt::Key_Escape:
        return QByteArrayLiteral("\x1b");
    default:
        break;
    }
    const QString text = event.text();
    QByteArray bytes;
    for (const QChar c : text) {
        // Only Latin-1 characters become bytes; text with any character above 0xff sends nothing
        // and goes to QWidget's own handler instead.
        if (c.unicode() > 0xff) return {};
        bytes.append(static_cast<char>(c.unicode()));
    }
    return bytes;
}

void TerminalView::keyPressEvent(QKeyEvent* event) {
    // Ctrl+C is a byte for the recorder; Ctrl+Insert copies.
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ControlModifier) {
        copySelection();
        return;
    }
    const QByteArray bytes = keyBytes(*event);
    if (bytes.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    Q_EMIT typed(bytes);
}

int TerminalView::cellAt(const QPoint& pos) const {
    // Points in the margin or outside the grid are clamped to the nearest edge cell, so a drag
    // past the border still marks up to the edge.
    const int row = std::clamp((pos.y() - Margin) / cellHeight_, 0, TerminalText::Rows - 1);
    const int column = std::clamp((pos.x() - Margin) / cellWidth_, 0, TerminalText::Columns - 1);
    return row * TerminalText::Columns + column;
}

QRect TerminalView::cellRect(int row, int column) const {
    return {Margin + column * cellWidth_, Margin + row * cellHeight_, cellWidth_, cellHeight_};
}

bool TerminalView::selected(int cell) const {
    if (anchor_ < 0) return false;
    // The range includes both ends and does not depend on the drag direction.
    return cell >= std::min(anchor_, end_) && cell <= std::max(anchor_, end_);
}

void TerminalView::mousePressEvent(QMouseEvent* event) {
    setFocus();
    if (event->button() != Qt::LeftButton) return;
    // A click clears the marking; dragging marks from where the button went down.
    pressed_ = cellAt(event->position().toPoint());
    anchor_ = end_ = -1;
    update();
}

void TerminalView::mouseMoveEvent(QMouseEvent* event) {
    // pressed_ is -1 after a release, or when no left press started here, so a move without a drag
    // marks nothing.
    if (!(event->buttons() & Qt::LeftButton) || pressed_ < 0) return;
    anchor_ = pressed_;
    end_ = cellAt(event->position().toPoint());
    update();
}

void TerminalView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = -1;
}

QString TerminalView::selectedText() const {
    if (anchor_ < 0) return {};
    const int first = std::min(anchor_, end_);
    const int last = std::max(anchor_, end_);
    QStringList lines;
    // Example with 50 columns: cells 48 to 53 give row 0, columns 48 to 49, and row 1, columns 0
    // to 3, each trimmed of trailing blanks.
    for (int r = first / TerminalText::Columns; r <= last / TerminalText::Columns; ++r) {
        const int from = r == first / TerminalText::Columns ? first % TerminalText::Columns : 0;
        const int to = r == last / TerminalText::Columns ? last % TerminalText::Columns
                                                         : TerminalText::Columns - 1;
        QString line = page_.row(r).mid(from, to - from + 1);
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

void TerminalView::copySelection() const {
    const QString text = selectedText();
    // An empty marking leaves the clipboard as it was.
    if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

void TerminalView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copy = menu.addAction(QStringLiteral("&Copy"), this, &TerminalView::copySelection);
    copy->setEnabled(!selectedText().isEmpty());
    menu.exec(event->globalPos());
}

void TerminalView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(rect(), Ground);
    painter.setFont(font());
    for (int r = 0; r < TerminalText::Rows; ++r) {
        const QRect line = cellRect(r, 0).united(cellRect(r, TerminalText::Columns - 1));
        // Rows outside the area to repaint are skipped, which keeps the cursor's one-cell blink
        // updates cheap.
        if (!line.intersects(event->rect())) continue;
        const QString text = page_.row(r);
        for (int c = 0; c < TerminalText::Columns; ++c) {
            const QRect cell = cellRect(r, c);
            const bool marked = selected(r * TerminalText::Columns + c);
            if (marked) painter.fillRect(cell, Ink);
            // Blank cells only get their background, which is the highlight when they are marked.
            if (text[c] == QLatin1Char(' ')) continue;
            painter.setPen(marked ? Ground : Ink);
            painter.drawText(cell.left(), cell.top() + ascent_, QString(text[c]));
        }
    }
    // The cursor is an underline bar at least 2 px tall, drawn only while the widget has focus and
    // the blink is in its on phase.
    if (cursorOn_ && hasFocus()) {
        const int column = std::min(page_.cursorColumn(), TerminalText::Columns - 1);
        const QRect cell = cellRect(page_.cursorRow(), column);
        const int bar = std::max(2, cellHeight_ / 6);
        painter.fillRect(cell.left(), cell.bottom() - bar + 1, cell.width(), bar, Ink);
    }
}

void TerminalView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    cursorOn_ = true;
    // Showing restarts the blink with the cursor visible; hideEvent stops the timer so a hidden
    // view is not repainted.
    blink_.start();
}

void TerminalView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    blink_.stop();
}

} // namespace talvero
