#pragma once

// What the time-history window shows of one time history in one view: the curve, its
// axes and texts. Built without widgets, so the file tool can draw it too.

#include "data/Records.h"
#include "data/TimeHistory.h"
#include "evaluation/TimeHistoryCurve.h"

#include <QString>

namespace talvero {

struct TimeHistoryGraph {
    bool Fft = false;
    int DurationSeconds = 0;
    TimeHistoryCurve Curve; // in the spectrum only the first half is drawn
    double YMin = 0, YMax = 2500, YStep = 500;
    QString Title;       // "Time history" or "FFT"
    QString LeftTitle;   // "Amplitude [µm]" or "Amplitude"
    QString BottomTitle; // "Time [ms]" or "Frequency [Hz]"
    QString RecorderText;
    QString DateText;
};

TimeHistoryGraph BuildTimeHistoryGraph(const SettingTyp& setup, const TimeHistoryData& th, bool fft,
                                       FftWindow window);

// "Date/time: " with the system's short date and long time; midnight shows the date only.
QString TimeHistoryDateText(DateTime value);

} // namespace talvero
