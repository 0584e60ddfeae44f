#pragma once

// Lifetime and damage of the conductor from one measurement's matrices: class stresses,
// allowed cycles of the S-N curve, yearly extrapolation, damage by Miner's rule and the
// expected lifetime in years, as a result record of its own.

#include "data/EvaluationInput.h"
#include "data/Records.h"
#include "evaluation/EvaluationResult.h"

namespace talvero {

// A lifetime that has no bound (no damage at all, or damage too small to give a finite
// number of years) is stored as this finite value, so that every graph, report and file
// sees an ordinary number; it is far above the 100 years a report prints as "> 100 years".
inline constexpr double UnboundedLifetime = 1e99;
bool IsUnboundedLifetime(double years);

// Power function for every power of the evaluation: a tiny base gives 0, a tiny exponent
// 1; a negative base only with a whole exponent (else 0).
double PowerOf(double base, double exponent);

// Evaluates the recorded counts with the setup, the EVALS/LAYERS/MATERIAL values of
// `input` and the plausibility filter switch, and changes none of them. The order:
// conductor factor, allowed cycles, year factor (the filter zeroes impossible cells of the
// result's copy of the counts), peak-valley damage and, from SWVersion 40 on, rainflow
// damage. The result's setup has Upper of the last amplitude class := Top.
//
// UseCode 3 ("None"): Factor := -1 and only the year figures are computed.
//
// Never fails and never gives NaN or an infinity. When the chosen evaluation cannot be
// carried out (no usable factor, an S-N curve without allowed cycles, no measured
// duration), the status is not computable with the reason in plain words, Factor is -1 so
// that nothing that needs the factor is offered, the stress, allowed-cycle, damage and
// lifetime results are 0, and the year figures are those that could be computed.
EvaluationResult Evaluate(const SettingTyp& setup, const MeasurementData& counts,
                          const EvaluationInput& input, bool discardImplausible);

// The steps of Evaluate; each works on the result it is given (its Setup and Counts are
// the evaluation's own copies). Only ComputeAllowedCycles changes the setup (the Top
// completion of the amplitude classes).
EvaluationStatus ComputeAllowedCycles(SettingTyp& setup, EvaluationResult& data);
EvaluationStatus ComputeYearFactor(const SettingTyp& setup, EvaluationResult& data);
void ExtrapolatePV(const SettingTyp& setup, EvaluationResult& data);
void AccumulateDamagePV(const SettingTyp& setup, EvaluationResult& data);
void ExtrapolateRF(const SettingTyp& setup, EvaluationResult& data);
void AccumulateDamageRF(const SettingTyp& setup, EvaluationResult& data);

// Whether the setup counts by wind class; without, only wind index 1 is used.
bool UsesWindClasses(const SettingTyp& setup);

// Why an evaluation set to "None" (no stress/amplitude factor) gives no lifetime; it still
// gives the counts per year.
QString NoFactorReason();
// Where the user chooses a factor, for a window or report whose evaluation is "None".
QString NoFactorHint();

} // namespace talvero
