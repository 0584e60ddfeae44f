/*
 * Checks ReadableNumber, which writes a double for display: three significant digits below 1,000,
 * whole numbers with comma groups below 10⁸, and powers of ten with superscript exponents from 10⁸
 * up or below 0.001.
 */
#include "data/NumberText.h"

#include <gtest/gtest.h>
#include <limits>

namespace talvero {
namespace {

TEST(ReadableNumber, WritesNumbersAsPeopleWriteThem) {
    // The form is chosen after rounding: 999.6 becomes 1,000, and 99999999.7 becomes 10⁸ and so
    // switches to the power form, where a mantissa of exactly 1 is left out.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {28390700, "28,390,700"},
        {28390712.4, "28,390,712"},
        {2.727e8, "2.73 × 10⁸"},
        {0.02609, "0.0261"},
        {0, "0"},
        {1, "1"},
        {1.23456, "1.23"},
        {12.345, "12.3"},
        {125, "125"},
        {999.6, "1,000"}, // rounds up into the next decade
        {1000, "1,000"},
        {99999999.7, "10⁸"}, // rounds up to 10^8
        {1e10, "10¹⁰"},
        {2.5e10, "2.5 × 10¹⁰"},
        {0.5, "0.5"},
        {0.001, "0.001"},
        {0.000041, "4.1 × 10⁻⁵"},
        {-0.02609, "-0.0261"},
        {-3.5e9, "-3.5 × 10⁹"},
        {-28390700, "-28,390,700"},
        {std::numeric_limits<double>::infinity(), "∞"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadableNumber(c.value), QString::fromUtf8(c.text)) << c.value;
}

} // namespace
} // namespace talvero
