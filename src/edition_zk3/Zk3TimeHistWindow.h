#pragma once

// The subspan recorder's time-history window: the shared time-history window with the
// 16-bit samples in millimetres and this recorder's axes. The main window pages, redraws
// and prints it as any time-history window.

#include "edition_zk3/Zk3Records.h"
#include "graphics/ChildTimeHist.h"

namespace talvero::zk3 {

class Zk3TimeHistWindow : public talvero::TfrmChildTimeHist {
    Q_OBJECT
public:
    Zk3TimeHistWindow(const SettingTyp& setup, const TimeHistoryData& th, FftWindow window,
                      int windowNumber, Interaction* ui, QWidget* parent = nullptr);
    ~Zk3TimeHistWindow() override;

    const SettingTyp& Setup() const { return setup_; }

private:
    SettingTyp setup_;
};

} // namespace talvero::zk3
