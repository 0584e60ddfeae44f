#pragma once

// What each of the subspan recorder's three graphs shows of a measurement: the amplitude
// and frequency distributions and the highest amplitude class per frequency class, all
// from the corrected matrix (which is the measured one when the correction found no mode
// frequency). Pure computation, so tests and tools get exactly what the window draws.

#include "data/MeasurementKey.h"
#include "document/MatrixGraphData.h"
#include "edition_zk3/Zk3Records.h"

#include <QString>

namespace talvero::zk3 {

// The graph kinds in the order the window pages through them; all are always offered.
// The values name the pages in the file tool's image files, so they stay as they are.
enum Zk3GraphKind : int {
    AmplitudeClassesKind = 0,
    FrequencyClassesKind = 1,
    MaximumAmplitudeKind = 2,
};
inline constexpr int Zk3GraphKindCount = 3;

// The graph kind of a page of this edition's window and tools.
constexpr Zk3GraphKind Zk3GraphKindOfPage(PageKind page) {
    return KindOfPage<Zk3GraphKind, Zk3GraphKindCount>(page);
}

PageList BuildPageList();

// The four inputs of the subspan correction, from the measurement's evaluation row.
struct BundleInputs {
    double TensionForce = 0;    // N
    double ConductorWeight = 0; // kg/m
    double SpacerDist = 0;      // m
    double SubspanLength = 0;   // m

    bool operator==(const BundleInputs&) const = default;
};
void ApplyBundleInputs(MeasurementData& data, const BundleInputs& inputs);

// The graphs show the corrected matrix once the correction found a mode frequency.
inline bool IsCorrected(const MeasurementData& data) {
    return data.ModeFrequency > 0;
}

// The title of a kind: the amplitude graphs say whether they show corrected counts.
QString GraphTitle(Zk3GraphKind kind, bool corrected);

// The content of one graph page; the key names the measurement.
MatrixGraph BuildMatrixGraph(Zk3GraphKind kind, const SettingTyp& setup,
                             const MeasurementData& data, MeasurementKey key);

} // namespace talvero::zk3
