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
    double XMax = 1000, XStep = 200;
    double YMin = 0, YMax = 2500, YStep = 500;
    bool LeftNumbers = true; // numbers on the amplitude axis
    QString Title;           // "Time history" or "FFT"
    QString LeftTitle;       // the amplitude and its unit, by view and recorder
    QString BottomTitle;     // "Time [ms]" or "Frequency [Hz]"
    QString RecorderText;
    QString DateText;
    // What names the time history in a proposed file name: recorder and date.
    QString NameStem;
    // The spectrum's highest peak, "Highest peak: 12.5 Hz, 250 µm (p-p)"; empty: none.
    QString PeakText;
};

// What differs between the recorders' time histories: the sample form, the fixed axes
// and the amplitude titles. The defaults are the first recorders' (byte samples in
// micrometres); a spectrum's amplitude axis is always scaled to its data.
struct TimeHistoryViewForm {
    SampleForm Samples = ByteSamples;
    double TimeYMax = 2500, TimeYStep = 500;
    double TimeTickPerSecond = 200; // ms between time ticks per second of duration
    double FftXMax = 200, FftXStep = 20;
    QString TimeLeftTitle = QStringLiteral("Amplitude [µm]");
    // The first recorders' spectrum height depends on the window weighting: no numbers.
    QString FftLeftTitle = QStringLiteral("Amplitude");
    bool FftLeftNumbers = false;
    // A spectrum with numbers reads as peak-to-peak amplitudes: a sine of p-p height P
    // peaks at P whatever the window weighting.
    bool FftPeakToPeak = false;
};

TimeHistoryGraph BuildTimeHistoryGraph(int serialNo, int durationSeconds, const TimeHistoryData& th,
                                       bool fft, FftWindow window, const TimeHistoryViewForm& form);
TimeHistoryGraph BuildTimeHistoryGraph(const SettingTyp& setup, const TimeHistoryData& th, bool fft,
                                       FftWindow window);

// "Date/time: " with the system's short date and long time; midnight shows the date only.
QString TimeHistoryDateText(DateTime value);

} // namespace talvero
