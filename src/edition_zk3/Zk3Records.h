#pragma once

// The records of the subspan recorder QM560-ZK3. It classifies peak-to-peak amplitudes
// of subspan oscillations in millimetres against frequency only, so its class limits
// are reals, its matrix has two dimensions and a corrected copy, and its setup carries
// the low-pass filter instead of wind and temperature classes.
//
// Indexes are 1-based in the user's language, 0-based in the arrays: PV[a-1][f-1].

#include "data/Records.h"

#include <QString>
#include <array>
#include <cstdint>

namespace talvero::zk3 {

using talvero::DateTime;
using talvero::MaxClasses;
using talvero::MeasurementCounts;
using talvero::RecordingTiming;

// [0] class count n, [1] lowest value, [2] top value, [3..n+2] upper limit of class 1..n.
struct RealClassLimits {
    std::uint8_t n = 0;
    std::array<double, ClassLimitsSize> v{}; // v[0] unused; the count lives in n

    double& operator[](int i) { return v[static_cast<std::size_t>(i)]; }
    double operator[](int i) const { return v[static_cast<std::size_t>(i)]; }

    int Count() const { return n; }
    double Lowest() const { return v[1]; }
    double Top() const { return v[2]; }
    // Upper limit of class k (1-based).
    double Upper(int k) const { return v[static_cast<std::size_t>(k + 2)]; }
    // Lower limit of class k (1-based): Lowest for class 1, else the previous upper limit.
    double Lower(int k) const { return k <= 1 ? Lowest() : Upper(k - 1); }

    bool operator==(const RealClassLimits&) const = default;
};

struct SettingTyp : RecordingTiming {
    std::uint16_t SerialNo = 0;
    std::uint16_t SWVersion = 0;
    std::uint16_t HWVersion = 0;
    std::uint16_t SensorVersion = 0;
    QString SetupCode;
    RealClassLimits AmpliClasses;
    RealClassLimits FreqClasses;
    bool LowPassFilter = false;
    std::array<std::uint8_t, 3> FilterShift{};

    bool operator==(const SettingTyp&) const = default;
};

using PVMatrix = std::array<std::array<std::uint32_t, MaxClasses>, MaxClasses>;

// The bundle inputs come from the measurement's evaluation row; ModeFrequency and
// CorrectedPV are computed from them and never stored.
struct MeasurementData : MeasurementCounts {
    PVMatrix PV{};
    PVMatrix CorrectedPV{};
    double TensionForce = 0;    // N
    double ConductorWeight = 0; // kg/m
    double SpacerDist = 0;      // m, sensor to the nearer spacer damper clamp
    double SubspanLength = 0;   // m
    double ModeFrequency = 0;   // Hz; -1 when it cannot be computed

    bool operator==(const MeasurementData&) const = default;
};

void ClearRecorderSetup(SettingTyp& setup);
void ClearMeasurementData(MeasurementData& data);

// Versions from the digit pairs 1-2, 3-4, 5-6 of SetupCode, SerialNo from 7-10. Throws
// ConvertError when a piece is no whole number; fields set before stay set.
void ApplySetupCode(SettingTyp& setup);

// Always "QM560-ZK3".
QString ModelText(const SettingTyp& setup);

} // namespace talvero::zk3
