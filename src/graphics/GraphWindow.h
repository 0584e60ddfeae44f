#pragma once

// A window that shows one graph page at a time and turns its pages with Page Down,
// Page Up, Home and End. Every change builds the page anew from what the deriving window
// draws. Put it into a QMdiSubWindow as its widget.

#include "graphics/GraphPage.h"

#include <QPointer>
#include <QWidget>

class QPrinter;

namespace talvero {

class Interaction;

class GraphWindow : public QWidget {
    Q_OBJECT
public:
    ~GraphWindow() override;

    // What the paging keys do; true when the page shown changed.
    virtual bool ShowNextPage() = 0;
    virtual bool ShowPreviousPage() = 0;
    virtual bool ShowFirstPage() = 0;
    virtual bool ShowLastPage() = 0;

    GraphPage* Page() const { return page_; }
    int WindowNumber() const { return windowNumber_; }

    // The page shown, alone on one landscape page, with the page's own axes; or, asked
    // for, with the axes as they are shown (zoomed, moved, linear). An error text when it
    // fails.
    QString PrintGraphPage(QPrinter& printer, bool asShown = false);

    // Back to the page's own axes after a zoom, a pan or a change of the count axis.
    virtual void ResetAxes();
    // Whether the page shown has a count axis that can be logarithmic or linear, and the
    // switch between the two (until the page is turned).
    virtual bool HasCountAxis() const { return false; }
    virtual void ToggleCountAxis() {}

    // The MDI area sizes a new or cascaded child by its hint: the client area a graph
    // window opens with, and the least that still shows a graph.
    QSize sizeHint() const override { return OpeningSize; }
    QSize minimumSizeHint() const override { return QSize(240, 160); }
    // The client size a graph window opens with, at least.
    static constexpr QSize OpeningSize{435, 300};

protected:
    // windowNumber comes from the main window's WindowCounter.
    GraphWindow(int windowNumber, Interaction* ui, QWidget* parent);

    // What the page on screen draws now.
    virtual PageCallback ScreenPage() const = 0;
    // What the page draws with its own axes, as printed.
    virtual PageCallback OwnPage() const { return ScreenPage(); }
    // Builds the page on the window. A deriving window calls it once its content is
    // ready, from its constructor: the page is there before the first paint, never built
    // inside one.
    void BuildGraphPage();
    // Closes the page shown and builds it anew, under the hourglass.
    void RebuildGraphPage();

    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int windowNumber_;
    Interaction* ui_;
    QPointer<GraphPage> page_;
};

} // namespace talvero
