#pragma once

// The subspan correction: a sensor at distance d from the spacer clamp of a subspan of
// length L sees only sin(pi d / L k) of the loop amplitude of mode k, so every measured
// amplitude is scaled up to the loop amplitude before it is classed again.

#include "edition_zk3/Zk3Records.h"

namespace talvero::zk3 {

// The first mode frequency sqrt(force / weight) / (2 L) of the subspan in Hz, or -1 when
// any of the four bundle inputs is not above 0.001.
double SubspanModeFrequency(const MeasurementData& data);

// Fills ModeFrequency and CorrectedPV from PV and the bundle inputs. Without a mode
// frequency CorrectedPV is PV; otherwise counts move between amplitude classes only, so
// every frequency class keeps its total (a total beyond 32 bits stays at the largest
// count instead of wrapping).
void CorrectSubspanMatrix(const SettingTyp& setup, MeasurementData& data);

} // namespace talvero::zk3
