#pragma once

#include "graphics/ChartGraph.h"
#include "graphics/GraphPage.h"
#include "document/TimeHistoryGraph.h"

namespace talvero {

// Builds the time view or the spectrum of a time history on its page's graph.
void DrawTimeHistory(ChartGraph& graph, const TimeHistoryGraph& content);

PageCallback TimeHistoryPageCallback(TimeHistoryGraph content);

} // namespace talvero
