#include "edition_zk3/Zk3Correction.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace talvero::zk3 {

namespace {

constexpr double MinInput = 0.001;

int UsedClasses(const RealClassLimits& limits) {
    return std::clamp(limits.Count(), 0, MaxClasses);
}

double ClassMiddle(const RealClassLimits& limits, int k) {
    return (limits.Lower(k) + limits.Upper(k)) / 2;
}

// The vibration mode that dominates at frequency f; the subspan never gets past mode 2.
double ModeAt(double f, double modeFrequency) {
    const double k = talvero::nearest(f / modeFrequency);
    if (k == 0) return 1;
    return std::min(k, 2.0);
}

// The last class takes everything at or above its upper limit (and anything that is no
// number, where the sensor sits on a node).
int TargetClass(const RealClassLimits& amplitude, int nA, double corrected) {
    if (corrected >= amplitude.Upper(nA)) return nA;
    int l = 1;
    while (l < nA && !(corrected < amplitude.Upper(l)))
        ++l;
    return l;
}

void AddSaturated(std::uint32_t& total, std::uint32_t count) {
    constexpr std::uint32_t Max = std::numeric_limits<std::uint32_t>::max();
    total = count > Max - total ? Max : total + count;
}

} // namespace

double SubspanModeFrequency(const MeasurementData& d) {
    // Written as "not above" so that an input that is no number counts as missing.
    if (!(d.SubspanLength > MinInput) || !(d.TensionForce > MinInput) ||
        !(d.ConductorWeight > MinInput) || !(d.SpacerDist > MinInput))
        return -1;
    const double f1 = std::sqrt(d.TensionForce / d.ConductorWeight) * (0.5 / d.SubspanLength);
    return std::isfinite(f1) && f1 > 0 ? f1 : -1;
}

void CorrectSubspanMatrix(const SettingTyp& setup, MeasurementData& data) {
    const int nA = UsedClasses(setup.AmpliClasses);
    const int nF = UsedClasses(setup.FreqClasses);
    data.ModeFrequency = SubspanModeFrequency(data);
    if (data.ModeFrequency < 0) {
        for (int i = 0; i < nA; ++i)
            for (int j = 0; j < nF; ++j)
                data.CorrectedPV[i][j] = data.PV[i][j];
        return;
    }
    for (int i = 0; i < nA; ++i)
        for (int j = 0; j < nF; ++j)
            data.CorrectedPV[i][j] = 0;

    const double position = std::numbers::pi * data.SpacerDist / data.SubspanLength;
    for (int i = 1; i <= nA; ++i) {
        const double a = ClassMiddle(setup.AmpliClasses, i);
        for (int j = 1; j <= nF; ++j) {
            const double k = ModeAt(ClassMiddle(setup.FreqClasses, j), data.ModeFrequency);
            const double corrected = std::fabs(a / std::sin(position * k));
            const int target = TargetClass(setup.AmpliClasses, nA, corrected);
            AddSaturated(data.CorrectedPV[target - 1][j - 1], data.PV[i - 1][j - 1]);
        }
    }
}

} // namespace talvero::zk3
