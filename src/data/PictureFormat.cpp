/*
 * Formats a number by a picture. Parse reads the picture into a prefix, a suffix, the required
 * integer digits, the least and most decimals, and whether to group. Digits turns the magnitude
 * into integer and fraction digit strings rounded at the most decimals. FormatFloat then drops
 * optional decimals, pads required integer digits, inserts group separators and adds the sign,
 * prefix and suffix. NaN and infinities skip the picture.
 */
#include "data/PictureFormat.h"

#include <QByteArray>
#include <cmath>
#include <cstdio>

namespace talvero {
namespace {

bool IsPictureChar(QChar c) {
    return c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char('.') ||
           c == QLatin1Char(',');
}

struct Picture {
    QString prefix, suffix;
    int minInteger = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
};

Picture Parse(const QString& text) {
    Picture p;
    int first = 0;
    // Everything before the first and after the last of "#0.," is copied; other characters between
    // them are ignored by the loop below.
    while (first < text.size() && !IsPictureChar(text[first]))
        ++first;
    int last = static_cast<int>(text.size()) - 1;
    while (last >= first && !IsPictureChar(text[last]))
        --last;
    p.prefix = text.left(first);
    p.suffix = text.mid(last + 1);
    bool afterPoint = false;
    for (int k = first; k <= last; ++k) {
        const QChar c = text[k];
        if (c == QLatin1Char('.')) {
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            if (!afterPoint) p.grouping = true;
        } else if (afterPoint) {
            // minDecimals becomes the position of the last "0" after the point, so "0.#0" requires
            // 2 decimals and "0.0#" requires 1 of at most 2.
            if (c == QLatin1Char('0')) p.minDecimals = p.maxDecimals + 1;
            if (c == QLatin1Char('0') || c == QLatin1Char('#')) ++p.maxDecimals;
        } else if (c == QLatin1Char('0')) {
            ++p.minInteger;
        }
    }
    // Digits before the first "0" are optional; "0" after a "#" still counts as fixed.
    return p;
}

// The decimal digits of |value| rounded half away from zero to `decimals` places, as an
// integer part without leading zeros ("0" for none) and a fraction of `decimals` digits.
void Digits(double magnitude, int decimals, QByteArray& integer, QByteArray& fraction) {
    integer = "0";
    fraction = QByteArray(decimals, '0');
    if (magnitude == 0) return;
    char buffer[40];
    // 15 significant digits with pointAt = exponent + 1. For 2.675: digits "267500000000000",
    // pointAt 1. With 2 decimals, keep is 3 and digit '5' rounds "267" up to "268", giving integer
    // "2" and fraction "68".
    std::snprintf(buffer, sizeof buffer, "%.14e", magnitude);
    const QByteArray text(buffer);
    const qsizetype e = text.indexOf('e');
    QByteArray digits = text.left(1) + text.mid(2, e - 2); // 15 significant digits
    const int pointAt = text.mid(e + 1).toInt() + 1;       // digits before the point
    const int keep = pointAt + decimals;
    // A negative keep means the value is below half of the last place and stays zero. keep 0 still
    // rounds: 0.006 with 2 decimals truncates to nothing, carries to "1" and yields fraction "01".
    if (keep < 0) return;
    bool roundUp = false;
    if (keep < digits.size()) {
        roundUp = digits[keep] >= '5';
        digits.truncate(keep);
    } else {
        digits.append(QByteArray(keep - digits.size(), '0'));
    }
    int shift = 0;
    if (roundUp) {
        qsizetype k = digits.size() - 1;
        while (k >= 0 && digits[k] == '9')
            digits[k--] = '0';
        if (k >= 0) {
            digits[k] = static_cast<char>(digits[k] + 1);
        } else {
            // A carry out of all nines adds a digit in front: 9.996 with 2 decimals becomes
            // "1000", giving integer "10".
            digits.prepend('1');
            shift = 1;
        }
    }
    const int integerDigits = pointAt + shift;
    if (integerDigits > 0) {
        integer = digits.left(integerDigits);
        fraction = digits.mid(integerDigits);
    } else {
        integer = "0";
        // No integer digits: the fraction gets -integerDigits leading zeros before the kept
        // digits.
        fraction = QByteArray(-integerDigits, '0') + digits;
    }
    qsizetype nonZero = 0;
    while (nonZero < integer.size() && integer[nonZero] == '0')
        ++nonZero;
    integer = nonZero == integer.size() ? QByteArray("0") : integer.mid(nonZero);
}

} // namespace

QString FormatFloat(const QString& picture, double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    const Picture p = Parse(picture);
    QByteArray integer, fraction;
    Digits(std::abs(value), p.maxDecimals, integer, fraction);
    // Tested after rounding, so -0.001 with "0.00" is treated as zero and gets no minus sign.
    const bool zero = integer == "0" && fraction.count('0') == fraction.size();

    while (fraction.size() > p.minDecimals && fraction.endsWith('0'))
        fraction.chop(1);
    // Without a required integer digit, "#.##" writes 0.5 as ".5"; the check below writes "0" when
    // nothing at all is left.
    if (integer == "0" && p.minInteger == 0) integer.clear();
    while (integer.size() < p.minInteger)
        integer.prepend('0');
    if (p.grouping)
        for (qsizetype k = integer.size() - 3; k > 0; k -= 3)
            integer.insert(k, ',');

    QString result = p.prefix;
    if (value < 0 && !zero) result += QLatin1Char('-');
    result += QString::fromLatin1(integer);
    if (!fraction.isEmpty()) result += QLatin1Char('.') + QString::fromLatin1(fraction);
    if (integer.isEmpty() && fraction.isEmpty()) result += QLatin1Char('0');
    return result + p.suffix;
}

} // namespace talvero
