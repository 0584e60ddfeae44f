#pragma once

#include "data/Records.h"
#include "evaluation/EvaluationInput.h"

namespace talvero {

// Evaluates a graph window's own copies of the records with the window's EVALS row.
EvaluationStatus EvaluateWindowCopy(SettingTyp& setup, MeasurementData& data,
                                    const EvaluationInput& input);

} // namespace talvero
