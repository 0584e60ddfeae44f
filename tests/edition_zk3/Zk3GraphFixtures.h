#pragma once

// A subspan measurement built in code: real class limits like the recorder's (10 amplitude
// classes of 25 mm, 8 frequency classes of 0.5 Hz), counts that fall off with amplitude,
// and a stand-in for the subspan correction whose result is easy to tell from the counts.

#include "data/MeasurementKey.h"
#include "edition_zk3/Zk3Child2DGraphs.h"
#include "edition_zk3/Zk3Records.h"

#include <cmath>
#include <map>

namespace talvero::zk3::test {

inline RealClassLimits EvenLimits(int n, double lowest, double step) {
    RealClassLimits limits;
    limits.n = static_cast<std::uint8_t>(n);
    limits[1] = lowest;
    for (int k = 1; k <= n; ++k)
        limits[k + 2] = lowest + k * step;
    limits[2] = limits[n + 2];
    return limits;
}

inline SettingTyp MakeSetup() {
    SettingTyp setup;
    setup.SerialNo = 1;
    setup.AmpliClasses = EvenLimits(10, 0, 25);
    setup.FreqClasses = EvenLimits(8, 0, 0.5);
    setup.Duration = 10;
    setup.CycleTime = 600;
    setup.HistDuration = 20;
    return setup;
}

// Counts in every cell of the lower amplitude classes, falling a decade per two classes;
// frequency class 8 stays empty.
inline MeasurementData MakeMeasurement() {
    MeasurementData data;
    for (int a = 0; a < 6; ++a)
        for (int f = 0; f < 7; ++f)
            data.PV[a][f] = static_cast<std::uint32_t>(1e6 * std::pow(10.0, -a / 2.0)) + f;
    data.MeasCount = 144;
    return data;
}

// Stands in for the subspan correction: with all four inputs present the mode frequency
// of a string and every count one amplitude class higher (the top class keeps its own);
// without them the measured matrix.
inline void FakeCorrection(const SettingTyp& setup, MeasurementData& data) {
    const bool inputs = data.TensionForce > 0.001 && data.ConductorWeight > 0.001 &&
                        data.SpacerDist > 0.001 && data.SubspanLength > 0.001;
    data.ModeFrequency =
        inputs ? std::sqrt(data.TensionForce / data.ConductorWeight) * (0.5 / data.SubspanLength)
               : -1;
    data.CorrectedPV = {};
    const int nA = setup.AmpliClasses.Count();
    for (int a = 0; a < nA; ++a)
        for (int f = 0; f < setup.FreqClasses.Count(); ++f)
            data.CorrectedPV[inputs ? std::min(a + 1, nA - 1) : a][f] += data.PV[a][f];
}

// The evaluation rows of the measurements, by EVALNO; a missing row has no bundle data.
struct BundleTable {
    std::map<std::int64_t, BundleInputs> rows;
    std::vector<std::int64_t> asked; // keys the windows read, in order

    GraphSources Sources() {
        return {[this](std::int64_t key) {
                    asked.push_back(key);
                    const auto it = rows.find(key);
                    return it == rows.end() ? BundleInputs{} : it->second;
                },
                FakeCorrection};
    }
};

// Force 10000 N, weight 1 kg/m, sensor 12.5 m from the spacer, subspan 50 m: f1 = 1 Hz.
inline constexpr BundleInputs Bundle{10000, 1, 12.5, 50};

} // namespace talvero::zk3::test
