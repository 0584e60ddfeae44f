#pragma once

// The measurement of the demonstration recorder: a spring campaign of a recorder with
// wind and temperature sensors on an ACSR conductor of 21.9 mm, built from a simple
// physical picture so that every graph of the program shows something sensible.

#include "data/Records.h"

namespace talvero::demo {

inline constexpr std::uint16_t SerialNo = 123;
inline constexpr double ConductorDiameterMm = 21.9;

// Vortex shedding frequency of the conductor in wind of speed v (m/s): f = 0.185 v / d.
double StrouhalFrequency(double windSpeed);

void BuildDemoMeasurement(SettingTyp& setup, MeasurementData& data);

} // namespace talvero::demo
