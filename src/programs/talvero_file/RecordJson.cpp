#include "RecordJson.h"

#include "data/DateTimeText.h"

#include <QJsonArray>
#include <algorithm>

namespace talvero::filetool {

namespace {

int Used(const ClassLimits& limits, int max) {
    return std::clamp(limits.Count(), 0, max);
}

template <typename Range> QJsonArray Counts(const Range& values, int count) {
    QJsonArray array;
    for (int i = 0; i < count; ++i)
        array.append(static_cast<qint64>(values[std::size_t(i)]));
    return array;
}

} // namespace

int UsedWindClasses(const SettingTyp& setup) {
    return std::max(1, Used(setup.WindClasses, MaxWindClasses));
}

QJsonObject DateJson(DateTime value) {
    return {{QStringLiteral("Iso"), IsoText(value)}, {QStringLiteral("Days"), value}};
}

QJsonObject ClassLimitsJson(const ClassLimits& limits) {
    const int n = std::clamp(limits.Count(), 0, ClassLimitsSize - 3);
    QJsonArray upper;
    for (int k = 1; k <= n; ++k)
        upper.append(limits.Upper(k));
    return {{QStringLiteral("Count"), limits.Count()},
            {QStringLiteral("Lowest"), limits.Lowest()},
            {QStringLiteral("Top"), limits.Top()},
            {QStringLiteral("Upper"), upper}};
}

QJsonObject SetupJson(const SettingTyp& s) {
    return {
        {QStringLiteral("SerialNo"), s.SerialNo},
        {QStringLiteral("SWVersion"), s.SWVersion},
        {QStringLiteral("HWVersion"), s.HWVersion},
        {QStringLiteral("WindVersion"), s.WindVersion},
        {QStringLiteral("TemprVersion"), s.TemprVersion},
        {QStringLiteral("ExtVersion"), s.ExtVersion},
        {QStringLiteral("SetupCode"), s.SetupCode},
        {QStringLiteral("HasTempr"), s.HasTempr},
        {QStringLiteral("HasWind"), s.HasWind},
        {QStringLiteral("HasExt"), s.HasExt},
        {QStringLiteral("ModelText"), ModelText(s)},
        {QStringLiteral("AmpliClasses"), ClassLimitsJson(s.AmpliClasses)},
        {QStringLiteral("FreqClasses"), ClassLimitsJson(s.FreqClasses)},
        {QStringLiteral("WindClasses"), ClassLimitsJson(s.WindClasses)},
        {QStringLiteral("TemprClasses"), ClassLimitsJson(s.TemprClasses)},
        {QStringLiteral("Duration"), s.Duration},
        {QStringLiteral("CycleTime"), s.CycleTime},
        {QStringLiteral("HistDuration"), s.HistDuration},
        {QStringLiteral("BeginDate"), DateJson(s.BeginDate)},
        {QStringLiteral("EndDate"), DateJson(s.EndDate)},
        {QStringLiteral("Hysteresis"), s.Hysteresis},
        {QStringLiteral("TimeHistHyst"), s.TimeHistHyst},
    };
}

QJsonObject MeasurementJson(const SettingTyp& setup, const MeasurementData& d) {
    const int nA = Used(setup.AmpliClasses, MaxClasses);
    const int nF = Used(setup.FreqClasses, MaxClasses);
    const int nW = UsedWindClasses(setup);
    const int nT = Used(setup.TemprClasses, MaxClasses);
    QJsonArray pv;
    for (int a = 0; a < nA; ++a) {
        QJsonArray byFrequency;
        for (int f = 0; f < nF; ++f)
            byFrequency.append(Counts(d.PV[a][f], nW));
        pv.append(byFrequency);
    }
    QJsonArray rf;
    for (int a = 0; a < nA; ++a)
        rf.append(Counts(d.RF[a], nW));
    return {
        {QStringLiteral("PV"), pv},
        {QStringLiteral("RF"), rf},
        {QStringLiteral("TemprCounts"), Counts(d.TemprCounts, nT)},
        {QStringLiteral("WindCounts"), Counts(d.WindCounts, nW)},
        {QStringLiteral("MeasCount"), static_cast<qint64>(d.MeasCount)},
        {QStringLiteral("SpareCount"), static_cast<qint64>(d.SpareCount)},
        {QStringLiteral("FirstMeas"), DateJson(d.FirstMeas)},
        {QStringLiteral("LastMeas"), DateJson(d.LastMeas)},
    };
}

QJsonObject TimeHistorySetupJson(const SettingTyp& setup) {
    return {{QStringLiteral("SetupCode"), setup.SetupCode},
            {QStringLiteral("SerialNo"), setup.SerialNo},
            {QStringLiteral("HistDuration"), setup.HistDuration}};
}

QJsonObject TimeHistoryJson(const TimeHistoryData& th) {
    return {{QStringLiteral("EntryCount"), th.EntryCount},
            {QStringLiteral("DateTime"), DateJson(th.DateTime)},
            {QStringLiteral("StoreFirst"), th.StoreFirst},
            {QStringLiteral("StoreSecond"), th.StoreSecond},
            {QStringLiteral("PeakValue"), th.PeakValue},
            {QStringLiteral("Samples"), Counts(th.Samples, TimeHistorySamples)}};
}

} // namespace talvero::filetool
