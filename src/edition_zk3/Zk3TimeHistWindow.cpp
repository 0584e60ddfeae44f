/*
 * Specialises the shared time-history window with a graph builder for this recorder. The lambda
 * captures its own copy of the setup, so later redraws and spectrum switches do not rely on the
 * caller's record staying alive.
 */
#include "edition_zk3/Zk3TimeHistWindow.h"

#include "edition_zk3/Zk3TimeHistGraph.h"

namespace talvero::zk3 {

Zk3TimeHistWindow::Zk3TimeHistWindow(const SettingTyp& setup, const TimeHistoryData& th,
                                     FftWindow window, int windowNumber, Interaction* ui,
                                     QWidget* parent)
    : talvero::TfrmChildTimeHist(
          [setup](const TimeHistoryData& samples, bool fft, FftWindow kind) {
              return BuildTimeHistoryGraph(setup, samples, fft, kind);
          },
          th, window, windowNumber, ui, parent),
      setup_(setup) {}

Zk3TimeHistWindow::~Zk3TimeHistWindow() = default;

} // namespace talvero::zk3
