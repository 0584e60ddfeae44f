/*
 * Writes and reads the number forms of the text files, and turns numbers into short text for
 * display. RealText rebuilds snprintf's scientific output into the fixed file form. The two
 * parsers trim the text, refuse control characters and then rely on Qt's C-locale conversion.
 * ReadableNumber picks fixed decimals, a grouped whole number or a power of ten by magnitude,
 * sharing WithoutTrailingZeros and PowerOfTen for the pieces.
 */
#include "data/NumberText.h"

#include <QLocale>
#include <cmath>
#include <cstdio>

namespace talvero {

QString IntText(long long value) {
    return QString::number(value);
}

QString UIntText(std::uint32_t value) {
    return QString::number(value);
}

QString RealText(double value) {
    if (!std::isfinite(value)) value = 0; // the file form has no room for NaN or infinity
    char buffer[64];
    // The magnitude is printed with 14 decimals (15 significant digits), and the sign is put back
    // as a space or "-" so every value has the same width. For 36524.5: "3.65245000000000E+04"
    // splits into mantissa, '+' and 4, which gives " 3.65245000000000E+0004".
    std::snprintf(buffer, sizeof buffer, "%.14E", std::fabs(value));
    // buffer: d.ddddddddddddddE±xx[x]
    const QString text = QString::fromLatin1(buffer);
    const qsizetype e = text.indexOf(QLatin1Char('E'));
    const QString mantissa = text.left(e);
    const QChar sign = text.at(e + 1);
    // mid(e + 2) skips the exponent's sign character, so this is the exponent's size only; the
    // sign is kept separately and the size is padded to four digits.
    const int exponent = text.mid(e + 2).toInt();
    return QStringLiteral("%1%2E%3%4")
        .arg(value < 0 ? QLatin1Char('-') : QLatin1Char(' '))
        .arg(mantissa)
        .arg(sign)
        .arg(exponent, 4, 10, QLatin1Char('0'));
}

namespace {

// A control character inside a number ("12\0 3") would end the conversion early and
// give a number the file does not hold.
bool HasControlCharacter(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 32) return true;
    return false;
}

} // namespace

std::optional<long long> ParseInteger(const QString& text) {
    // Leading and trailing white space is allowed because the check runs after trimming; an empty
    // text, a sign-only text or a value beyond 64 bits makes toLongLong fail.
    if (HasControlCharacter(text.trimmed())) return std::nullopt;
    bool ok = false;
    const long long value = text.trimmed().toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}

std::optional<double> ParseReal(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty() || HasControlCharacter(t)) return std::nullopt;
    // A file written under a locale with a decimal comma holds "3,5"; never thousands.
    if (!t.contains(QLatin1Char('.')) && t.count(QLatin1Char(',')) == 1)
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok); // QString::toDouble is always the C locale
    // A text that converts to an infinity or NaN is refused, so callers only ever get finite
    // values.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

QString CountedText(long long count, const QString& one, const QString& many) {
    // Only exactly 1 takes the singular, so 0 gives "0 measurements".
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}

namespace {

QString Superscript(int exponent) {
    static const char16_t digits[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    QString text;
    for (const QChar c : QString::number(exponent))
        text += c == QLatin1Char('-') ? QChar(u'⁻') : QChar(digits[c.digitValue()]);
    return text;
}

// "2.70" → "2.7", "1.00" → "1".
QString WithoutTrailingZeros(QString text) {
    // Without a point the zeros are significant: "100" must stay "100".
    if (!text.contains(QLatin1Char('.'))) return text;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

QString PowerOfTen(double value) {
    char buffer[32];
    // Three significant digits. Rounding can move up a decade, so 9.996e-4 prints as "1.00e-03";
    // the mantissa "1" then leaves just "10⁻³". 2.73e8 gives "2.73 × 10⁸".
    std::snprintf(buffer, sizeof buffer, "%.2e", value); // rounds and normalises the mantissa
    const QString text = QString::fromLatin1(buffer);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    const QString mantissa = WithoutTrailingZeros(text.left(e));
    const QString power = QStringLiteral("10") + Superscript(text.mid(e + 1).toInt());
    if (mantissa == QLatin1String("1")) return power;
    if (mantissa == QLatin1String("-1")) return QLatin1Char('-') + power;
    return mantissa + QStringLiteral(" × ") + power;
}

} // namespace

QString ReadableNumber(double value) {
    if (std::isnan(value)) return QStringLiteral("–");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("∞") : QStringLiteral("−∞");
    if (value == 0) return QStringLiteral("0");
    const double magnitude = std::fabs(value);
    if (magnitude < 1e-3) return PowerOfTen(value);
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    if (magnitude >= 1000) {
        const double whole = std::round(value);
        // A value that rounds to 1e8 or more, such as 99,999,999.6, takes the power form.
        if (std::fabs(whole) >= 1e8) return PowerOfTen(value);
        return english.toString(whole, 'f', 0);
    }
    // Three significant digits; a value that rounds up to the next decade keeps three.
    const int decimals = std::max(0, 2 - static_cast<int>(std::floor(std::log10(magnitude))));
    const QString text = WithoutTrailingZeros(QString::number(value, 'f', decimals));
    // 999.7 rounds to "1000" with no decimals, so it is rewritten with a separator as "1,000".
    if (std::fabs(text.toDouble()) >= 1000) return english.toString(std::round(value), 'f', 0);
    return text;
}

} // namespace talvero
