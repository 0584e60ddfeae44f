/*
 * Answers the program's serial requests the way a recorder would, from a RecorderState built by
 * DemoRecorder or RecorderFromFile. feed() collects incoming bytes into CR-terminated requests.
 * answer() dispatches each request by its command name to a text reply, a block reply or a setting
 * change. block() and text() count the replies they frame, so that a numbered fault from
 * SimulatorFaults can hit exactly one of them. addReply() then passes every reply through
 * lineNoise(), which applies the one precise fault or a random fault drawn from the seeded
 * generator; restart() resets those counters, the requests and the generator.
 */
#include "RecorderSimulator.h"

#include "SimulatedRecordings.h"

#include "data/DateTimeText.h"
#include "data/Errors.h"
#include "data/MeasurementFile.h"
#include "data/NumberText.h"
#include "data/SummerTime.h"
#include "link/Crc16.h"
#include "link/DumpFile.h"
#include "link/RecorderReplies.h"

#include <QRegularExpression>
#include <cmath>

namespace talvero {

namespace {

// Limits as the recorder hands them back: decoding the codes of the values twice
// reaches values whose codes give them again.
void Settle(ClassLimits& limits, ClassKind kind) {
    // Three rounds of coding and decoding; as the comment above says, two already reach values
    // that map to themselves, so later rounds leave them unchanged.
    for (int round = 0; round < 3; ++round) {
        ClassLimits settled = limits;
        // Index 0 holds the class count and is not coded; indices 1..Count()+2 hold Lowest, the
        // top of the range and the n class ends.
        for (int i = 1; i <= limits.Count() + 2; ++i)
            settled[i] = FromRecorderCode(kind, ToRecorderCode(kind, limits[i]));
        limits = settled;
    }
}

// Class k (1..n) ends at value(k); Lowest is value(0).
template <typename F> ClassLimits Limits(ClassKind kind, int n, F value) {
    ClassLimits l;
    // Layout: [n, Lowest, top, end of class 1 .. end of class n]; e.g. n = 3 with amplitude ends
    // 256k/3 gives [3, 0, 256, 85, 170, 256] before settling.
    l[0] = n;
    l[1] = value(0);
    for (int k = 1; k <= n; ++k)
        l[k + 2] = value(k);
    // Entry 2 repeats the end of the last class, so it is the upper end of the whole range.
    l[2] = l[n + 2];
    Settle(l, kind);
    return l;
}

// Writes day, month, year as high and low byte, hour and minute into bytes 8..13; the year 2003
// goes out as 7 and 211.
void SetClockText(RecorderBlock& b, DateTime value) {
    const QDate date = ToQDate(value);
    const QTime time = ToQTime(value);
    b[8] = static_cast<std::uint8_t>(date.day());
    b[9] = static_cast<std::uint8_t>(date.month());
    b[10] = static_cast<std::uint8_t>(date.year() >> 8);
    b[11] = static_cast<std::uint8_t>(date.year() & 0xFF);
    b[12] = static_cast<std::uint8_t>(time.hour());
    b[13] = static_cast<std::uint8_t>(time.minute());
}

} // namespace

RecorderState DemoRecorder(const RecorderShape& shape) {
    RecorderState r;
    SettingTyp& s = r.Setup;
    // Six fields, each of the first five two digits wide: the software version, 03, the wind flag,
    // the temperature flag, 00, then 123; the default shape gives "4203010100123".
    s.SetupCode = QStringLiteral("%1%2%3%4%5%6")
                      .arg(shape.SWVersion, 2, 10, QLatin1Char('0'))
                      .arg(3, 2, 10, QLatin1Char('0'))
                      .arg(shape.Wind ? 1 : 0, 2, 10, QLatin1Char('0'))
                      .arg(shape.Temperature ? 1 : 0, 2, 10, QLatin1Char('0'))
                      .arg(0, 2, 10, QLatin1Char('0'))
                      .arg(123);
    // The code is applied to the setup before the class limits are filled in.
    ApplySetupCode(s);
    const int nA = shape.AmplitudeClasses, nF = shape.FrequencyClasses, nW = shape.WindClasses;
    // std::max guards against a division by zero when nA is 0; with 32 classes each class is 8
    // wide, from 0 to 256.
    s.AmpliClasses =
        Limits(ClassKind::Amplitude, nA, [&](int k) { return 8 * k * 32 / std::max(nA, 1); });
    // Every 2 Hz up to 33 Hz; above, one recorder code (a period in ms) per class, since
    // neighbouring whole hertz share a code there and would read back as equal limits.
    s.FreqClasses = Limits(ClassKind::Frequency, nF, [](int k) {
        // k = 1 ends at 3 Hz and k = 16 at 33 Hz; k = 17 ends at 1000/29 → 34 Hz and k = 32 at
        // 1000/14 → 71 Hz, with Lowest 1 Hz.
        return k <= 16 ? 1 + k * 2 : static_cast<int>(nearest(1000.0 / (46 - k)));
    });
    s.WindClasses = Limits(ClassKind::Wind, nW, [](int k) { return 2 * k; });
    // Always 32 temperature classes of 2 degrees, from -20 to 44.
    s.TemprClasses = Limits(ClassKind::Temperature, 32, [](int k) { return -20 + 2 * k; });
    s.Duration = 10;
    s.CycleTime = 600;
    s.HistDuration = 5;
    // Stored as FilterCode(40) scaled by 2000/194 and rounded; the "O" request hands back
    // FilterCode of this stored value.
    s.Hysteresis = static_cast<std::uint16_t>(nearest(FilterCode(40) * 2000.0 / 194));
    if (shape.SWVersion > 41) {
        // "L" carries five decimals of a day: whole quarter days come back exactly
        s.BeginDate = *DateTimeFromFields(2003, 7, 1, 12);
        s.EndDate = *DateTimeFromFields(2003, 12, 1, 18);
        s.TimeHistHyst = static_cast<std::uint16_t>(nearest(FilterCode(300) * 2000.0 / 194));
    }

    // Every 10 minutes from the begin of the measuring window to the end of November.
    MeasurementData& d = r.Data;
    d.FirstMeas = *DateTimeFromFields(2003, 7, 1, 12);
    d.LastMeas = *DateTimeFromFields(2003, 11, 30, 23, 50);
    // From 1 July 12:00 to 30 November 23:50 is 152 days and 71 ten-minute steps, so 21959 steps
    // and 21960 measurements.
    d.MeasCount = MeasurementsBetween(d.FirstMeas, d.LastMeas, s.CycleTime);
    FillAeolianCounts(s, d);

    r.Clock = *DateTimeFromFields(2003, 12, 1, 10, 30);
    if (shape.SWVersion > 41) {
        // Taken modulo the slot count, so a count equal to TimeHistorySlots gives 0.
        r.StoreFirst = static_cast<std::uint8_t>(shape.TimeHistories % TimeHistorySlots);
        r.StoreSecond = 0;
        for (int slot = 0; slot < TimeHistorySlots; ++slot) {
            TimeHistoryEntry& e = r.Entries[std::size_t(slot)];
            // Spreads the entries over August; slot 5 becomes 6 August 05:35:05, and its peak is
            // 65.
            e.DateTime = *DateTimeFromFields(2003, 8, 1 + slot % 28, slot % 24, (7 * slot) % 60,
                                             (13 * slot) % 60);
            e.PeakValue = static_cast<std::uint8_t>(60 + slot % 90);
            e.Slot = static_cast<std::uint8_t>(slot);
            FillAeolianTimeHistory(r.Samples[std::size_t(slot)], slot, e.PeakValue, s.HistDuration);
        }
    }
    return r;
}

RecorderState RecorderFromFile(const QString& path) {
    // Starts from the demo recorder, so the clock and time histories keep demo values; only setup
    // and data are cleared and then loaded from the file.
    RecorderState r = DemoRecorder();
    ClearRecorderSetup(r.Setup);
    ClearMeasurementData(r.Data);
    LoadMeasurementFile(path, r.Setup, r.Data);
    // A recorder keeps its limits as codes: it hands back what those codes hold.
    Settle(r.Setup.AmpliClasses, ClassKind::Amplitude);
    Settle(r.Setup.FreqClasses, ClassKind::Frequency);
    Settle(r.Setup.WindClasses, ClassKind::Wind);
    Settle(r.Setup.TemprClasses, ClassKind::Temperature);
    return r;
}

RecorderSimulator::RecorderSimulator(RecorderState state) : state_(std::move(state)) {
    // Started here so that clockNow() can add the elapsed time while ClockRuns is set.
    clockSet_.start();
}

// Leaves state_, bytesIn_ and current_ as they are; a half-received request in pending_ is
// forgotten.
void RecorderSimulator::restart(const SimulatorFaults& faults) {
    faults_ = faults;
    requests_.clear();
    pending_.clear();
    blocks_ = texts_ = 0;
    repeating_.clear();
    noise_.seed(faults.Seed);
    damaged_ = 0;
    precise_ = false;
}

namespace {
enum FaultKind { BadCrc = 1, Cut = 2, Garbled = 4 };
} // namespace

// numbered is true for the very reply the fault's number points at; with FaultsRepeat its kind bit
// is recorded under the request text, so later replies to the same text are hit again.
bool RecorderSimulator::faulty(bool numbered, int kind) {
    if (numbered) {
        if (faults_.FaultsRepeat) repeating_[current_] |= kind;
        return true;
    }
    return (repeating_.value(current_) & kind) != 0;
}

QByteArrayList RecorderSimulator::damage(QByteArray bytes, LineFault fault, qsizetype at,
                                         char inserted, int bit) {
    switch (fault) {
    case LineFault::None:
        break;
    case LineFault::Flip:
        bytes[at] = static_cast<char>(bytes[at] ^ (1 << bit));
        break;
    case LineFault::Drop:
        bytes.remove(at, 1);
        break;
    case LineFault::Insert:
        bytes.insert(at, inserted);
        break;
    case LineFault::Double:
        // Inserts a copy of the byte before it, so the byte appears twice.
        bytes.insert(at, bytes[at]);
        break;
    case LineFault::Pause:
        // The second part is held back by addReply() and sent after the pause.
        return {bytes.left(at), bytes.mid(at)};
    }
    return {bytes};
}

QByteArrayList RecorderSimulator::lineNoise(QByteArray bytes) {
    // An empty reply returns before any draw, so silent requests do not shift the noise sequence.
    if (bytes.isEmpty()) return {bytes};
    // The precise fault is spent on the first reply to DamagedRequest even when the position falls
    // outside it; a reply damaged here takes no random draw.
    if (!precise_ && faults_.DamageKind != LineFault::None && current_ == faults_.DamagedRequest) {
        precise_ = true;
        const qsizetype at =
            faults_.DamageAt < 0 ? bytes.size() + faults_.DamageAt : faults_.DamageAt;
        if (at >= 0 && at < bytes.size()) {
            ++damaged_;
            return damage(std::move(bytes), faults_.DamageKind, at, '7', 0);
        }
    }
    // One draw per nonempty reply: LineNoise 0 never damages, and 1 always does.
    if (!(noise_.generateDouble() < faults_.LineNoise)) return {bytes};
    ++damaged_;
    static constexpr LineFault Kinds[] = {LineFault::Flip, LineFault::Drop, LineFault::Insert,
                                          LineFault::Double, LineFault::Pause};
    const LineFault fault = Kinds[noise_.bounded(5)];
    // An insert or a pause may also come after the last byte.
    const bool between = fault == LineFault::Insert || fault == LineFault::Pause;
    // Flip, drop and double pick one of size bytes; insert and pause pick among size + 1
    // positions.
    const qsizetype at = noise_.bounded(int(bytes.size() + (between ? 1 : 0)));
    // Drawn whatever the fault, so each damaged reply consumes the same number of draws.
    const char inserted = static_cast<char>(noise_.bounded(256));
    const int bit = static_cast<int>(noise_.bounded(8));
    return damage(std::move(bytes), fault, at, inserted, bit);
}

void RecorderSimulator::addReply(QByteArray bytes, Reply& reply) {
    const QByteArrayList parts = lineNoise(std::move(bytes));
    // Whatever follows a pause waits with the rest of the paused reply.
    QByteArray& first = reply.Paused.isEmpty() ? reply.Bytes : reply.Paused;
    first += parts[0];
    if (parts.size() < 2) return;
    reply.Paused += parts[1];
    reply.PauseMs = faults_.PauseMs;
}

// Bytes without a CR stay in pending_ for the next call: feed("Z") then feed("\rG\r") yields the
// requests "Z" and "G".
RecorderSimulator::Reply RecorderSimulator::feed(const QByteArray& bytes) {
    Reply reply;
    bytesIn_ += bytes.size();
    pending_ += bytes;
    qsizetype end;
    while ((end = pending_.indexOf('\r')) >= 0) {
        const QString request = QString::fromLatin1(pending_.left(end));
        pending_.remove(0, end + 1);
        requests_ << request;
        const int number = static_cast<int>(requests_.size());
        // The count includes this request: with DropAfter 2, the third request sets DropLine, and
        // replies already gathered in this call stay in the reply.
        if (faults_.DropAfter >= 0 && number > faults_.DropAfter) {
            reply.DropLine = true;
            return reply;
        }
        // A silent request is still recorded, but current_ is not updated and nothing is answered.
        if (faults_.SilentAfter >= 0 && number > faults_.SilentAfter) continue;
        current_ = request;
        addReply(answer(request), reply);
        // The stray "$" goes into Late, outside the line noise.
        if (number == faults_.StrayAfter) reply.Late += ack();
    }
    return reply;
}

QByteArray RecorderSimulator::block(RecorderBlock b) {
    ++blocks_;
    // Written before SealBlock, so the seal covers the lowercase start.
    if (faults_.LowerCaseStart) std::copy_n("bodp", 4, b.begin());
    SealBlock(b);
    // Byte 137 is changed after sealing, so the block no longer matches its seal.
    if (faulty(blocks_ == faults_.BadCrcBlock, BadCrc)) b[137] ^= 0x5A;
    QByteArray bytes(reinterpret_cast<const char*>(b.data()), RecorderBlockSize);
    if (faulty(blocks_ == faults_.CutBlock, Cut)) bytes.truncate(100);
    return bytes;
}

QByteArray RecorderSimulator::text(const QString& reply) {
    ++texts_;
    QByteArray bytes = reply.toLatin1();
    // The garble replaces the whole text, but the "\r$" ending is still appended.
    if (faulty(texts_ == faults_.GarbledText, Garbled)) bytes = faults_.Garble;
    if (faults_.LongText) bytes += QByteArray(600, ' ');
    return bytes + "\r$";
}

DateTime RecorderSimulator::clockNow() const {
    if (!state_.ClockRuns) return state_.Clock;
    // Elapsed milliseconds become days: 90 s after the clock was set adds about 0.00104.
    return state_.Clock + clockSet_.elapsed() / 86400000.0;
}

QByteArray RecorderSimulator::answer(const QString& request) {
    const SettingTyp& s = state_.Setup;
    const bool extended = s.SWVersion > 41;
    // Capture 1 is "x" plus a letter, one letter, or empty; e.g. "xp17" gives "xp", and "A02…"
    // gives "A" with the rest in capture 2.
    static const QRegularExpression command(QStringLiteral("^(x[a-zA-Z]|[A-Za-z])?(.*)$"));
    const auto match = command.match(request);
    const QString name = match.captured(1);
    // Checked before the empty-request case, so listing "" in Rejected also rejects a probe.
    if (faults_.Rejected.contains(name)) return reject();
    if (request.isEmpty()) return ack();
    if (name.startsWith(QLatin1Char('x'))) return answerBlockRequest(request);

    if (name == QLatin1String("Z")) return text(s.SetupCode);
    if (name == QLatin1String("G"))
        return text(ClassLimitsReply(ClassKind::Amplitude, s.AmpliClasses));
    if (name == QLatin1String("H"))
        return text(ClassLimitsReply(ClassKind::Frequency, s.FreqClasses));
    if (name == QLatin1String("I")) return text(ClassLimitsReply(ClassKind::Wind, s.WindClasses));
    if (name == QLatin1String("J"))
        return text(ClassLimitsReply(ClassKind::Temperature, s.TemprClasses));
    if (name == QLatin1String("Q")) return text(TimingReply(s));
    // Older recorders keep no dates and no trigger but answer the requests all the same.
    if (name == QLatin1String("L")) return text(DatesReply(s, summer_));
    if (name == QLatin1String("b")) return text(QString::number(FilterCode(s.TimeHistHyst)));
    if (name == QLatin1String("O")) return text(QString::number(FilterCode(s.Hysteresis)));
    // Version 41 and below rejects these two settings, while still answering "L" and "b".
    if ((name == QLatin1String("K") || name == QLatin1String("c")) && !extended) return reject();
    if (name.size() == 1 && QStringLiteral("ABCDPKcNTRFX").contains(name))
        return answerSetting(name[0], match.captured(2));
    return reject();
}

QByteArray RecorderSimulator::answerBlockRequest(const QString& request) {
    const RecorderState& r = state_;
    const QString name = request.left(2);
    bool numbered = false;
    // numbered is false when no integer follows the name, as with "xs".
    const int n = request.mid(2).toInt(&numbered);
    RecorderBlock b = StartedBlock();
    if (name == QLatin1String("xs")) {
        b = StatisticsBlock(r.Data, summer_);
        // The month digits are spoiled only when measurements exist.
        if (faults_.InvalidDates && r.Data.MeasCount) b[14] = '1', b[15] = '3';
        return block(b);
    }
    if (name == QLatin1String("xp") && numbered) {
        const int nF = r.Setup.FreqClasses.Count();
        // The block number gives frequency and wind class: with 32 frequency classes, 70 means f =
        // 6, w = 2. An out-of-range number sends the started block without counts rather than a
        // rejection.
        const int f = nF > 0 ? n % nF : MaxClasses, w = nF > 0 ? n / nF : MaxWindClasses;
        if (f < MaxClasses && w < MaxWindClasses)
            for (int a = 1; a <= MaxClasses; ++a)
                SetBlockUInt32(b, ClassCountOffset(a), r.Data.PV[a - 1][f][w] * 2);
        return block(b);
    }
    if (name == QLatin1String("xr") && numbered) {
        if (n >= 0 && n < MaxWindClasses)
            for (int a = 1; a <= MaxClasses; ++a)
                SetBlockUInt32(b, ClassCountOffset(a), r.Data.RF[a - 1][n]);
        return block(b);
    }
    if (name == QLatin1String("xw")) {
        for (int k = 1; k <= MaxWindClasses; ++k)
            SetBlockUInt32(b, ClassCountOffset(k), r.Data.WindCounts[k - 1]);
        return block(b);
    }
    if (name == QLatin1String("xt")) {
        for (int k = 1; k <= MaxClasses; ++k)
            SetBlockUInt32(b, ClassCountOffset(k), r.Data.TemprCounts[k - 1]);
        return block(b);
    }
    if (name == QLatin1String("xT")) {
        SetClockText(b, clockNow());
        if (faults_.InvalidDates) b[9] = 13;
        return block(b);
    }
    if (r.Setup.SWVersion <= 41) return reject(); // no time histories below that
    if (name == QLatin1String("xB")) return block(StoreNumbersBlock(r.StoreFirst, r.StoreSecond));
    if (name == QLatin1String("xh") && numbered && n >= 0 && n < TimeHistorySlots)
        return block(TimeHistoryEntryBlock(r.Entries[std::size_t(n)], summer_));
    if (name == QLatin1String("xH") && numbered && n >= 0 && n < TimeHistorySlots * 16) {
        // Each slot takes 16 blocks of 128 bytes: n = 35 is slot 2, bytes 384..511.
        const auto& samples = r.Samples[std::size_t(n / 16)];
        std::copy_n(samples.begin() + (n % 16) * 128, 128, b.begin() + BlockPayloadOffset);
        return block(b);
    }
    return reject();
}

QByteArray RecorderSimulator::answerSetting(QChar letter, const QString& data) {
    SettingTyp& s = state_.Setup;
    // A field is valid only when it has exactly count characters and they parse as an integer.
    const auto digits = [&](int from, int count) -> std::optional<int> {
        const QString part = data.mid(from, count);
        if (part.size() != count) return std::nullopt;
        bool ok = false;
        const int v = part.toInt(&ok);
        return ok ? std::optional<int>(v) : std::nullopt;
    };
    switch (letter.toLatin1()) {
    case 'A':
    case 'B':
    case 'C':
    case 'D': {
        const ClassKind kind = letter == QLatin1Char('A')   ? ClassKind::Amplitude
                               : letter == QLatin1Char('B') ? ClassKind::Frequency
                               : letter == QLatin1Char('C') ? ClassKind::Wind
                                                            : ClassKind::Temperature;
        const auto n = digits(0, 2);
        // Expects two digits n and then n + 1 four-digit codes; n = 2 needs 14 characters.
        if (!n || *n > MaxClassCount(kind) || data.size() != 2 + 4 * (*n + 1)) return reject();
        // Rebuilt as the words of a class-limit reply and decoded into the setup's limits.
        QStringList words = {QString::number(*n)};
        for (int i = 0; i <= *n; ++i) {
            const auto code = digits(2 + 4 * i, 4);
            if (!code) return reject();
            words << QString::number(*code);
        }
        ClassLimits& limits = kind == ClassKind::Amplitude   ? s.AmpliClasses
                              : kind == ClassKind::Frequency ? s.FreqClasses
                              : kind == ClassKind::Wind      ? s.WindClasses
                                                             : s.TemprClasses;
        return DecodeClassLimitsReply(words.join(QLatin1Char(' ')), kind, limits).ok() ? ack()
                                                                                       : reject();
    }
    case 'P':
        try {
            DecodeTimingReply(data, s);
            return ack();
        } catch (const ConvertError&) {
            return reject();
        }
    case 'K':
        try {
            DecodeDatesReply(data, s, summer_);
            return ack();
        } catch (const ConvertError&) {
            return reject();
        }
    case 'c':
        return DecodeFilterReply(data, s.TimeHistHyst).ok() ? ack() : reject();
    case 'N':
        return DecodeFilterReply(data, s.Hysteresis).ok() ? ack() : reject();
    case 'T': {
        const auto when = ParseRecorderDateText(data);
        // The text must be exactly 12 characters; restarting the timer makes a running clock count
        // from the new setting.
        if (!when || data.size() != 12) return reject();
        state_.Clock = *when;
        clockSet_.restart();
        return ack();
    }
    case 'R': {
        RecorderShape shape;
        shape.SWVersion = s.SWVersion;
        // Restores the demo setup of the same software version, then puts back the setup code and
        // applies it again.
        const RecorderState defaults = DemoRecorder(shape);
        const QString code = s.SetupCode;
        s = defaults.Setup;
        s.SetupCode = code;
        ApplySetupCode(s);
        return ack();
    }
    case 'F':
        // Clears the counts and store numbers; the time-history entries and samples stay.
        ClearMeasurementData(state_.Data);
        state_.StoreFirst = state_.StoreSecond = 0;
        return ack();
    case 'X':
        // Each "X" adds one measurement without touching any class counts; the first one also sets
        // FirstMeas.
        if (state_.Data.MeasCount == 0) state_.Data.FirstMeas = RoundToMinute(clockNow(), true);
        ++state_.Data.MeasCount;
        state_.Data.LastMeas = RoundToMinute(clockNow(), true);
        return ack();
    default:
        return reject();
    }
}

} // namespace talvero
