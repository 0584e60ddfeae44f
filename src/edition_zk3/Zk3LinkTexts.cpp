/*
 * Converts setup values to and from the recorder's texts. Replies to requests are space-separated
 * words; each decoder turns them into setup fields and returns a ReplyStatus naming the word it
 * refused. Command parameters are fixed-width digit strings. Class limits travel as Zk3Units
 * codes, n+1 of them for elements 1 to n+1, with element n+2 filled in on decoding. Dates travel
 * as recorder times through the summer-time table, filter values as filter codes. Each decoder
 * builds into a local and writes its target only after every check has passed, so a refused reply
 * leaves the target unchanged.
 */
#include "edition_zk3/Zk3LinkTexts.h"

#include "data/FileAccess.h"
#include "data/NumberText.h"
#include "data/SummerTime.h"
#include "edition_zk3/Zk3Units.h"

#include <QLocale>
#include <cmath>

namespace talvero::zk3 {

namespace {

// A date-time this far from 1899 is no date, whatever the number says.
constexpr double LatestDate = 2958465;

ReplyStatus Incorrect(const QString& why) {
    return {link_result::IncorrectData, why, -1};
}

const char* QuantityName(ClassQuantity quantity) {
    return quantity == ClassQuantity::Amplitude ? "amplitude" : "frequency";
}

int CodeOf(ClassQuantity quantity, double value) {
    return quantity == ClassQuantity::Amplitude ? AmplitudeCode(value) : FrequencyCode(value);
}

std::optional<double> ValueOf(ClassQuantity quantity, double code) {
    if (quantity == ClassQuantity::Amplitude) return AmplitudeFromCode(code);
    return FrequencyFromCode(code);
}

// The codes of elements 1..n+1 into a record: element n+2 is the top, and every element
// becomes a value.
ReplyStatus FillLimits(ClassQuantity quantity, int n, const QList<double>& codes,
                       RealClassLimits& limits) {
    RealClassLimits filled;
    filled.n = static_cast<std::uint8_t>(n);
    for (int i = 1; i <= n + 1; ++i)
        filled[i] = codes[i - 1];
    // Element n+2 is not transferred; it takes the code of element 2 before conversion, so for n =
    // 3 the codes fill elements 1 to 4 and element 5 repeats element 2.
    filled[n + 2] = filled[2];
    // Each element 1 to n+2 is converted from code to value; one code without a value refuses the
    // whole reply, and limits is assigned only after all of them succeed.
    for (int i = 1; i <= n + 2; ++i) {
        const auto value = ValueOf(quantity, filled[i]);
        if (!value)
            return Incorrect(QStringLiteral("The %1 code %2 names no limit.")
                                 .arg(QLatin1String(QuantityName(quantity)))
                                 .arg(filled[i]));
        filled[i] = *value;
    }
    limits = filled;
    return {};
}

// An index past the end gives QStringList::value's empty string; a word is accepted only when it
// parses as an integer within 0..max, which lets the callers' casts to narrower fields keep every
// value.
std::optional<long long> WholeWord(const QStringList& words, int i, long long max) {
    const auto value = ParseInteger(words.value(i));
    if (!value || *value < 0 || *value > max) return std::nullopt;
    return value;
}

// Pads with leading zeros to the width, so Digits(7, 4) gives "0007"; QString::arg never shortens
// a longer number.
QString Digits(long long value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

} // namespace

ReplyStatus DecodeClassLimitsReply(const QString& reply, ClassQuantity quantity,
                                   RealClassLimits& limits) {
    const QStringList words = ReplyWords(reply);
    const QLatin1String name(QuantityName(quantity));
    // The count comes first and the loop then demands n+1 more words: "2 a b c" gives n = 2 and
    // three codes.
    const auto n = WholeWord(words, 0, MaxClasses);
    if (!n)
        return Incorrect(QStringLiteral("The %1 class count \"%2\" is no whole number 0..%3.")
                             .arg(name, QuotedPiece(words.value(0)))
                             .arg(MaxClasses));
    QList<double> codes;
    for (int i = 1; i <= *n + 1; ++i) {
        const auto code = ParseReal(words.value(i));
        // A missing word fails the parse, and an infinite or NaN value is refused as well, so
        // every code handed to FillLimits is a finite number.
        if (!code || !std::isfinite(*code))
            return Incorrect(QStringLiteral("The %1 limit %2 \"%3\" is no number.")
                                 .arg(name)
                                 .arg(i)
                                 .arg(QuotedPiece(words.value(i))));
        codes << *code;
    }
    return FillLimits(quantity, static_cast<int>(*n), codes, limits);
}

// The reply form of the limits: the count, then the codes of elements 1 to n+1, separated by
// single spaces; element n+2 is left out as in the decoder.
QString ClassLimitsReply(ClassQuantity quantity, const RealClassLimits& limits) {
    QStringList words{QString::number(limits.Count())};
    for (int i = 1; i <= limits.Count() + 1; ++i)
        words << QString::number(CodeOf(quantity, limits[i]));
    return words.join(QLatin1Char(' '));
}

ReplyStatus DecodeTimingReply(const QString& reply, SettingTyp& setup) {
    const QStringList words = ReplyWords(reply);
    // The bounds match the field types (8, 16 and 8 bits), so the casts below keep each value
    // exactly.
    const auto duration = WholeWord(words, 0, 255);
    const auto cycle = WholeWord(words, 1, 65535);
    const auto history = WholeWord(words, 2, 255);
    if (!duration || !cycle || !history)
        return Incorrect(
            QStringLiteral("\"%1\" is no duration, cycle time and time-history duration.")
                .arg(QuotedPiece(reply)));
    setup.Duration = static_cast<std::uint8_t>(*duration);
    setup.CycleTime = static_cast<std::uint16_t>(*cycle);
    setup.HistDuration = static_cast<std::uint8_t>(*history);
    return {};
}

QString TimingReply(const SettingTyp& setup) {
    return QStringLiteral("%1 %2 %3")
        .arg(setup.Duration)
        .arg(setup.CycleTime)
        .arg(setup.HistDuration);
}

ReplyStatus DecodeDatesReply(const QString& reply, SettingTyp& setup,
                             const SummerTimeTable& summerTime) {
    const QStringList words = ReplyWords(reply);
    std::array<DateTime, 2> dates{};
    for (int i = 0; i < 2; ++i) {
        // "." is the separator: a "," would be the locale's, not the recorder's.
        const QString word = words.value(i);
        const auto value = word.contains(QLatin1Char(',')) ? std::nullopt : ParseReal(word);
        // The negated test also refuses NaN, which compares false with any bound; accepted values
        // lie within plus or minus LatestDate.
        if (!value || !(std::fabs(*value) <= LatestDate))
            return Incorrect(QStringLiteral("\"%1\" is no %2 date.")
                                 .arg(QuotedPiece(word),
                                      i == 0 ? QStringLiteral("begin") : QStringLiteral("end")));
        dates[std::size_t(i)] = *value;
    }
    setup.BeginDate = FromRecorderTime(dates[0], summerTime);
    setup.EndDate = FromRecorderTime(dates[1], summerTime);
    return {};
}

QString DatesReply(const SettingTyp& setup, const SummerTimeTable& summerTime) {
    const QLocale c = QLocale::c();
    // The C locale and five fraction digits give the reply form with "." as separator, without the
    // zero padding of DatesParameter.
    return c.toString(ToRecorderTime(setup.BeginDate, summerTime), 'f', 5) + QLatin1Char(' ') +
           c.toString(ToRecorderTime(setup.EndDate, summerTime), 'f', 5);
}

ReplyStatus DecodeFilterReply(const QString& reply, std::uint16_t& value) {
    const QString word = ReplyWords(reply).value(0);
    const auto code = ParseReal(word);
    // A missing or unparsable code becomes -1, so the single range test refuses it together with
    // any code whose filter value falls outside 0..65535; the cast then drops the fraction.
    const double v = code ? FilterFromCode(*code) : -1;
    if (!(v >= 0 && v <= 65535))
        return Incorrect(
            QStringLiteral("\"%1\" is no filter or trigger code.").arg(QuotedPiece(word)));
    value = static_cast<std::uint16_t>(v);
    return {};
}

QString FilterReply(std::uint16_t value) {
    return QString::number(FilterCode(value));
}

ReplyStatus DecodeLowPassReply(const QString& reply, bool& on) {
    const QString word = ReplyWords(reply).value(0);
    const auto value = ParseInteger(word);
    if (!value)
        return Incorrect(
            QStringLiteral("\"%1\" is no low-pass filter switch.").arg(QuotedPiece(word)));
    // Any parsed integer other than 1, including 0 and 2, switches the filter off.
    on = *value == 1;
    return {};
}

ReplyStatus DecodeFilterShiftReply(const QString& reply, std::array<std::uint8_t, 3>& shift) {
    const QStringList words = ReplyWords(reply);
    std::array<std::uint8_t, 3> values{};
    for (int i = 0; i < 3; ++i) {
        const auto value = WholeWord(words, i, 255);
        // Fewer than three words, or one outside 0..255, refuses the whole reply and leaves shift
        // as it was.
        if (!value)
            return Incorrect(
                QStringLiteral("\"%1\" is no three filter shift values.").arg(QuotedPiece(reply)));
        values[std::size_t(i)] = static_cast<std::uint8_t>(*value);
    }
    shift = values;
    return {};
}

QString FilterShiftText(const std::array<std::uint8_t, 3>& shift) {
    return QStringLiteral("%1 %2 %3").arg(shift[0]).arg(shift[1]).arg(shift[2]);
}

QString ClassLimitsParameter(ClassQuantity quantity, const RealClassLimits& limits) {
    const int n = limits.Count();
    // Two digits for the count and four per code without separators: n = 2 gives 2 + 4 × 3 = 14
    // characters, "02" followed by three four-digit codes.
    QString data = Digits(n, 2);
    for (int i = 1; i <= n + 1; ++i)
        data += Digits(CodeOf(quantity, limits[i]), 4);
    return data;
}

ReplyStatus DecodeClassLimitsParameter(const QString& data, ClassQuantity quantity,
                                       RealClassLimits& limits) {
    const auto n = ParseInteger(data.left(2));
    // The length must be exactly 2 + 4(n+1), so a missing or surplus digit refuses the text; a
    // text shorter than two characters is refused as well, even if its digits parse.
    if (data.size() < 2 || !n || *n < 0 || *n > MaxClasses || data.size() != 2 + 4 * (*n + 1))
        return Incorrect(QStringLiteral("\"%1\" is no class text.").arg(QuotedPiece(data)));
    QList<double> codes;
    for (int i = 0; i <= *n; ++i) {
        // Each four-character group must be a whole number of at least 0; it is then handed to
        // FillLimits as a code like the decoded reply words.
        const auto code = ParseInteger(data.mid(2 + 4 * i, 4));
        if (!code || *code < 0)
            return Incorrect(QStringLiteral("\"%1\" is no class text.").arg(QuotedPiece(data)));
        codes << double(*code);
    }
    return FillLimits(quantity, static_cast<int>(*n), codes, limits);
}

QString TimingParameter(const SettingTyp& setup) {
    // Widths 2, 5 and 2 joined by spaces: duration 5, cycle time 300 and history 10 give "05 00300
    // 10".
    return Digits(setup.Duration, 2) + QLatin1Char(' ') + Digits(setup.CycleTime, 5) +
           QLatin1Char(' ') + Digits(setup.HistDuration, 2);
}

QString DatesParameter(const SettingTyp& setup, const SummerTimeTable& summerTime) {
    // Five integer and five fraction digits, "." whatever the locale.
    const auto text = [&](DateTime value) {
        // Width 11 holds five integer digits, the point and five fraction digits, zero padded:
        // 45000.5 gives "45000.50000".
        return QString::asprintf("%011.5f", ToRecorderTime(value, summerTime));
    };
    return text(setup.BeginDate) + QLatin1Char(' ') + text(setup.EndDate);
}

QString FilterParameter(std::uint16_t value) {
    // The filter code as two zero-padded digits, as in the N and c commands.
    return Digits(FilterCode(value), 2);
}

QString LowPassParameter(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace talvero::zk3
