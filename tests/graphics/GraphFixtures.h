#pragma once

// Plausible measurements built in code: class limits like a recorder's, a peak-valley
// matrix that falls off with amplitude, wind and temperature counts.

#include "data/EvaluationInput.h"
#include "data/MeasurementKey.h"
#include "data/Records.h"

#include <cmath>

namespace talvero::test {

inline ClassLimits EvenLimits(int n, int lowest, int step) {
    ClassLimits limits;
    limits[0] = n;
    limits[1] = lowest;
    for (int k = 1; k <= n; ++k)
        limits[k + 2] = lowest + k * step;
    limits[2] = limits[n + 2];
    return limits;
}

struct SetupShape {
    int amplitudeClasses = 16;
    int frequencyClasses = 16;
    int windClasses = 0; // 0: no wind sensor
    bool temperature = false;
};

inline SettingTyp MakeSetup(const SetupShape& shape) {
    SettingTyp setup;
    setup.SerialNo = 1234;
    setup.SWVersion = 45;
    setup.AmpliClasses = EvenLimits(shape.amplitudeClasses, 0, 2000 / shape.amplitudeClasses);
    setup.FreqClasses = EvenLimits(shape.frequencyClasses, 0, 160 / shape.frequencyClasses);
    setup.HasWind = shape.windClasses > 0;
    setup.WindClasses = EvenLimits(shape.windClasses, 0, 2);
    setup.HasTempr = shape.temperature;
    setup.TemprClasses = EvenLimits(shape.temperature ? 12 : 0, -20, 5);
    setup.Duration = 10;
    setup.CycleTime = 600;
    return setup;
}

// The same setup as a data file holds it: the identity in the setup code.
inline SettingTyp MakeFileSetup(const SetupShape& shape, std::uint16_t serialNo) {
    SettingTyp setup = MakeSetup(shape);
    setup.SetupCode = QStringLiteral("4503%1%2%3")
                          .arg(shape.windClasses > 0 ? "01" : "00")
                          .arg(shape.temperature ? "01" : "00")
                          .arg(QStringLiteral("00") + QString::number(serialNo));
    ApplySetupCode(setup);
    if (shape.windClasses == 0) setup.WindClasses = EvenLimits(1, 0, 40); // the file's one slot
    return setup;
}

// Counts that fall off by a decade every few amplitude classes, spread over the
// frequencies around 20 Hz, in every wind class the setup has.
inline MeasurementData MakeMeasurement(const SettingTyp& setup) {
    MeasurementData data;
    const int nW = setup.HasWind ? setup.WindClasses.Count() : 1;
    for (int a = 0; a < setup.AmpliClasses.Count(); ++a)
        for (int f = 0; f < setup.FreqClasses.Count(); ++f)
            for (int w = 0; w < nW; ++w) {
                const double count =
                    2e6 * std::pow(10.0, -a / 2.5) / (1.0 + std::abs(f - 2) * 1.5) / (1.0 + w);
                data.PV[a][f][w] = static_cast<std::uint32_t>(count);
            }
    for (int w = 0; w < setup.WindClasses.Count(); ++w)
        data.WindCounts[w] = static_cast<std::uint32_t>(100 * (w + 1) * (9 - w));
    for (int t = 0; t < setup.TemprClasses.Count(); ++t)
        data.TemprCounts[t] = static_cast<std::uint32_t>(50 + 40 * t - 3 * t * t);
    data.MeasCount = 8640;
    data.FirstMeas = 46000;
    data.LastMeas = 46060;
    return data;
}

// An EVALS row of recorder 1234, measurement 7, with the evaluation of the given kind:
// 2 takes the factor as given, 3 ("None") evaluates no stresses.
inline EvaluationInput MakeInput(int useCode, double factor = 20.0) {
    EvaluationInput input;
    input.Evals.EvalNo = EvalNoOf(1234, 7);
    input.Evals.Use = useCode;
    input.Evals.Factor = factor;
    return input;
}

} // namespace talvero::test
