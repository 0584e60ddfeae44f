#pragma once

// The subspan recorder's time history: 512 unsigned 16-bit samples (low byte first) in
// the first 1024 bytes of the sample record, 2.4 mm each, and the axes and titles of its
// time view and spectrum.

#include "document/TimeHistoryGraph.h"
#include "edition_zk3/Zk3Records.h"

namespace talvero::zk3 {

inline constexpr double MillimetresPerCount = 2.4;
inline constexpr SampleForm Samples16{512, 2, MillimetresPerCount};

// The view constants: time view 0..1000 mm with ticks every T × 100 ms, spectrum over
// 0..5 Hz with numbered peak-to-peak amplitudes.
TimeHistoryViewForm TimeHistoryViews();

TimeHistoryGraph BuildTimeHistoryGraph(const SettingTyp& setup, const TimeHistoryData& th, bool fft,
                                       FftWindow window);

} // namespace talvero::zk3
