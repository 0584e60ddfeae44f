#pragma once

// The subspan recorder's matrix graphs window: one measurement as three graph pages
// (amplitude classes, frequency classes, maximum amplitude), measured or corrected for
// the sensor's place in the subspan. The window keeps its own measurement key: each
// redraw takes the bundle data of that measurement, never of whichever evaluation row
// another window or dialog used last. Put it into a QMdiSubWindow as its widget.

#include "data/MeasurementKey.h"
#include "edition_zk3/Zk3MatrixGraphData.h"
#include "edition_zk3/Zk3Records.h"
#include "graphics/PagedGraphWindow.h"

#include <cstdint>
#include <functional>

namespace talvero::zk3 {

// Where the window gets what it does not own: the bundle data of a measurement's
// evaluation row (by EVALNO), and the subspan correction that fills ModeFrequency and
// CorrectedPV from them. Without a correction the measured matrix is shown.
struct GraphSources {
    std::function<BundleInputs(std::int64_t evalKey)> BundleInputsOf;
    std::function<void(const SettingTyp& setup, MeasurementData& data)> Correct;
};

class TfrmChild2DGraphs : public PagedGraphWindow {
    Q_OBJECT
public:
    // The measurement stored under the key; the setup takes the key's recorder number.
    // Reads the bundle data, corrects and shows the first page at once.
    TfrmChild2DGraphs(MeasurementKey key, const SettingTyp& setup, const MeasurementData& data,
                      GraphSources sources, int windowNumber, Interaction* ui = nullptr,
                      QWidget* parent = nullptr);
    ~TfrmChild2DGraphs() override;

    MeasurementKey Key() const { return key_; }
    // EVALNO of the measurement's evaluation row.
    std::int64_t EvalKey() const { return key_.EvalNo(); }
    const SettingTyp& Setup() const { return setup_; }
    // The counts with the bundle data, mode frequency and corrected matrix of the last
    // redraw: what the report prints.
    const MeasurementData& Data() const { return data_; }

    const PageList& Pages() const override { return pages_; }
    // What the page of a kind shows: the window's pages are this edition's graph kinds.
    MatrixGraph GraphContent(PageKind kind) const override;

    // Reads the bundle data of this window's measurement again, corrects and builds the
    // page of the current kind anew.
    void RedrawGraph() override;
    // The matrix editor's counts: corrected and shown in the same kind.
    void ReplaceCounts(const PVMatrix& pv);

private:
    void Correct();

    MeasurementKey key_;
    SettingTyp setup_;
    MeasurementData data_;
    GraphSources sources_;
    PageList pages_;
};

} // namespace talvero::zk3
