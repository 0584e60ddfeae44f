/*
 * Builds JSON objects for the subspan recorder's setup, measurement and time-history setup. Every
 * matrix and class list is cut to the number of classes in use, clamped by Used. Class limits,
 * timing and counts go through helpers shared with the first program's JSON (RecordJson.h), so
 * both programs' files give the same keys for the same fields.
 */
#include "Zk3RecordJson.h"

#include "RecordJson.h"

#include <QJsonArray>
#include <algorithm>

namespace talvero::filetool {

namespace {

// Clamps the setup's class count to 0..MaxClasses: a negative count gives an empty list and too
// large a count stops at MaxClasses, so MatrixJson never walks past MaxClasses rows or columns.
int Used(const zk3::RealClassLimits& limits) {
    return std::clamp(limits.Count(), 0, MaxClasses);
}

// One array per amplitude class, each holding nF frequency cells. For example, nA = 2 and nF = 3
// give [[c,c,c],[c,c,c]]. Each cell is cast to qint64 so it goes out as an integer JSON number.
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
    return LimitsJson(limits, Used(limits));
}

QJsonObject Zk3SetupJson(const zk3::SettingTyp& s) {
    QJsonArray shifts;
    // Each filter shift byte becomes one JSON number, in stored order.
    for (const std::uint8_t shift : s.FilterShift)
        shifts.append(shift);
    QJsonObject object{
        {QStringLiteral("SerialNo"), s.SerialNo},
        {QStringLiteral("SWVersion"), s.SWVersion},
        {QStringLiteral("HWVersion"), s.HWVersion},
        {QStringLiteral("SensorVersion"), s.SensorVersion},
        {QStringLiteral("SetupCode"), s.SetupCode},
        {QStringLiteral("ModelText"), zk3::ModelText(s)},
        {QStringLiteral("AmpliClasses"), Zk3ClassLimitsJson(s.AmpliClasses)},
        {QStringLiteral("FreqClasses"), Zk3ClassLimitsJson(s.FreqClasses)},
        {QStringLiteral("LowPassFilter"), s.LowPassFilter},
        {QStringLiteral("FilterShift"), shifts},
    };
    // Adds the timing fields through the same helper the first program's setup JSON uses.
    InsertTimingJson(object, s);
    return object;
}

QJsonObject Zk3MeasurementJson(const zk3::SettingTyp& setup, const zk3::MeasurementData& d,
                               bool withCorrection) {
    // The matrix size comes from the setup's classes, so data and setup must belong to the same
    // file.
    const int nA = Used(setup.AmpliClasses);
    const int nF = Used(setup.FreqClasses);
    QJsonObject m{
        {QStringLiteral("PV"), MatrixJson(d.PV, nA, nF)},
    };
    InsertCountsJson(m, d);
    // Without withCorrection, neither the bundle inputs nor CorrectedPV are written. Their values
    // are only meaningful after the correction has run.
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

// Only the four fields a time-history file keeps; the other setup fields are left out rather than
// written with empty values.
QJsonObject Zk3TimeHistorySetupJson(const zk3::SettingTyp& setup) {
    return {{QStringLiteral("SetupCode"), setup.SetupCode},
            {QStringLiteral("SerialNo"), setup.SerialNo},
            {QStringLiteral("FreqClasses"), Zk3ClassLimitsJson(setup.FreqClasses)},
            {QStringLiteral("HistDuration"), setup.HistDuration}};
}

} // namespace talvero::filetool
