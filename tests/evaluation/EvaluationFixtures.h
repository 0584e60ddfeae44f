#pragma once

// Small measurements built in code for the evaluation tests.

#include "data/EvaluationInput.h"
#include "data/Records.h"
#include "evaluation/EvaluationResult.h"

#include <initializer_list>
#include <memory>

namespace talvero::test {

// Limits "lowest, upper 1, …, upper n" with Top = upper n, as a complete record has them.
inline ClassLimits Limits(std::initializer_list<int> values) {
    ClassLimits limits;
    const int n = static_cast<int>(values.size()) - 1;
    limits[0] = n;
    int k = 1;
    for (int v : values) {
        if (k == 1)
            limits[1] = v;
        else
            limits[k + 1] = v;
        ++k;
    }
    limits[2] = limits[n + 2];
    return limits;
}

// A QM560 without wind: amplitude classes 0-50-100-150-200 µm, frequency 5-10-20-40 Hz,
// continuous measuring over one day.
inline SettingTyp OneDaySetup() {
    SettingTyp s;
    s.SWVersion = 42;
    s.AmpliClasses = Limits({0, 50, 100, 150, 200});
    s.FreqClasses = Limits({5, 10, 20, 40});
    s.WindClasses = Limits({0, 5, 10});
    s.CycleTime = 0;
    s.Duration = 10;
    return s;
}

inline std::unique_ptr<MeasurementData> OneDayData() {
    auto d = std::make_unique<MeasurementData>();
    d->FirstMeas = 46000.0;
    d->LastMeas = 46001.0;
    return d;
}

// The same day as the working record of the evaluation's steps, with the filter on.
inline std::unique_ptr<EvaluationResult> OneDayResult() {
    auto d = std::make_unique<EvaluationResult>();
    d->Counts.FirstMeas = 46000.0;
    d->Counts.LastMeas = 46001.0;
    d->DiscardImplausible = true;
    return d;
}

inline EvaluationInput FactorInput(double factor, bool rainflow = false) {
    EvaluationInput in;
    in.Evals.Use = 2 + (rainflow ? 16 : 0);
    in.Evals.Factor = factor;
    return in;
}

// Two layers of 7 strands of 3 mm, E = 70000 N/mm².
inline EvaluationInput TwoLayerInput() {
    EvaluationInput in;
    in.Evals.Use = 0;
    in.Evals.Mat = 1;
    in.Evals.Dout = 3;
    in.Materials = {{1, QStringLiteral("Aluminium"), 70000}, {2, QStringLiteral("Steel"), 200000}};
    in.Layers = {{7, 3, 1}, {7, 3, 1}};
    return in;
}

} // namespace talvero::test
