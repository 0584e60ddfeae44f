#pragma once

// The subspan recorder keeps its class limits, amplitude filter and time-history trigger
// as whole-number codes. These are the conversions between the codes and the setup's
// millimetres and hertz. Every rounding goes to the nearest whole number with an exact
// half going to the even neighbour; "to one decimal" is ten times the value rounded so,
// divided by ten.

#include <optional>

namespace talvero::zk3 {

inline constexpr int MaxAmplitudeCode = 1024;
inline constexpr int MinFrequencyCode = 5;
inline constexpr int MaxFrequencyCode = 2500;
inline constexpr int MaxFilterCode = 99;
// Frequencies below this are sent as this.
inline constexpr double LowestFrequency = 0.2;

// mm x 320 / 768, limited to 0..1024.
int AmplitudeCode(double mm);
// code x 768 / 320, to one decimal.
double AmplitudeFromCode(double code);

// 250 / Hz (Hz at least 0.2), limited to 5..2500.
int FrequencyCode(double hz);
// 250 / code, to one decimal; nothing for a code of 0 or less, which names no
// frequency.
std::optional<double> FrequencyFromCode(double code);

// Amplitude filter and time-history trigger: mm x 320 / 768; 100 or more goes as 99.
int FilterCode(double mm);
// code x 768 / 320, to a whole number.
double FilterFromCode(double code);

} // namespace talvero::zk3
