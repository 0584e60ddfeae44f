/*
 * Holds its own copy of the measurement document and shows it through the paged graph window. Both
 * update paths change the document first, pick the page kind to show, then redraw the page.
 */
#include "graphics/Child2DGraphs.h"

namespace talvero {

TfrmChild2DGraphs::TfrmChild2DGraphs(const MeasurementDocument& document, int windowNumber,
                                     Interaction* ui, QWidget* parent)
    : PagedGraphWindow(windowNumber, ui, parent), document_(document) {
    setWindowTitle(
        QStringLiteral("Recorder No.: %1 / Meas. no.: %2").arg(Key().SerialNo).arg(Key().MeasNo));
    SetShownKind(FirstPage());
    BuildGraphPage();
}

TfrmChild2DGraphs::~TfrmChild2DGraphs() = default;

void TfrmChild2DGraphs::Reevaluate(const EvaluationInput& input) {
    document_.Reevaluate(input);
    SetShownKind(FirstPage());
    RedrawGraph();
}

void TfrmChild2DGraphs::ReplaceCounts(const MeasurementData& recorded) {
    const PageKind kind = ShownKind();
    document_.ReplaceCounts(recorded);
    // The kind is read before the counts are replaced because new counts can change the list of
    // offered kinds; a kind no longer in PageKinds() falls back to the first page.
    SetShownKind(PageKinds().contains(kind) ? kind : FirstPage());
    RedrawGraph();
}

} // namespace talvero
