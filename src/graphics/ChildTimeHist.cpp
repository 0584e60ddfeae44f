/*
 * Shows one time history through a views builder, a function that turns the samples, the FFT flag
 * and the window kind into graph content. Paging, a new window kind or an explicit redraw each
 * store the new state and rebuild the page. ScreenPage then asks the builder again for the current
 * state.
 */
#include "graphics/ChildTimeHist.h"

#include "graphics/DrawTimeHistory.h"

namespace talvero {

TfrmChildTimeHist::TfrmChildTimeHist(const SettingTyp& setup, const TimeHistoryData& th,
                                     FftWindow window, int windowNumber, Interaction* ui,
                                     QWidget* parent)
    : TfrmChildTimeHist(
          [setup](const TimeHistoryData& samples, bool fft, FftWindow kind) {
              // The setup is captured by value, so the builder keeps its own copy for every later
              // rebuild.
              return BuildTimeHistoryGraph(setup, samples, fft, kind);
          },
          th, window, windowNumber, ui, parent) {
    // A delegating constructor cannot also initialise members, so setup_ is assigned afterwards.
    // The first page built in the delegated constructor does not need it, because the builder
    // carries its own copy.
    setup_ = setup;
}

TfrmChildTimeHist::TfrmChildTimeHist(TimeHistoryViews views, const TimeHistoryData& th,
                                     FftWindow window, int windowNumber, Interaction* ui,
                                     QWidget* parent)
    : GraphWindow(windowNumber, ui, parent), views_(std::move(views)), th_(th), window_(window) {
    BuildGraphPage();
}

TfrmChildTimeHist::~TfrmChildTimeHist() = default;

bool TfrmChildTimeHist::ShowNextPage() {
    SetFftView(!fft_);
    return true;
}

bool TfrmChildTimeHist::ShowPreviousPage() {
    SetFftView(!fft_);
    return true;
}

void TfrmChildTimeHist::SetFftView(bool fft) {
    fft_ = fft;
    RedrawTimeHistory();
}

void TfrmChildTimeHist::SetWindowKind(FftWindow window) {
    window_ = window;
    RedrawTimeHistory();
}

void TfrmChildTimeHist::RedrawTimeHistory() {
    RebuildGraphPage();
}

PageCallback TfrmChildTimeHist::ScreenPage() const {
    // Every call builds fresh content from th_, fft_ and window_; the resulting page callback owns
    // that content.
    return TimeHistoryPageCallback(views_(th_, fft_, window_));
}

} // namespace talvero
