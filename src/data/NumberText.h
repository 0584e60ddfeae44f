#pragma once

// The number forms of the program's text files: integers without leading zeros, 32-bit
// unsigned counts, and reals in the fixed scientific form of width 23
// (36524.5 is " 3.65245000000000E+0004"). Readers accept any ordinary decimal or
// scientific notation regardless of the system locale.

#include <QString>
#include <cstdint>
#include <optional>

namespace talvero {

QString IntText(long long value);
QString UIntText(std::uint32_t value);
QString RealText(double value);
// The count with the noun that agrees with it: "1 measurement", "2 measurements".
QString CountedText(long long count, const QString& one, const QString& many);

// Whole number of the trimmed text, or nothing when it is none.
std::optional<long long> ParseInteger(const QString& text);
// A real in decimal or scientific notation, "." or "," as separator; nothing when none.
std::optional<double> ParseReal(const QString& text);

// A number as people write it in a table or a tool tip, in English: three significant
// digits, whole numbers from 1,000 on with thousands separators (28,390,700), and from
// 10^8 on or below 0.001 as a power of ten (2.73 × 10⁸, 4.1 × 10⁻⁵). Files keep the full
// precision; this is for reading only.
QString ReadableNumber(double value);

} // namespace talvero
