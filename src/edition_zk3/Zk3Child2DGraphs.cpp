/*
 * Keeps its own copies of a measurement and its setup and rebuilds the current page from them.
 * Before each build, Correct fetches the bundle inputs again by the window's evaluation key and
 * runs the subspan correction, which fills ModeFrequency and CorrectedPV. Without a correction,
 * the measured matrix is copied across unchanged.
 */
#include "edition_zk3/Zk3Child2DGraphs.h"

#include <QApplication>

namespace talvero::zk3 {

TfrmChild2DGraphs::TfrmChild2DGraphs(MeasurementKey key, const SettingTyp& setup,
                                     const MeasurementData& data, GraphSources sources,
                                     int windowNumber, Interaction* ui, QWidget* parent)
    : PagedGraphWindow(windowNumber, ui, parent), key_(key), setup_(setup), data_(data),
      sources_(std::move(sources)), pages_(BuildPageList()) {
    // The graphs and title take the key's recorder number, whatever the given setup held.
    setup_.SerialNo = key.SerialNo;
    setWindowTitle(
        QStringLiteral("Recorder No.: %1 / Meas. no.: %2").arg(key.SerialNo).arg(key.MeasNo));
    // Corrects before the first build, so the first page already shows corrected counts.
    Correct();
    SetShownKind(FirstPage());
    BuildGraphPage();
}

TfrmChild2DGraphs::~TfrmChild2DGraphs() = default;

void TfrmChild2DGraphs::Correct() {
    if (sources_.BundleInputsOf) ApplyBundleInputs(data_, sources_.BundleInputsOf(EvalKey()));
    if (sources_.Correct) {
        sources_.Correct(setup_, data_);
    } else {
        // -1 stands for no mode frequency, the same value SubspanModeFrequency gives when an input
        // is missing.
        data_.ModeFrequency = -1;
        data_.CorrectedPV = data_.PV;
    }
}

MatrixGraph TfrmChild2DGraphs::GraphContent(PageKind kind) const {
    return BuildMatrixGraph(Zk3GraphKindOfPage(kind), setup_, data_, key_);
}

void TfrmChild2DGraphs::RedrawGraph() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Correct();
    RebuildGraphPage();
    QApplication::restoreOverrideCursor();
}

void TfrmChild2DGraphs::ReplaceCounts(const PVMatrix& pv) {
    // The edited counts replace the measured ones, so the redraw corrects them anew.
    data_.PV = pv;
    RedrawGraph();
}

} // namespace talvero::zk3
