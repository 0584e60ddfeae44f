#pragma once

// What the simulated recorders have recorded, from a simple physical picture so that a
// read evaluates to something an engineer would believe: aeolian vibration of a 21.9 mm
// conductor in a Weibull wind climate for the QM560, subspan oscillation of a bundle in
// strong wind for the QM560-ZK3, and time histories of the same kinds. Every class of
// the setup holds at least one cycle, so that every cell of a read shows what it carries.

#include "data/Records.h"
#include "data/TimeHistory.h"
#include "edition_zk3/Zk3Records.h"

#include <array>

namespace talvero {

using SampleRecord = std::array<std::uint8_t, TimeHistorySamples>;

// Measurements of a recorder that measures every cycleTime seconds from first to last.
std::uint32_t MeasurementsBetween(DateTime first, DateTime last, int cycleTime);

// Counts by wind and temperature class (each measurement falls into one of each) and the
// peak-valley and rainflow matrices of data.MeasCount measurements of setup.Duration
// seconds. Without a wind sensor every count goes to wind class 1; with a wind sensor but
// no wind class there is no cell to count in.
void FillAeolianCounts(const SettingTyp& setup, MeasurementData& data);

// 2048 byte samples over `seconds`: a vibration of some 10 to 60 Hz (by slot) beating
// with a neighbour frequency, its peak-to-peak height `peak` counts around the middle.
void FillAeolianTimeHistory(SampleRecord& samples, int slot, std::uint8_t peak, int seconds);

// The subspan recorder's peak-valley matrix over `measurements` measurements of
// setup.Duration seconds: the first two subspan modes, most cycles small.
void FillSubspanCounts(const zk3::SettingTyp& setup, std::uint32_t measurements, zk3::PVMatrix& pv);

// 512 unsigned 16-bit samples (low byte first) over `seconds` in the first 1024 bytes: a
// subspan oscillation of about 1 to 3 Hz (by slot), `peak` counts peak to peak.
void FillSubspanTimeHistory(SampleRecord& samples, int slot, std::uint8_t peak, int seconds);

} // namespace talvero
