/*
 * Builds the demo state of the simulated QM560-ZK3 and answers its serial requests.
 * Zk3DemoRecorder fills a setup from a setup code, builds class limits from recorder codes and
 * passes them through the recorder's own reply text, and fills the peak-valley matrix over the
 * measurement count that Zk3CommonState's statistics report. Zk3CommonState takes the first
 * model's demo state at software version 50 and swaps its time histories for 16-bit subspan
 * samples. answer tries, in order: rejected commands, the default command, null balance, the "xp"
 * matrix, commands this model lacks, setup queries and setting commands, and hands everything else
 * to RecorderSimulator.
 */
#include "Zk3RecorderSimulator.h"

#include "SimulatedRecordings.h"

#include "data/DateTimeText.h"
#include "data/Errors.h"
#include "edition_zk3/Zk3LinkTexts.h"
#include "edition_zk3/Zk3Units.h"

#include <QRegularExpression>
#include <algorithm>

namespace talvero {

using zk3::ClassQuantity;

namespace {

// Upper limits of the frequency classes as codes, falling so that the frequencies
// rise; each gives a frequency of one decimal that leads back to a code of its own.
constexpr int FrequencyCodes[MaxClasses] = {300, 250, 200, 150, 125, 100, 80, 70, 60, 50, 45,
                                            40,  35,  30,  28,  26,  24,  22, 20, 18, 16, 15,
                                            14,  13,  12,  11,  10,  9,   8,  7,  6,  5};
constexpr int LowestFrequencyCode = 500; // 0.5 Hz
constexpr int LowestAmplitudeCode = 2;   // 4.8 mm
constexpr int AmplitudeCodeStep = 10;    // 24 mm
constexpr int HistorySeconds = 5;        // of a time history

// Limits as the recorder hands them back: each value through its code and back.
zk3::RealClassLimits Settled(ClassQuantity quantity, const zk3::RealClassLimits& limits) {
    // Runs the limits through the reply text and its decoding twice, so the second pass starts
    // from values that have already been through one.
    zk3::RealClassLimits settled = limits;
    for (int round = 0; round < 2; ++round)
        zk3::DecodeClassLimitsReply(zk3::ClassLimitsReply(quantity, settled), quantity, settled);
    return settled;
}

// Builds the reply text the recorder sends: count, lowest limit, highest upper limit, then every
// upper limit but the last. For example, uppers {10, 20, 30} above 2 give "3 2 30 10 20". With no
// uppers the highest equals the lowest.
zk3::RealClassLimits FromCodes(ClassQuantity quantity, int lowest, const QList<int>& uppers) {
    QStringList words{QString::number(uppers.size()), QString::number(lowest),
                      QString::number(uppers.isEmpty() ? lowest : uppers.last())};
    for (int k = 0; k + 1 < uppers.size(); ++k)
        words << QString::number(uppers[k]);
    zk3::RealClassLimits limits;
    zk3::DecodeClassLimitsReply(words.join(QLatin1Char(' ')), quantity, limits);
    return Settled(quantity, limits);
}

} // namespace

Zk3RecorderState Zk3DemoRecorder(const Zk3RecorderShape& shape) {
    Zk3RecorderState r;
    zk3::SettingTyp& s = r.Setup;
    s.SetupCode = QStringLiteral("5003010123");
    zk3::ApplySetupCode(s);
    // Shape values outside 0..MaxClasses are clamped, so a negative class count gives no classes.
    const int nA = std::clamp(shape.AmplitudeClasses, 0, MaxClasses);
    const int nF = std::clamp(shape.FrequencyClasses, 0, MaxClasses);
    QList<int> amplitude, frequency;
    // Amplitude upper codes rise in steps of 10: ten classes give 10, 20, ..., 100 above the
    // lowest code 2.
    for (int k = 1; k <= nA; ++k)
        amplitude << k * AmplitudeCodeStep;
    // Takes the first nF codes of the falling code table, so the frequency limits rise.
    for (int k = 0; k < nF; ++k)
        frequency << FrequencyCodes[k];
    s.AmpliClasses = FromCodes(ClassQuantity::Amplitude, LowestAmplitudeCode, amplitude);
    s.FreqClasses = FromCodes(ClassQuantity::Frequency, LowestFrequencyCode, frequency);
    s.Duration = 10;
    s.CycleTime = 600;
    s.HistDuration = HistorySeconds;
    s.Hysteresis = static_cast<std::uint16_t>(zk3::FilterFromCode(4));    // 10 mm
    s.TimeHistHyst = static_cast<std::uint16_t>(zk3::FilterFromCode(21)); // 50 mm
    // "L" carries five decimals of a day: whole quarter days come back exactly, outside
    // summer time also when the recorder keeps standard time.
    s.BeginDate = *DateTimeFromFields(2003, 3, 1, 12);
    s.EndDate = *DateTimeFromFields(2003, 12, 1, 18);
    s.LowPassFilter = true;
    s.FilterShift = {2, 3, 4};
    // Over the measurements the statistics of the common part report.
    const MeasurementData& statistics = Zk3CommonState().Data;
    // Uses the statistics' measurement count so that the matrix agrees with the statistics the
    // common part reports. This builds a whole common state just to read that count.
    FillSubspanCounts(s, statistics.MeasCount, r.PV);
    return r;
}

RecorderState Zk3CommonState() {
    RecorderShape shape;
    shape.SWVersion = 50;
    RecorderState common = DemoRecorder(shape);
    // Its time histories are subspan oscillations in 16-bit samples.
    for (int slot = 0; slot < TimeHistorySlots; ++slot)
        FillSubspanTimeHistory(common.Samples[std::size_t(slot)], slot,
                               common.Entries[std::size_t(slot)].PeakValue, HistorySeconds);
    return common;
}

Zk3RecorderSimulator::Zk3RecorderSimulator(Zk3RecorderState zk3, RecorderState common)
    : RecorderSimulator(std::move(common)), zk3_(std::move(zk3)) {}

QByteArray Zk3RecorderSimulator::answer(const QString& request) {
    // The name is either "x" plus a letter or a single letter, and the rest is captured(2). "xp3"
    // gives "xp" and "3". "na" gives "n" and "a", which is why "na" is compared as a whole
    // request.
    static const QRegularExpression command(QStringLiteral("^(x[a-zA-Z]|[A-Za-z])?(.*)$"));
    const auto match = command.match(request);
    const QString name = match.captured(1);
    const QStringList& rejected = faults().Rejected;
    // A rejected entry may be a command name or a whole request. An empty request is never
    // rejected here.
    if (!request.isEmpty() && (rejected.contains(name) || rejected.contains(request)))
        return reject();
    const zk3::SettingTyp& s = zk3_.Setup;

    // Compared with the whole request before any name check, so a default command that spells
    // another command takes its place.
    if (!defaultCommand_.isEmpty() && request == defaultCommand_) {
        defaultSetup_ = s;
        ++defaultsSaved_;
        return ack();
    }
    if (request == QLatin1String("na")) {
        ++nullBalances_;
        return ack();
    }
    if (name == QLatin1String("xp")) {
        bool numbered = false;
        // The class number follows "xp". A missing or non-numeric number is refused.
        const int i = request.mid(2).toInt(&numbered);
        if (!numbered) return reject();
        RecorderBlock b = StartedBlock();
        // For an i outside 0..MaxClasses-1, the block goes out as StartedBlock returns it, with no
        // counts set.
        if (i >= 0 && i < MaxClasses)
            for (int a = 1; a <= MaxClasses; ++a)
                SetBlockUInt32(b, ClassCountOffset(a),
                               zk3_.PV[std::size_t(a - 1)][std::size_t(i)] * 2);
        return block(b);
    }
    // Wind, temperature and rainflow it has none of.
    for (const char* none : {"I", "J", "C", "D", "xr", "xw", "xt"})
        if (name == QLatin1String(none)) return reject();

    if (name == QLatin1String("Z")) return text(s.SetupCode);
    if (name == QLatin1String("G"))
        return text(zk3::ClassLimitsReply(ClassQuantity::Amplitude, s.AmpliClasses));
    if (name == QLatin1String("H"))
        return text(zk3::ClassLimitsReply(ClassQuantity::Frequency, s.FreqClasses));
    if (name == QLatin1String("Q")) return text(zk3::TimingReply(s));
    if (name == QLatin1String("L")) return text(zk3::DatesReply(s, summerTime()));
    if (name == QLatin1String("b")) return text(zk3::FilterReply(s.TimeHistHyst));
    if (name == QLatin1String("j")) return text(zk3::LowPassParameter(s.LowPassFilter));
    if (name == QLatin1String("k")) return text(zk3::FilterShiftText(s.FilterShift));
    if (name == QLatin1String("O")) return text(zk3::FilterReply(s.Hysteresis));
    // The size check keeps two-letter names such as "xs" out of the letter set. The text after the
    // letter goes on as the setting's data.
    if (name.size() == 1 && QStringLiteral("ABPKcNslRF").contains(name))
        return answerSetting(name[0], match.captured(2));
    // The probe, statistics, clock, time histories and single measurement.
    return RecorderSimulator::answer(request);
}

QByteArray Zk3RecorderSimulator::answerSetting(QChar letter, const QString& data) {
    zk3::SettingTyp& s = zk3_.Setup;
    // Maps the decoder's status to the acknowledgement or the rejection.
    const auto taken = [&](const ReplyStatus& status) { return status.ok() ? ack() : reject(); };
    switch (letter.toLatin1()) {
    case 'A':
        return taken(
            zk3::DecodeClassLimitsParameter(data, ClassQuantity::Amplitude, s.AmpliClasses));
    case 'B':
        return taken(
            zk3::DecodeClassLimitsParameter(data, ClassQuantity::Frequency, s.FreqClasses));
    case 'P':
        return taken(zk3::DecodeTimingReply(data, s));
    case 'K':
        return taken(zk3::DecodeDatesReply(data, s, summerTime()));
    case 'c':
        return taken(zk3::DecodeFilterReply(data, s.TimeHistHyst));
    case 'N':
        return taken(zk3::DecodeFilterReply(data, s.Hysteresis));
    case 's':
        // Only "0" or "1" is accepted. Anything else leaves the filter as it was.
        if (data != QLatin1String("0") && data != QLatin1String("1")) return reject();
        s.LowPassFilter = data == QLatin1String("1");
        return ack();
    case 'l':
        return taken(zk3::DecodeFilterShiftReply(data, s.FilterShift));
    case 'R': {
        // Factory defaults; the recorder keeps its identity.
        const QString code = s.SetupCode;
        // Resets to the default shape (10 amplitude, 8 frequency classes) whatever shape the
        // simulator started with. The matrix is left untouched.
        s = Zk3DemoRecorder().Setup;
        s.SetupCode = code;
        zk3::ApplySetupCode(s);
        return ack();
    }
    case 'F':
        // Clears this model's matrix, then lets the base class clear its own data and give the
        // reply. Any text after "F" is ignored.
        zk3_.PV = {};
        return RecorderSimulator::answer(QStringLiteral("F"));
    default:
        return reject();
    }
}

} // namespace talvero
