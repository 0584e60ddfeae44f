#pragma once

// The readout of a graph page: hovering a bar or a point shows its class with limits and
// unit (or its position) and its value in a tool tip. Values beyond the end of the value
// axis are marked at the edge, so that nothing is cut off silently.

#include "document/GraphTable.h"

#include <QObject>
#include <QPointF>

class QMouseEvent;

namespace talvero {

class ChartGraph;
class ChartPlot;
class GraphPage;

class GraphReadout : public QObject {
    Q_OBJECT
public:
    // Reads out the page's plot; a child of the page.
    GraphReadout(GraphPage& page, GraphTable table);

    const GraphTable& Table() const { return table_; }
    // The row under a position in the plot's pixels; none where no bar or point is.
    const GraphTableRow* RowAt(const QPointF& plotPixel) const;
    // Its readout; empty where no bar or point is.
    QString TextAt(const QPointF& plotPixel) const;
    // Where a row is drawn in the plot's pixels: the bar's end or the point, held inside
    // the axis rectangle when its value lies beyond an axis end.
    QPointF PixelOf(const GraphTableRow& row) const;

    // The readout of a page; none for a page that has no table (or is not built yet).
    static GraphReadout* Of(const GraphPage& page);

private:
    void MouseMoved(QMouseEvent* event);

    ChartPlot& plot_;
    GraphTable table_;
    bool showing_ = false;
};

// A screen page gets the readout of the table.
void AttachReadout(GraphPage& page, GraphTable table);

// Marks each class whose value lies beyond the end of the value axis with an arrow at
// that end.
void MarkValuesBeyondAxisEnd(ChartGraph& graph, const GraphTable& table);

} // namespace talvero
