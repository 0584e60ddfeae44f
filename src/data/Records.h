#pragma once

// The plain records every part of the program passes around by value: the recorder
// setup, the recorded counts and the class limits.
//
// Class, amplitude, frequency and wind indexes are 1-based in the user's language
// ("class 1"), 0-based in these arrays: PV[a-1][f-1][w-1] holds class a, f, w.

#include <QString>
#include <array>
#include <cstdint>

namespace talvero {

// Days since 30 December 1899 00:00; the fraction is the time of day.
using DateTime = double;

inline constexpr int MaxClasses = 32;
inline constexpr int MaxWindClasses = 8;
inline constexpr int ClassLimitsSize = 65;

// [0] class count n, [1] lowest value, [2] top value, [3..n+2] upper limit of class 1..n.
struct ClassLimits {
    std::array<std::int32_t, ClassLimitsSize> v{};

    std::int32_t& operator[](int i) { return v[static_cast<std::size_t>(i)]; }
    std::int32_t operator[](int i) const { return v[static_cast<std::size_t>(i)]; }

    int Count() const { return v[0]; }
    std::int32_t Lowest() const { return v[1]; }
    std::int32_t Top() const { return v[2]; }
    // Upper limit of class k (1-based).
    std::int32_t Upper(int k) const { return v[static_cast<std::size_t>(k + 2)]; }
    // Lower limit of class k (1-based): Lowest for class 1, else the previous upper limit.
    std::int32_t Lower(int k) const { return k <= 1 ? Lowest() : Upper(k - 1); }

    bool operator==(const ClassLimits&) const = default;
};

// The timing part of every recorder's setup: how long and how often it measures, its
// measuring window and its filters.
struct RecordingTiming {
    std::uint8_t Duration = 0;
    std::uint16_t CycleTime = 0;
    std::uint8_t HistDuration = 0;
    DateTime BeginDate = 0;
    DateTime EndDate = 0;
    std::uint16_t Hysteresis = 0;
    std::uint16_t TimeHistHyst = 0;

    bool operator==(const RecordingTiming&) const = default;
};

// The counts and dates that close every recorder's measurement.
struct MeasurementCounts {
    std::uint32_t MeasCount = 0;
    std::uint32_t SpareCount = 0;
    DateTime FirstMeas = 0;
    DateTime LastMeas = 0;

    bool operator==(const MeasurementCounts&) const = default;
};

struct SettingTyp : RecordingTiming {
    std::uint16_t SerialNo = 0;
    std::uint16_t SWVersion = 0;
    std::uint16_t HWVersion = 0;
    std::uint16_t WindVersion = 0;
    std::uint16_t TemprVersion = 0;
    std::uint16_t ExtVersion = 0;
    QString SetupCode;
    bool HasTempr = false;
    bool HasWind = false;
    bool HasExt = false;
    ClassLimits AmpliClasses;
    ClassLimits FreqClasses;
    ClassLimits WindClasses;
    ClassLimits TemprClasses;

    bool operator==(const SettingTyp&) const = default;
};

// Conductor data of the stress/amplitude factor; Factor is -1 when there is none.
struct ConductorData {
    double Dout = 0;
    double E = 0;
    double Area = 0;
    double EI = 0;
    double Stress = 0;
    double Temp = 0;
    double Factor = 0;
    double Dist = 0;

    bool operator==(const ConductorData&) const = default;
};

using PVMatrix =
    std::array<std::array<std::array<std::uint32_t, MaxWindClasses>, MaxClasses>, MaxClasses>;
using RFMatrix = std::array<std::array<std::uint32_t, MaxWindClasses>, MaxClasses>;
using PVMatrixReal =
    std::array<std::array<std::array<double, MaxWindClasses>, MaxClasses>, MaxClasses>;
using RFMatrixReal = std::array<std::array<double, MaxWindClasses>, MaxClasses>;

// The recorded counts of one measurement, as the recorder sends them and the data files
// hold them. The evaluation reads them and never writes them; its results are a record
// of their own (EvaluationResult).
struct MeasurementData : MeasurementCounts {
    PVMatrix PV{};
    RFMatrix RF{};
    std::array<std::uint32_t, MaxClasses> TemprCounts{};
    std::array<std::uint32_t, MaxWindClasses> WindCounts{};

    bool operator==(const MeasurementData&) const = default;
};

enum class ClassKind { Amplitude, Frequency, Wind, Temperature };

void ClearRecorderSetup(SettingTyp& setup);
void ClearMeasurementData(MeasurementData& data);

// The whole number of code[from, from+length) (length -1: to the end), as the recorder
// writes its setup code; throws ConvertError naming `what` when it is none or above 65535.
std::uint16_t SetupCodeNumber(const QString& code, qsizetype from, qsizetype length,
                              const char* what);

// Derives SWVersion … SerialNo and the sensor flags from SetupCode. Throws ConvertError
// when a digit pair or the serial part is no whole number; fields set before stay set.
void ApplySetupCode(SettingTyp& setup);

// "QM460" / "QM560", followed by " W/T" when the recorder has a wind sensor.
QString ModelText(const SettingTyp& setup);

// Whole number nearest to x; an exact half goes to the even neighbour.
double nearest(double x);

std::int32_t ToRecorderCode(ClassKind kind, double value);
std::int32_t FromRecorderCode(ClassKind kind, std::int32_t code);

// Completes an array whose elements 1..n+1 came from the recorder or an older file:
// Upper of class n := Top.
void CompleteClassLimits(ClassLimits& limits);

} // namespace talvero
