#include "graphics/WindowEvaluation.h"

#if __has_include("evaluation/Lifetime.h")
#include "evaluation/Lifetime.h"
#define TALVERO_LIFETIME_READY 1
#endif

namespace talvero {

EvaluationStatus EvaluateWindowCopy(SettingTyp& setup, MeasurementData& data,
                                    const EvaluationInput& input) {
#ifdef TALVERO_LIFETIME_READY
    return RunEvaluation(setup, data, input);
#else
    // Until the lifetime calculation is in: the factor as the row gives it, nothing else.
    static_cast<void>(setup);
    data.UseRainflow = input.Evals.UseRainflow();
    if (input.Evals.UseCode() > 2)
        data.Conductor.Factor = -1;
    else if (input.Evals.UseCode() == 2)
        data.Conductor.Factor = input.Evals.Factor;
    return {};
#endif
}

} // namespace talvero
