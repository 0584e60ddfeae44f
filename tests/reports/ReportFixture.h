/*
 * Builds evaluation report inputs in code for the report tests. FixtureShape chooses the class
 * counts, which sensors exist, the recorder software version and whether rainflow is used.
 * FullReportInput fills the recorder setup with evenly spaced class limits through FillLimits,
 * derives the setup code from the identity fields, and fills the matrices and arrays with fixed
 * count patterns. It then adds evaluation results, conductor data and the evaluation record. Each
 * test takes the returned value and overwrites only the fields its case needs.
 */
#pragma once

// Report inputs built in code: a plausible evaluated measurement of a recorder with wind
// and temperature sensors, which each test then bends to the case it shows.

#include "document/EvaluationReportInput.h"

#include <QDate>

namespace talvero::report::test {

// The defaults give full 32 by 32 matrices with 8 wind and 32 temperature classes, from a QM560
// recorder with rainflow chosen.
struct FixtureShape {
    int amplitudes = 32;
    int frequencies = 32;
    int winds = 8;         // 0: no wind sensor
    int temperatures = 32; // 0: no temperature sensor
    int swVersion = 42;
    bool rainflow = true;
};

// The layout is: [0] the count, [1] the lowest value, [2] the highest upper limit (the lowest
// value when the count is 0), and [3..count+2] the upper limits lowest + k*step. For example,
// count 5, lowest 0 and step 2 give 2, 4, 6, 8 and 10, with [2] = 10. The reset clears any values
// left from before.
inline void FillLimits(ClassLimits& limits, int count, int lowest, int step) {
    limits = ClassLimits{};
    limits[0] = count;
    limits[1] = lowest;
    for (int k = 1; k <= count; ++k)
        limits[k + 2] = lowest + k * step;
    limits[2] = count > 0 ? limits[count + 2] : lowest;
}

inline EvaluationReportInput FullReportInput(const FixtureShape& shape = {}) {
    EvaluationReportInput in;
    SettingTyp& s = in.Result.Setup;
    s.SerialNo = 123;
    s.SWVersion = static_cast<std::uint16_t>(shape.swVersion);
    s.HWVersion = 3;
    s.HasWind = shape.winds > 0;
    s.HasTempr = shape.temperatures > 0;
    s.WindVersion = s.HasWind ? 1 : 0;
    s.TemprVersion = s.HasTempr ? 1 : 0;
    // The setup code the identity above comes from: version pairs, then the serial number.
    s.SetupCode = QStringLiteral("%1%2%3%4%5%6")
                      .arg(s.SWVersion, 2, 10, QLatin1Char('0'))
                      .arg(s.HWVersion, 2, 10, QLatin1Char('0'))
                      .arg(s.WindVersion, 2, 10, QLatin1Char('0'))
                      .arg(s.TemprVersion, 2, 10, QLatin1Char('0'))
                      .arg(0, 2, 10, QLatin1Char('0'))
                      .arg(s.SerialNo, 3, 10, QLatin1Char('0'));
    FillLimits(s.AmpliClasses, shape.amplitudes, 0, 25);
    FillLimits(s.FreqClasses, shape.frequencies, 5, 5);
    FillLimits(s.WindClasses, shape.winds, 0, 2);
    FillLimits(s.TemprClasses, shape.temperatures, -20, 5);
    s.Duration = 10;
    s.CycleTime = 900;
    s.Hysteresis = 20;

    MeasurementData& d = in.Result.Counts;
    EvaluationResult& r = in.Result;
    // At least one wind row, so a recorder without wind still has counts in row 0.
    const int windRows = std::max(1, shape.winds);
    for (int i = 0; i < shape.amplitudes; ++i) {
        for (int j = 0; j < shape.frequencies; ++j)
            for (int w = 0; w < windRows; ++w)
                d.PV[i][j][w] = static_cast<std::uint32_t>((50000 >> std::min(i, 15)) / (1 + j) +
                                                           w * 3 + (i + j) % 7);
        for (int w = 0; w < windRows; ++w)
            d.RF[i][w] = static_cast<std::uint32_t>((20000 >> std::min(i, 14)) + w * 11);
    }
    for (int w = 0; w < shape.winds; ++w)
        d.WindCounts[w] = 800 - 90 * w;
    for (int t = 0; t < shape.temperatures; ++t)
        d.TemprCounts[t] = 10 + 17 * t;
    d.MeasCount = 8640;
    d.FirstMeas = 46000.25; // 9 December 2025, 06:00
    d.LastMeas = 46090.5;
    // 24 hours times 365 makes one year of 8760 hours.
    r.MeasuredHours = 24.0;
    r.YearFactor = 365.0;
    r.VibrationHoursPerYear = 1752.0;
    r.CyclesPerYear = 123456789.0;
    // LifetimePV prints as 45 years and LifetimeRF as 38 years. Tests expecting "45 years" rely on
    // the peak-valley value.
    r.LifetimePV = 45.3;
    r.LifetimeRF = 38.2;
    r.UseRainflow = shape.rainflow;
    r.Conductor = ConductorData{4.5, 69000.0, 490.6, 2.43e7, 50.0, 20.0, 21.87, 89.0};

    EvalsRow& e = in.Evaluation.Evals;
    in.Key = {123, 7};
    e.EvalNo = in.Key.EvalNo();
    e.Line = "Northfield - Eastbrook 380 kV";
    e.Volt = "380";
    e.Conductor = "ACSR 490/65";
    e.Location = "Tower 114, span to 115";
    e.Company = "Line Services";
    e.Engineer = "J. Miller";
    e.Terrain = "open field";
    e.Damper = "Stockbridge, 2 per span end";
    e.Span = 412;
    e.Remark = "Recorder mounted on the lower phase at 89 mm from the suspension clamp. "
               "Strong winds from the west during the second week; the damper on the "
               "tower side was checked before the measurement.";
    // The low part 0 selects full conductor data. The 0x10 flag is added only when rainflow is
    // chosen.
    e.Use = 0 | (shape.rainflow ? 0x10 : 0);
    e.Mat = 2;
    // Each layer refers to a material id listed in Materials on the next line.
    in.Evaluation.Layers = {{1, 3.5, 1}, {6, 3.5, 1}, {12, 3.5, 2}, {18, 4.5, 2}, {24, 4.5, 2}};
    in.Evaluation.Materials = {{1, "Steel", 206000}, {2, "Aluminium", 69000}};
    in.DataFileName = "007B0007.VDT";
    in.FirstWind = 1;
    // The whole wind range is chosen by default. Without wind, LastWind is 0.
    in.LastWind = shape.winds;
    in.PrintDate = QDate(2026, 1, 15);
    return in;
}

} // namespace talvero::report::test
