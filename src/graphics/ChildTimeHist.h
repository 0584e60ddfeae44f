#pragma once

// The MDI child that shows one time history: amplitude over time, or after Page Down /
// Page Up its spectrum weighted by the chosen FFT window. Every change of view, window
// kind or data builds a new page.

#include "data/Records.h"
#include "data/TimeHistory.h"
#include "document/TimeHistoryGraph.h"
#include "evaluation/TimeHistoryCurve.h"

#include <QWidget>
#include <functional>

class QPrinter;

namespace talvero {

class GraphPage;
class Interaction;

// What one view of the time history shows: the time view or the spectrum with the
// window kind. A recorder whose samples or axes differ hands its own.
using TimeHistoryViews =
    std::function<TimeHistoryGraph(const TimeHistoryData& th, bool fft, FftWindow window)>;

class TfrmChildTimeHist : public QWidget {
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
    GraphPage* Page() const { return page_; }

    // Both turn between the time view and the spectrum; first and last change nothing.
    void ShowNextPage() { SetFftView(!fft_); }
    void ShowPreviousPage() { SetFftView(!fft_); }
    void ShowFirstPage() {}
    void ShowLastPage() {}
    void SetFftView(bool fft);
    // A new FFT window kind; the page is built again in whichever view it shows.
    void SetWindowKind(FftWindow window);
    void RedrawTimeHistory();

    // The page in its current view on the printer; an error text, empty on success.
    QString PrintGraphPage(QPrinter& printer);

    QSize sizeHint() const override { return QSize(435, 300); }
    QSize minimumSizeHint() const override { return QSize(240, 160); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildTimeHistoryPage();

    SettingTyp setup_;
    TimeHistoryViews views_;
    TimeHistoryData th_;
    FftWindow window_;
    bool fft_ = false;
    int windowNumber_;
    Interaction* ui_;
    GraphPage* page_ = nullptr;
};

} // namespace talvero
