#pragma once

// A report input of the subspan recorder built in code: eight amplitude classes in
// millimetres, six frequency classes, a measured matrix and a corrected one that differ
// in every used cell, bundle data that give a first mode frequency of 1.25 Hz.

#include "edition_zk3/Zk3ReportInput.h"

#include <memory>

namespace talvero::zk3::test {

inline RealClassLimits EvenLimits(int count, double lowest, double step) {
    RealClassLimits l;
    l.n = static_cast<std::uint8_t>(count);
    l[1] = lowest;
    for (int k = 1; k <= count; ++k)
        l[k + 2] = lowest + k * step;
    l[2] = count > 0 ? l[count + 2] : lowest;
    return l;
}

// The measurement as the window shows it with bundle data: CorrectedPV filled as the
// correction would, ModeFrequency 1.25 Hz.
inline std::unique_ptr<ReportInput> BundleReportInput(int amplitudes = 8, int frequencies = 6) {
    auto in = std::make_unique<ReportInput>();
    SettingTyp& s = in->Setup;
    s.SetupCode = "3001010001";
    s.SWVersion = 30;
    s.HWVersion = 1;
    s.SensorVersion = 1;
    s.SerialNo = 1;
    s.AmpliClasses = EvenLimits(amplitudes, 0.5, 2.4);
    s.FreqClasses = EvenLimits(frequencies, 0.2, 0.5);
    s.Duration = 10;
    s.CycleTime = 600;
    s.Hysteresis = 2;

    MeasurementData& d = in->Data;
    for (std::size_t i = 0; i < static_cast<std::size_t>(amplitudes); ++i)
        for (std::size_t j = 0; j < static_cast<std::size_t>(frequencies); ++j) {
            d.PV[i][j] = static_cast<std::uint32_t>(1000 * (i + 1) + j);
            d.CorrectedPV[i][j] = static_cast<std::uint32_t>(7000 + 10 * i + j);
        }
    d.MeasCount = 8640;
    d.FirstMeas = 46000.25;
    d.LastMeas = 46060.25;
    d.TensionForce = 25000;
    d.ConductorWeight = 1.0;
    d.SpacerDist = 12.5;
    d.SubspanLength = 63.25;
    d.ModeFrequency = 1.25;

    EvalsRow& e = in->Evals;
    in->Key = {1, 1};
    e.EvalNo = in->Key.EvalNo();
    e.Line = "Westfield - Harbour 400 kV";
    e.Volt = "400";
    e.Conductor = "4 x ACSR 265/35";
    e.Location = "Span 31-32";
    e.Company = "Grid Services";
    e.Engineer = "A. Berger";
    e.Terrain = "river crossing";
    e.Damper = "spacer damper, 6 per span";
    e.Span = 425;
    e.Remark = "Sensor on the upper right subconductor.";
    e.Dist = 12.5;
    e.Weight = 1.0;
    e.Force = 25000;
    e.Subspan = 63.25;
    e.Bundle = 0.45;
    e.BundleTyp = "quad";
    in->DataFileName = "00010001.VDT";
    in->PrintDate = QDate(2026, 1, 15);
    return in;
}

// The same measurement without bundle data: the correction could not run and left the
// measured counts as they were.
inline std::unique_ptr<ReportInput> MeasuredReportInput(double EvalsRow::*missing) {
    auto in = BundleReportInput();
    in->Evals.*missing = 0;
    in->Data.ModeFrequency = -1;
    in->Data.CorrectedPV = in->Data.PV;
    return in;
}

} // namespace talvero::zk3::test
