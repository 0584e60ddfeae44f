/*
 * Translates between the recorder's replies and the records, in both directions. Blocks are read
 * and written at fixed byte offsets: counts are stored as big-endian 32-bit words, and dates and
 * numbers as ASCII digit or Latin-1 text. Text replies are split into blank-separated words. Most
 * decoders have an encoder beside them that writes what the decoder accepts back. Dates are moved
 * by the summer-time table: FromRecorderTime when decoding and ToRecorderTime when encoding.
 * Faults either return IncorrectData in a ReplyStatus or throw ConvertError, depending on the
 * function.
 */
#include "link/RecorderReplies.h"

#include "data/DateTimeText.h"
#include "data/Errors.h"
#include "data/FileAccess.h"
#include "data/MeasurementFile.h"
#include "data/NumberText.h"
#include "data/SummerTime.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace talvero {

namespace {

// Offset keeps its default of -1, because text replies have no byte position.
ReplyStatus Incorrect(const QString& message) {
    return {link_result::IncorrectData, message};
}

// Temperature, and any value that is not one of the three named kinds, leaves the switch and gets
// "temperature".
const char* KindName(ClassKind kind) {
    switch (kind) {
    case ClassKind::Amplitude:
        return "amplitude";
    case ClassKind::Frequency:
        return "frequency";
    case ClassKind::Wind:
        return "wind";
    case ClassKind::Temperature:
        break;
    }
    return "temperature";
}

// Recorder codes are small; anything wider than 16 bits is no code of a recorder, and
// amplitude, wind and temperature are kept in one byte each.
constexpr long long MaxCode = 65535;
// Frequency codes may use the full 16 bits. Every other kind is capped at one byte.
long long MaxCodeOf(ClassKind kind) {
    return kind == ClassKind::Frequency ? MaxCode : 255;
}

// As in KindName, temperature and any unnamed value fall through to "C".
const char* UnitOf(ClassKind kind) {
    switch (kind) {
    case ClassKind::Amplitude:
        return "um";
    case ClassKind::Frequency:
        return "Hz";
    case ClassKind::Wind:
        return "m/s";
    case ClassKind::Temperature:
        break;
    }
    return "C";
}

// Reads 12 Latin-1 bytes at offset. If they do not parse, `why` describes the recorder's text
// before `correct` is asked. So when the callback is absent or gives up, the caller reports what
// the recorder sent. A corrected text is cut to its first 12 characters, and if it still fails,
// ConvertError is thrown instead of returning empty.
std::optional<DateTime> DecodeDateText(const RecorderBlock& block, int offset, const char* caption,
                                       const DateTextCorrection& correct, QString& why) {
    const QString received = BlockText(block, offset, 12);
    if (const auto value = ParseRecorderDateText(received)) return value;
    why = QStringLiteral("\"%1\" is no date of the form DDMMYYYYHHMM.").arg(QuotedPiece(received));
    if (!correct) return std::nullopt;
    const auto corrected = correct(QString::fromLatin1(caption), received);
    if (!corrected) return std::nullopt;
    // The typed text is read by the same positions as the recorder's.
    const auto value = ParseRecorderDateText(corrected->left(12));
    if (!value)
        throw ConvertError(QStringLiteral("\"%1\" is no date of the form DDMMYYYYHHMM.")
                               .arg(QuotedPiece(*corrected)));
    return value;
}

} // namespace

// Bytes 4 onward, including the CRC bytes, are left zero by the value-initialisation.
RecorderBlock StartedBlock() {
    RecorderBlock block{};
    block[0] = 'B';
    block[1] = 'O';
    block[2] = 'D';
    block[3] = 'P';
    return block;
}

// Big-endian. For example, the bytes 00 00 01 02 at offset give 258. offset+3 must lie inside the
// 138-byte block.
std::uint32_t BlockUInt32(const RecorderBlock& block, int offset) {
    const auto at = [&](int i) {
        return static_cast<std::uint32_t>(block[std::size_t(offset + i)]);
    };
    return at(0) << 24 | at(1) << 16 | at(2) << 8 | at(3);
}

// Writes the high byte first (shift 24, then 16, 8, 0), so BlockUInt32 reads back the same value.
void SetBlockUInt32(RecorderBlock& block, int offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        block[std::size_t(offset + i)] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// Takes exactly `length` bytes, zero bytes included. No terminator is looked for.
QString BlockText(const RecorderBlock& block, int offset, int length) {
    return QString::fromLatin1(reinterpret_cast<const char*>(block.data()) + offset, length);
}

// On failure the returned Offset (12 or 24) names the date field at fault. Both dates are parsed
// before either is moved to summer time, so the conversion never runs on a half-decoded pair.
ReplyStatus DecodeStatisticsBlock(const RecorderBlock& block, MeasurementData& data,
                                  const SummerTimeTable& summerTime,
                                  const DateTextCorrection& correct) {
    data.MeasCount = BlockUInt32(block, 8);
    if (data.MeasCount == 0) return {};
    QString why;
    const auto first = DecodeDateText(block, 12, "FirstMeas string not valid", correct, why);
    if (!first)
        return {link_result::IncorrectData, QStringLiteral("First measurement: ") + why, 12};
    data.FirstMeas = *first;
    const auto last = DecodeDateText(block, 24, "LastMeas string not valid", correct, why);
    if (!last) return {link_result::IncorrectData, QStringLiteral("Last measurement: ") + why, 24};
    data.LastMeas = *last;
    data.FirstMeas = FromRecorderTime(data.FirstMeas, summerTime);
    data.LastMeas = FromRecorderTime(data.LastMeas, summerTime);
    return {};
}

// Each date text is copied up to 12 bytes. A shorter text leaves the rest of its field zero, as
// StartedBlock made it.
RecorderBlock StatisticsBlock(const MeasurementData& data, const SummerTimeTable& summerTime) {
    RecorderBlock block = StartedBlock();
    SetBlockUInt32(block, 8, data.MeasCount);
    const QByteArray first =
        RecorderDateText(ToRecorderTime(data.FirstMeas, summerTime)).toLatin1();
    const QByteArray last = RecorderDateText(ToRecorderTime(data.LastMeas, summerTime)).toLatin1();
    std::copy_n(first.constData(), std::min<qsizetype>(12, first.size()), block.begin() + 12);
    std::copy_n(last.constData(), std::min<qsizetype>(12, last.size()), block.begin() + 24);
    return block;
}

namespace {

// Decimal ASCII. For example, "042" gives 42. The first non-digit throws, and the message quotes
// the whole field, not just the bad byte.
int BlockDigits(const RecorderBlock& block, int offset, int length, const char* what) {
    int value = 0;
    for (int i = offset; i < offset + length; ++i) {
        const std::uint8_t c = block[std::size_t(i)];
        if (c < '0' || c > '9')
            throw ConvertError(
                QStringLiteral("The recorder sent \"%1\" as %2.")
                    .arg(QuotedPiece(BlockText(block, offset, length)), QString::fromLatin1(what)));
        value = value * 10 + (c - '0');
    }
    return value;
}

// Fills from the right with leading zeros: 7 in 3 places gives "007". Digits beyond `length` are
// dropped, so 1234 in 3 places gives "234".
void SetBlockDigits(RecorderBlock& block, int offset, int length, int value) {
    for (int i = offset + length - 1; i >= offset; --i, value /= 10)
        block[std::size_t(i)] = static_cast<std::uint8_t>('0' + value % 10);
}

} // namespace

// Both numbers are parsed and range-checked before either output is written. A throw therefore
// leaves `first` and `second` as they were.
void DecodeStoreNumbersBlock(const RecorderBlock& block, std::uint8_t& first,
                             std::uint8_t& second) {
    const int a = BlockDigits(block, 8, 3, "the first store number");
    const int b = BlockDigits(block, 12, 3, "the second store number");
    if (a >= TimeHistorySlots || b >= TimeHistorySlots)
        throw ConvertError(QStringLiteral("The recorder sent the store numbers %1 and %2; its "
                                          "slots are 0..%3.")
                               .arg(a)
                               .arg(b)
                               .arg(TimeHistorySlots - 1));
    first = static_cast<std::uint8_t>(a);
    second = static_cast<std::uint8_t>(b);
}

// Byte 11 is a blank between the two 3-digit fields. The decoder never reads it.
RecorderBlock StoreNumbersBlock(int first, int second) {
    RecorderBlock block = StartedBlock();
    SetBlockDigits(block, 8, 3, first);
    block[11] = ' ';
    SetBlockDigits(block, 12, 3, second);
    return block;
}

// Fields are taken in block order: day, month, 4-digit year, hour, minute, second. Byte 22 is
// skipped. Three digits can reach 999, so the peak is checked against one byte separately. Nothing
// is written to `entry` until every check has passed.
void DecodeTimeHistoryEntryBlock(const RecorderBlock& block, TimeHistoryEntry& entry,
                                 const SummerTimeTable& summerTime) {
    const int day = BlockDigits(block, 8, 2, "a day");
    const int month = BlockDigits(block, 10, 2, "a month");
    const int year = BlockDigits(block, 12, 4, "a year");
    const int hour = BlockDigits(block, 16, 2, "an hour");
    const int minute = BlockDigits(block, 18, 2, "a minute");
    const int second = BlockDigits(block, 20, 2, "a second");
    const int peak = BlockDigits(block, 23, 3, "a peak value");
    const auto when = DateTimeFromFields(year, month, day, hour, minute, second);
    if (!when)
        throw ConvertError(QStringLiteral("The recorder sent \"%1\" as the date of a time "
                                          "history.")
                               .arg(QuotedPiece(BlockText(block, 8, 14))));
    if (peak > 255)
        throw ConvertError(QStringLiteral("The recorder sent %1 as a peak value.").arg(peak));
    entry.DateTime = FromRecorderTime(*when, summerTime);
    entry.PeakValue = static_cast<std::uint8_t>(peak);
}

// The 14-character ddMMyyyyHHmmss text matches the six fields the decoder reads from bytes 8–21.
// The blank at 22 and the 3-digit peak complete the layout.
RecorderBlock TimeHistoryEntryBlock(const TimeHistoryEntry& entry,
                                    const SummerTimeTable& summerTime) {
    RecorderBlock block = StartedBlock();
    const QByteArray digits =
        FormatDateTime(ToRecorderTime(entry.DateTime, summerTime), QStringLiteral("ddMMyyyyHHmmss"))
            .toLatin1();
    std::copy_n(digits.constData(), std::min<qsizetype>(14, digits.size()), block.begin() + 8);
    block[22] = ' ';
    SetBlockDigits(block, 23, 3, entry.PeakValue);
    return block;
}

// simplified() turns runs of blanks, tabs or line breaks into single blanks, so an empty reply
// gives an empty list.
QStringList ReplyWords(const QString& reply) {
    return reply.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The reply has the count, then n+1 codes. For "2 10 20 30", n is 2 and codes[1..3] are 10, 20,
// 30. A missing word comes back empty from value(i), fails to parse and is reported. Extra words
// are ignored. The word number in the message counts the count word as 1. `limits` is assigned
// only at the end, so it is untouched on any error.
ReplyStatus DecodeClassLimitsReply(const QString& reply, ClassKind kind, ClassLimits& limits) {
    const QStringList words = ReplyWords(reply);
    const QString name = QString::fromLatin1(KindName(kind));
    const auto count = words.isEmpty() ? std::nullopt : ParseInteger(words.first());
    if (!count)
        return Incorrect(QStringLiteral("The %1 class count \"%2\" is no whole number.")
                             .arg(name, QuotedPiece(words.value(0))));
    if (*count < 0 || *count > MaxClassCount(kind))
        return Incorrect(QStringLiteral("The %1 class count %2 is outside 0..%3.")
                             .arg(name)
                             .arg(*count)
                             .arg(MaxClassCount(kind)));
    const int n = static_cast<int>(*count);
    ClassLimits codes;
    codes[0] = n;
    for (int i = 1; i <= n + 1; ++i) {
        const QString word = words.value(i);
        const auto code = ParseInteger(word);
        if (!code || *code < 0 || *code > MaxCodeOf(kind))
            return Incorrect(
                QStringLiteral("The %1 class code \"%2\" (word %3) is no recorder code.")
                    .arg(name, QuotedPiece(word))
                    .arg(i + 1));
        codes[i] = static_cast<std::int32_t>(*code);
    }
    // After completion, elements 1..n+2 are converted, one more than the reply carries.
    CompleteClassLimits(codes);
    for (int i = 1; i <= n + 2; ++i)
        codes[i] = FromRecorderCode(kind, codes[i]);
    limits = codes;
    return {};
}

// The count is clamped to what DecodeClassLimitsReply accepts, and n+1 codes follow it, so the
// text decodes back to the same number of classes.
QString ClassLimitsReply(ClassKind kind, const ClassLimits& limits) {
    const int n = std::clamp(limits.Count(), 0, MaxClassCount(kind));
    QStringList words = {QString::number(n)};
    for (int i = 1; i <= n + 1; ++i)
        words << QString::number(ToRecorderCode(kind, limits[i]));
    return words.join(QLatin1Char(' '));
}

// Only the length is checked. Longer codes pass.
ReplyStatus CheckSetupCode(const QString& code) {
    if (code.size() >= SetupCodeLength) return {};
    return Incorrect(QStringLiteral("The setup code \"%1\" has %2 characters; a recorder's has %3.")
                         .arg(QuotedPiece(code))
                         .arg(code.size())
                         .arg(SetupCodeLength));
}

// Amplitude and frequency are always checked, and wind and temperature only when the setup
// measures them. Within a kind, an upper limit equal to its lower limit passes. Only the first
// fault is returned: class limits, then duration, then cycle time.
ReplyStatus CheckRecorderSetup(const SettingTyp& setup) {
    const struct {
        ClassKind kind;
        const ClassLimits& limits;
        bool measured;
    } classes[] = {{ClassKind::Amplitude, setup.AmpliClasses, true},
                   {ClassKind::Frequency, setup.FreqClasses, true},
                   {ClassKind::Wind, setup.WindClasses, setup.HasWind},
                   {ClassKind::Temperature, setup.TemprClasses, setup.HasTempr}};
    for (const auto& c : classes) {
        if (!c.measured) continue;
        const ClassLimits& l = c.limits;
        const QString unit = QString::fromLatin1(UnitOf(c.kind));
        for (int k = 1; k <= l.Count(); ++k) {
            if (l.Upper(k) >= l.Lower(k)) continue;
            // The lower bound of class 1 is the lowest value. For later classes the message names
            // the previous class.
            const QString below =
                k == 1 ? QStringLiteral("the lowest value %1 %2").arg(l.Lowest()).arg(unit)
                       : QStringLiteral("class %1's %2 %3").arg(k - 1).arg(l.Lower(k)).arg(unit);
            return Incorrect(QStringLiteral("The %1 class limits fall: class %2 ends at %3 %4, "
                                            "below %5.")
                                 .arg(QString::fromLatin1(KindName(c.kind)))
                                 .arg(k)
                                 .arg(l.Upper(k))
                                 .arg(unit, below));
        }
    }
    if (setup.Duration < 1 || setup.Duration > 60)
        return Incorrect(QStringLiteral("The measurement duration %1 s is outside 1..60 s.")
                             .arg(setup.Duration));
    if (setup.CycleTime > 3600)
        return Incorrect(
            QStringLiteral("The cycle time %1 s is outside 0..3600 s.").arg(setup.CycleTime));
    return {};
}

// Each bound matches the width of the field it fills: 255 for the one-byte fields and 65535 for
// CycleTime. All three words are parsed before any field is set, so a throw leaves `setup`
// unchanged. These bounds are wider than those of CheckRecorderSetup.
void DecodeTimingReply(const QString& reply, SettingTyp& setup) {
    const QStringList words = ReplyWords(reply);
    const auto word = [&](int i, const char* what, long long max) {
        const auto value = ParseInteger(words.value(i));
        if (!value || *value < 0 || *value > max)
            throw ConvertError(QStringLiteral("\"%1\" is no %2 (0..%3).")
                                   .arg(QuotedPiece(words.value(i)), QString::fromLatin1(what))
                                   .arg(max));
        return *value;
    };
    const auto duration = word(0, "measurement duration", 255);
    const auto cycleTime = word(1, "cycle time", 65535);
    const auto histDuration = word(2, "time-history duration", 255);
    setup.Duration = static_cast<std::uint8_t>(duration);
    setup.CycleTime = static_cast<std::uint16_t>(cycleTime);
    setup.HistDuration = static_cast<std::uint8_t>(histDuration);
}

QString TimingReply(const SettingTyp& setup) {
    return QStringLiteral("%1 %2 %3")
        .arg(setup.Duration)
        .arg(setup.CycleTime)
        .arg(setup.HistDuration);
}

// The dates arrive as real numbers and are stored directly as DateTime values. Both are checked
// before either is converted and written.
void DecodeDatesReply(const QString& reply, SettingTyp& setup, const SummerTimeTable& summerTime) {
    const QStringList words = ReplyWords(reply);
    std::array<DateTime, 2> dates{};
    for (int i = 0; i < 2; ++i) {
        const auto value = ParseReal(words.value(i));
        // Far outside the calendar is as wrong as no number at all.
        if (!value || std::fabs(*value) > 2958465)
            throw ConvertError(QStringLiteral("\"%1\" is no %2 date.")
                                   .arg(QuotedPiece(words.value(i)),
                                        i == 0 ? QStringLiteral("begin") : QStringLiteral("end")));
        dates[std::size_t(i)] = *value;
    }
    setup.BeginDate = FromRecorderTime(dates[0], summerTime);
    setup.EndDate = FromRecorderTime(dates[1], summerTime);
}

QString DatesReply(const SettingTyp& setup, const SummerTimeTable& summerTime) {
    // The C locale fixes "." as the decimal separator, whatever the system locale is, which is
    // what DecodeDatesReply's ParseReal is given.
    const QLocale c = QLocale::c();
    return c.toString(ToRecorderTime(setup.BeginDate, summerTime), 'f', 5) + QLatin1Char(' ') +
           c.toString(ToRecorderTime(setup.EndDate, summerTime), 'f', 5);
}

// For example, code 97 gives nearest(97 * 2000 / 194) = 1000.
ReplyStatus DecodeFilterReply(const QString& reply, std::uint16_t& value) {
    const QStringList words = ReplyWords(reply);
    const auto code = ParseReal(words.value(0));
    if (!code)
        return Incorrect(
            QStringLiteral("\"%1\" is no filter code.").arg(QuotedPiece(words.value(0))));
    const double result = nearest(*code * 2000.0 / 194.0);
    // Written as a negated range test, so a NaN result is rejected too.
    if (!(result >= 0 && result <= 65535))
        return Incorrect(
            QStringLiteral("The filter code %1 is out of range.").arg(QuotedPiece(words.value(0))));
    value = static_cast<std::uint16_t>(result);
    return {};
}

// The inverse of DecodeFilterReply: 1000 gives nearest(1000 * 194 / 2000) = 97. A negative value
// or NaN gives 0, and anything above 99 gives 99.
int FilterCode(double value) {
    const double code = nearest(value * 194.0 / 2000.0);
    if (!(code >= 0)) return 0;
    return static_cast<int>(std::min(code, 99.0));
}

} // namespace talvero
