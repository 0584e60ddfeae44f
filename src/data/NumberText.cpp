#include "data/NumberText.h"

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
    std::snprintf(buffer, sizeof buffer, "%.14E", std::fabs(value));
    // buffer: d.ddddddddddddddE±xx[x]
    const QString text = QString::fromLatin1(buffer);
    const qsizetype e = text.indexOf(QLatin1Char('E'));
    const QString mantissa = text.left(e);
    const QChar sign = text.at(e + 1);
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
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

QString CountedText(long long count, const QString& one, const QString& many) {
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}

} // namespace talvero
