#pragma once

// The stress/amplitude factor K after Poffenberger and Swart: it turns the peak-to-peak
// bending amplitude at the sensor (mm) into the bending stress of the outer strands at the
// clamp (N/mm²). Used by the evaluation setup dialog and by the evaluation itself.

#include "data/EvaluationInput.h"
#include "data/Records.h"

namespace talvero {

// The value of π the factor has always been computed with.
inline constexpr double Pi = 3.1415926535897932385;

// Fills `conductor` from the EVALS row and, for UseCode 0, its strand layers, and computes
// Factor. UseCode 2 takes Factor from the row and reads nothing else; UseCode 3 or higher
// sets Factor to -1 and reads nothing else (that is not a failure: no factor is wanted).
// When the factor cannot be computed, Factor is -1 and the status says why in words; the
// other fields keep what was read. Nothing is ever written back to the tables.
EvaluationStatus LoadConductorData(const EvaluationInput& input, ConductorData& conductor);

// Computes Factor from Dout, E, Area, EI, Stress and Dist. Inputs that leave the formula
// undefined (or give a factor that is not a positive finite number) make Factor -1 and
// the status not computable.
EvaluationStatus PoffenbergerSwartFactor(ConductorData& conductor);

// The material row with this ID, or nullptr when the list has none.
const MaterialRow* FindMaterial(const QList<MaterialRow>& materials, int id);

} // namespace talvero
