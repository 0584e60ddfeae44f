/*
 * Fills the shared time-history view form with the subspan recorder's sample layout, axes and
 * titles. The recorder's graph builder then passes the setup's serial number and time-history
 * duration, together with that form, to the shared builder. TimeHistoryViews builds a fresh form
 * on each call.
 */
#include "edition_zk3/Zk3TimeHistGraph.h"

namespace talvero::zk3 {

TimeHistoryViewForm TimeHistoryViews() {
    TimeHistoryViewForm form;
    form.Samples = Samples16;
    form.TimeYMax = 1000;
    form.TimeYStep = 500;
    form.TimeTickPerSecond = 100;
    form.FftXMax = 5;
    form.FftXStep = 1;
    form.TimeLeftTitle = QStringLiteral("Amplitude [mm]");
    form.FftLeftTitle = QStringLiteral("Amplitude (p-p) [mm]");
    form.FftLeftNumbers = true;
    form.FftPeakToPeak = true;
    return form;
}

TimeHistoryGraph BuildTimeHistoryGraph(const SettingTyp& setup, const TimeHistoryData& th, bool fft,
                                       FftWindow window) {
    return talvero::BuildTimeHistoryGraph(setup.SerialNo, setup.HistDuration, th, fft, window,
                                          TimeHistoryViews());
}

} // namespace talvero::zk3
