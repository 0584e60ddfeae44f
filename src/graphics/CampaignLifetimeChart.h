#pragma once

// The campaign's lifetimes as a chart: one horizontal bar per measurement on a
// logarithmic axis of years, the critical (shortest) one in red, measurements without a
// lifetime as an empty place with their label. Drawn on a graph page, and painted into a
// rectangle of a printed page.

#include "document/CampaignRow.h"
#include "graphics/ChartGraph.h"

#include <QList>

class QPainter;
class QRectF;

namespace talvero {

// The graph callback's work.
void DrawCampaignLifetimes(ChartGraph& graph, const QList<CampaignRow>& rows);

// Paints the chart into rect (device coordinates of an active painter).
void PaintCampaignLifetimes(QPainter& painter, const QRectF& rect, const QList<CampaignRow>& rows);

} // namespace talvero
