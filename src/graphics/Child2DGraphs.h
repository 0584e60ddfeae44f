#pragma once

// The matrix graphs window: a view of one measurement document as a series of graph
// pages, one at a time, paging through the graph kinds the document offers. Put it into
// a QMdiSubWindow as its widget.

#include "document/MeasurementDocument.h"
#include "graphics/PagedGraphWindow.h"

namespace talvero {

class TfrmChild2DGraphs : public PagedGraphWindow {
    Q_OBJECT
public:
    // windowNumber comes from the main window's WindowCounter. Shows the first page of
    // the document's page list.
    TfrmChild2DGraphs(const MeasurementDocument& document, int windowNumber,
                      Interaction* ui = nullptr, QWidget* parent = nullptr);
    ~TfrmChild2DGraphs() override;

    const MeasurementDocument& Document() const { return document_; }
    // After the evaluation setup dialog, whatever its result: evaluate with the row as it
    // is now and show the first page.
    void Reevaluate(const EvaluationInput& input);
    // The matrix editor hands back the edited counts: evaluated again, the page of the
    // same kind shown when it is still offered.
    void ReplaceCounts(const MeasurementData& recorded);
    const EvaluationStatus& Status() const { return document_.Status(); }

    const PageList& Pages() const override { return document_.Pages(); }
    // What the page of a kind shows: the window's pages are this program's graph kinds.
    MatrixGraph GraphContent(PageKind kind) const override {
        return document_.GraphContent(GraphKindOfPage(kind));
    }

    // --- the measurement
    MeasurementKey Key() const { return document_.KeyOrSetup(); }
    qint64 EvalNo() const { return Key().EvalNo(); }

private:
    MeasurementDocument document_;
};

} // namespace talvero
