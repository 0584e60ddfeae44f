#pragma once

// The terminal area: the page of TerminalText drawn in a fixed-pitch font, yellow on a
// dark ground, with a blinking cursor. Keys typed into it are handed out as the bytes
// they stand for; what becomes of them is the owner's business. Text marked with the
// mouse stays marked until the next click and can be copied from the context menu.

#include "link/TerminalText.h"

#include <QTimer>
#include <QWidget>

namespace talvero {

class TerminalView : public QWidget {
    Q_OBJECT
public:
    static constexpr int BlinkMs = 550;

    explicit TerminalView(QWidget* parent = nullptr);

    void put(const QByteArray& bytes);
    const TerminalText& page() const { return page_; }
    // The marked text, rows joined by "\n"; empty when nothing is marked.
    QString selectedText() const;
    void copySelection() const;

    // The bytes a key stands for; empty for keys that send nothing (Shift, arrows) and
    // for characters outside Latin-1, which no byte stands for.
    static QByteArray keyBytes(const QKeyEvent& event);

Q_SIGNALS:
    void typed(const QByteArray& bytes);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Tab is a key for the recorder, not a move to the next control.
    bool focusNextPrevChild(bool) override { return false; }

private:
    int cellAt(const QPoint& pos) const;
    QRect cellRect(int row, int column) const;
    bool selected(int cell) const;

    TerminalText page_;
    QTimer blink_;
    bool cursorOn_ = true;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    int ascent_ = 0;
    // Marked cells, row * Columns + column, both ends included; -1 when none.
    int anchor_ = -1;
    int end_ = -1;
    int pressed_ = -1; // cell under the pressed left button
};

} // namespace talvero
