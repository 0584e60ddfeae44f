/*
 * Turns the first program's loaded records into QJsonObjects for the file tool's output: the
 * setup, the measurement matrices, and the time-history header with its samples. Each count array
 * is cut to the classes the setup puts in use, and each class count is clamped to a fixed maximum
 * first. So a measurement's JSON holds only as many amplitude, frequency, wind and temperature
 * entries as its setup allows. The setup and measurement objects take their shared timing and
 * count fields from InsertTimingJson and InsertCountsJson.
 */
#include "RecordJson.h"

#include "data/DateTimeText.h"

#include <QJsonArray>
#include <algorithm>

namespace talvero::filetool {

namespace {

// Clamping keeps a class count read from a file inside 0..max, so a negative or oversized Count
// never becomes a loop bound past the fixed arrays; for example, a Count of 40 with a max of 32
// gives 32, and -1 gives 0.
int Used(const ClassLimits& limits, int max) {
    return std::clamp(limits.Count(), 0, max);
}

// Copies the first count entries of any indexable range into a JSON array, widened to qint64 so
// unsigned counts keep their value; the caller must keep count within the range's size.
template <typename Range> QJsonArray Counts(const Range& values, int count) {
    QJsonArray array;
    for (int i = 0; i < count; ++i)
        array.append(static_cast<qint64>(values[std::size_t(i)]));
    return array;
}

} // namespace

// A Count of 0 or below still yields 1, so PV, RF and WindCounts always carry the first wind
// column.
int UsedWindClasses(const SettingTyp& setup) {
    return std::max(1, Used(setup.WindClasses, MaxWindClasses));
}

// The raw day number goes in beside its text, so a reader can compute with it without parsing the
// ISO string.
QJsonObject DateJson(DateTime value) {
    return {{QStringLiteral("Iso"), IsoText(value)}, {QStringLiteral("Days"), value}};
}

// At most ClassLimitsSize - 3 upper limits are listed, while LimitsJson still reports the
// unclamped Count itself, so Count and the length of Upper can differ.
QJsonObject ClassLimitsJson(const ClassLimits& limits) {
    return LimitsJson(limits, std::clamp(limits.Count(), 0, ClassLimitsSize - 3));
}

void InsertTimingJson(QJsonObject& object, const RecordingTiming& timing) {
    object.insert(QStringLiteral("Duration"), timing.Duration);
    object.insert(QStringLiteral("CycleTime"), timing.CycleTime);
    object.insert(QStringLiteral("HistDuration"), timing.HistDuration);
    object.insert(QStringLiteral("BeginDate"), DateJson(timing.BeginDate));
    object.insert(QStringLiteral("EndDate"), DateJson(timing.EndDate));
    object.insert(QStringLiteral("Hysteresis"), timing.Hysteresis);
    object.insert(QStringLiteral("TimeHistHyst"), timing.TimeHistHyst);
}

void InsertCountsJson(QJsonObject& object, const MeasurementCounts& counts) {
    object.insert(QStringLiteral("MeasCount"), static_cast<qint64>(counts.MeasCount));
    object.insert(QStringLiteral("SpareCount"), static_cast<qint64>(counts.SpareCount));
    object.insert(QStringLiteral("FirstMeas"), DateJson(counts.FirstMeas));
    object.insert(QStringLiteral("LastMeas"), DateJson(counts.LastMeas));
}

QJsonObject SetupJson(const SettingTyp& s) {
    QJsonObject object{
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
    };
    // The setup is passed where a RecordingTiming is expected, so the timing fields come from the
    // setup's own RecordingTiming part.
    InsertTimingJson(object, s);
    return object;
}

// PV is nested amplitude by frequency by wind, and RF is amplitude by wind, each cut to the
// classes in use; for example, 3 amplitude, 4 frequency and 2 wind classes give PV as 3 arrays of
// 4 arrays of 2 counts, and RF as 3 arrays of 2.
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
    QJsonObject object{
        {QStringLiteral("PV"), pv},
        {QStringLiteral("RF"), rf},
        {QStringLiteral("TemprCounts"), Counts(d.TemprCounts, nT)},
        {QStringLiteral("WindCounts"), Counts(d.WindCounts, nW)},
    };
    // As with the setup, the data's MeasurementCounts part supplies MeasCount, SpareCount and the
    // first and last measurement dates.
    InsertCountsJson(object, d);
    return object;
}

QJsonObject TimeHistorySetupJson(const SettingTyp& setup) {
    return {{QStringLiteral("SetupCode"), setup.SetupCode},
            {QStringLiteral("SerialNo"), setup.SerialNo},
            {QStringLiteral("HistDuration"), setup.HistDuration}};
}

// Samples always lists TimeHistorySamples entries, whatever EntryCount holds.
QJsonObject TimeHistoryJson(const TimeHistoryData& th) {
    return {{QStringLiteral("EntryCount"), th.EntryCount},
            {QStringLiteral("DateTime"), DateJson(th.DateTime)},
            {QStringLiteral("StoreFirst"), th.StoreFirst},
            {QStringLiteral("StoreSecond"), th.StoreSecond},
            {QStringLiteral("PeakValue"), th.PeakValue},
            {QStringLiteral("Samples"), Counts(th.Samples, TimeHistorySamples)}};
}

} // namespace talvero::filetool
