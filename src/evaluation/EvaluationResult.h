#pragma once

// What the evaluation of one measurement gives: the setup and counts as evaluated, the
// conductor and S-N curve values used, the yearly figures, the damage and the lifetime,
// and whether it could be computed at all. Graphs and reports only read it.

#include "data/EvaluationInput.h"
#include "data/Records.h"

#include <array>

namespace talvero {

struct EvaluationResult {
    // The setup as evaluated: the upper limit of the last amplitude class is its Top.
    SettingTyp Setup;
    // The counts as evaluated: the plausibility filter may have zeroed cells of them.
    MeasurementData Counts;
    bool DiscardImplausible = false;
    bool UseRainflow = false;

    std::array<double, MaxClasses> AllowedCycles{};
    double A = 0;
    double B = 0;
    double Y = 0;
    double Z = 0;
    double M = 0;
    ConductorData Conductor;
    std::array<double, MaxClasses> ClassStress{};

    double LifetimePV = 0;
    double LifetimeRF = 0;
    std::array<double, MaxClasses> DamageByAmplitude{};
    std::array<double, MaxClasses> DamageByFrequency{};
    std::array<double, MaxWindClasses> DamageByWind{};
    PVMatrixReal ExtrapolatedPV{};
    RFMatrixReal ExtrapolatedRF{};
    double VibrationHoursPerYear = 0;
    double MeasuredHours = 0;
    double YearFactor = 0;
    double CyclesPerYear = 0;

    EvaluationStatus Status;

    bool operator==(const EvaluationResult&) const = default;
};

} // namespace talvero
