#include "Zk3RecordJson.h"

#include "RecordJson.h"

#include <QJsonArray>
#include <algorithm>

namespace talvero::filetool {

namespace {

int Used(const zk3::RealClassLimits& limits) {
    return std::clamp(limits.Count(), 0, MaxClasses);
}

QJsonArray MatrixJson(const zk3::PVMatrix& m, int nA, int nF) {
    QJsonArray rows;
    for (int a = 0; a < nA; ++a) {
        QJsonArray row;
        for (int f = 0; f < nF; ++f)
            row.append(static_cast<qint64>(m[a][f]));
        rows.append(row);
    }
    return rows;
}

} // namespace

QJsonObject Zk3ClassLimitsJson(const zk3::RealClassLimits& limits) {
    QJsonArray upper;
    for (int k = 1; k <= Used(limits); ++k)
        upper.append(limits.Upper(k));
    return {{QStringLiteral("Count"), limits.Count()},
            {QStringLiteral("Lowest"), limits.Lowest()},
            {QStringLiteral("Top"), limits.Top()},
            {QStringLiteral("Upper"), upper}};
}

QJsonObject Zk3SetupJson(const zk3::SettingTyp& s) {
    QJsonArray shifts;
    for (const std::uint8_t shift : s.FilterShift)
        shifts.append(shift);
    return {
        {QStringLiteral("SerialNo"), s.SerialNo},
        {QStringLiteral("SWVersion"), s.SWVersion},
        {QStringLiteral("HWVersion"), s.HWVersion},
        {QStringLiteral("SensorVersion"), s.SensorVersion},
        {QStringLiteral("SetupCode"), s.SetupCode},
        {QStringLiteral("ModelText"), zk3::ModelText(s)},
        {QStringLiteral("AmpliClasses"), Zk3ClassLimitsJson(s.AmpliClasses)},
        {QStringLiteral("FreqClasses"), Zk3ClassLimitsJson(s.FreqClasses)},
        {QStringLiteral("Duration"), s.Duration},
        {QStringLiteral("CycleTime"), s.CycleTime},
        {QStringLiteral("HistDuration"), s.HistDuration},
        {QStringLiteral("BeginDate"), DateJson(s.BeginDate)},
        {QStringLiteral("EndDate"), DateJson(s.EndDate)},
        {QStringLiteral("Hysteresis"), s.Hysteresis},
        {QStringLiteral("TimeHistHyst"), s.TimeHistHyst},
        {QStringLiteral("LowPassFilter"), s.LowPassFilter},
        {QStringLiteral("FilterShift"), shifts},
    };
}

QJsonObject Zk3MeasurementJson(const zk3::SettingTyp& setup, const zk3::MeasurementData& d,
                               bool withCorrection) {
    const int nA = Used(setup.AmpliClasses);
    const int nF = Used(setup.FreqClasses);
    QJsonObject m{
        {QStringLiteral("PV"), MatrixJson(d.PV, nA, nF)},
        {QStringLiteral("MeasCount"), static_cast<qint64>(d.MeasCount)},
        {QStringLiteral("SpareCount"), static_cast<qint64>(d.SpareCount)},
        {QStringLiteral("FirstMeas"), DateJson(d.FirstMeas)},
        {QStringLiteral("LastMeas"), DateJson(d.LastMeas)},
    };
    if (withCorrection) {
        m.insert(QStringLiteral("TensionForce"), d.TensionForce);
        m.insert(QStringLiteral("ConductorWeight"), d.ConductorWeight);
        m.insert(QStringLiteral("SpacerDist"), d.SpacerDist);
        m.insert(QStringLiteral("SubspanLength"), d.SubspanLength);
        m.insert(QStringLiteral("ModeFrequency"), d.ModeFrequency);
        m.insert(QStringLiteral("CorrectedPV"), MatrixJson(d.CorrectedPV, nA, nF));
    }
    return m;
}

QJsonObject Zk3TimeHistorySetupJson(const zk3::SettingTyp& setup) {
    return {{QStringLiteral("SetupCode"), setup.SetupCode},
            {QStringLiteral("SerialNo"), setup.SerialNo},
            {QStringLiteral("FreqClasses"), Zk3ClassLimitsJson(setup.FreqClasses)},
            {QStringLiteral("HistDuration"), setup.HistDuration}};
}

} // namespace talvero::filetool
