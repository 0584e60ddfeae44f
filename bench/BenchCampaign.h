#pragma once

// A campaign of full-size measurements (32 amplitude x 32 frequency x 8 wind classes with
// the rainflow matrix), each with its own evaluation row, for the campaign benchmarks.

#include "database/DataModule.h"
#include "database/EvalTables.h"

#include <memory>

namespace talvero::bench {

inline void FillLimits(ClassLimits& limits, int n, int lowest, int step) {
    limits[0] = n;
    limits[1] = lowest;
    for (int k = 1; k <= n; ++k)
        limits[k + 2] = lowest + k * step;
    limits[2] = limits[n + 2];
}

// Each measurement differs a little, so that every lifetime is its own.
inline void MakeCampaign(TDataModule1& dm, int measurements, int recorders = 10) {
    SettingTyp setup;
    setup.SWVersion = 42;
    setup.HasWind = true;
    setup.Duration = 10;
    setup.CycleTime = 600;
    FillLimits(setup.AmpliClasses, 32, 0, 25);
    FillLimits(setup.FreqClasses, 32, 5, 5);
    FillLimits(setup.WindClasses, 8, 0, 2);
    auto counts = std::make_unique<MeasurementData>();
    counts->MeasCount = 4000;
    counts->FirstMeas = 46000;
    counts->LastMeas = 46030;
    for (int m = 0; m < measurements; ++m) {
        setup.SerialNo = static_cast<std::uint16_t>(100 + m % recorders);
        // A setup code that reads back: software version 42, the recorder's number.
        setup.SetupCode = QStringLiteral("4203010101") + QString::number(setup.SerialNo);
        for (int i = 0; i < 32; ++i)
            for (int j = 0; j < 32; ++j)
                for (int w = 0; w < 8; ++w)
                    counts->PV[i][j][w] = 1000u * (32 - i) + j + w + m;
        for (int i = 0; i < 32; ++i)
            for (int w = 0; w < 8; ++w)
                counts->RF[i][w] = 5000u * (32 - i) + w + m;
        const AddedRow added = dm.StoreMeasurement(setup, *counts);
        EvaluationInput input;
        input.Evals.EvalNo = MeasurementKey{added.SerialNo, added.MeasNo}.EvalNo();
        input.Evals.Use = 2 + (m % 2 ? 16 : 0); // the factor; every other one with rainflow
        input.Evals.Factor = 20 + m % 7;
        SaveEvaluationInput(dm.database(), input);
    }
}

} // namespace talvero::bench
