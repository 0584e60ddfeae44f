#pragma once

// The MDI child that shows one time history: amplitude over time, or after Page Down /
// Page Up its spectrum weighted by the chosen FFT window. Every change of view, window
// kind or data builds a new page.

#include "data/Records.h"
#include "data/TimeHistory.h"
#include "document/TimeHistoryGraph.h"
#include "evaluation/TimeHistoryCurve.h"
#include "graphics/GraphWindow.h"

#include <functional>

namespace talvero {

// What one view of the time history shows: the time view or the spectrum with the
// window kind. A recorder whose samples or axes differ hands its own.
using TimeHistoryViews =
    std::function<TimeHistoryGraph(const TimeHistoryData& th, bool fft, FftWindow window)>;

class TfrmChildTimeHist : public GraphWindow {
    Q_OBJECT
public:
    TfrmChildTimeHist(const SettingTyp& setup, const TimeHistoryData& th, FftWindow window,
                      int windowNumber, Interaction* ui, QWidget* parent = nullptr);
    // A time history whose views come from the given builder; Setup() is then empty.
    TfrmChildTimeHist(TimeHistoryViews views, const TimeHistoryData& th, FftWindow window,
                      int windowNumber, Interaction* ui, QWidget* parent = nullptr);
    ~TfrmChildTimeHist() override;

    bool FftView() const { return fft_; }
    FftWindow WindowKind() const { return window_; }
    const SettingTyp& Setup() const { return setup_; }
    const TimeHistoryData& TimeHistory() const { return th_; }

    // Both turn between the time view and the spectrum; first and last change nothing.
    bool ShowNextPage() override;
    bool ShowPreviousPage() override;
    bool ShowFirstPage() override { return false; }
    bool ShowLastPage() override { return false; }
    void SetFftView(bool fft);
    // A new FFT window kind; the page is built again in whichever view it shows.
    void SetWindowKind(FftWindow window);
    void RedrawTimeHistory();

protected:
    // The page in its current view.
    PageCallback ScreenPage() const override;

private:
    SettingTyp setup_;
    TimeHistoryViews views_;
    TimeHistoryData th_;
    FftWindow window_;
    bool fft_ = false;
};

} // namespace talvero
