#pragma once

#include "document/MatrixGraphData.h"
#include "graphics/ChartGraph.h"
#include "graphics/GraphPage.h"

namespace talvero {

// Builds one matrix graph on its page's graph: the drawing callback of the matrix
// graphs window, also used by the file tool.
void DrawMatrixGraph(ChartGraph& graph, const MatrixGraph& content);

// The page callback of a page that shows the given content.
PageCallback MatrixPageCallback(MatrixGraph content);

} // namespace talvero
