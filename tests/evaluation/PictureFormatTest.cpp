/*
 * Tests FormatFloat, which writes a double according to a picture string: '#' is an optional
 * digit, '0' a required one, ',' groups thousands and other characters are copied unchanged.
 * Halves round away from zero on the decimal value as written, so 2.675 and 1.005 round up
 * although their doubles lie just below the half, and -2.25 gives -2.3. A value that rounds to
 * zero shows no minus sign, and infinity and NaN are written as names.
 */
#include "data/PictureFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace talvero;

TEST(FormatFloat, PicturesOfTheProgram) {
    struct Case {
        const char* picture;
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {"####0.0#", 22.137, "22.14"},
        {"####0.0#", 22.1, "22.1"},
        {"####0.0#", 20, "20.0"},
        {"####0.0#", 0, "0.0"},
        {"####0.0#", 0.004, "0.0"},
        {"####0.0#", 0.005, "0.01"},
        {"####0.0#", 123456.789, "123456.79"},
        {"####0.0##", 1.23456, "1.235"},
        {"####0.0##", 1.2, "1.2"},
        {"##0.0", 2.25, "2.3"},
        {"##0.0", -2.25, "-2.3"},
        {"##0.0", -0.04, "0.0"},
        {"##0.0", 99.96, "100.0"},
        {"#######0", 36500.4, "36500"},
        {"#######0", 36500.5, "36501"},
        {"#######0", -0.5, "-1"},
        {"#######0", 7.84e11, "784000000000"},
        {"0.00", 2.675, "2.68"},
        {"0.00", 1.005, "1.01"},
        {"0.00", 0.125, "0.13"},
        {"0.00", 9.999, "10.00"},
        {"##0", 100.4, "100"},
        {"#.##", 0.5, ".5"},
        {"00.0", 3.14159, "03.1"},
        {"#,##0", 1234567.0, "1,234,567"},
        {"0.0 %", 12.34, "12.3 %"},
        {"####0.0", 1e-20, "0.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(QString::fromLatin1(c.picture), c.value),
                  QString::fromLatin1(c.expected))
            << c.picture << " " << c.value;
}

TEST(FormatFloat, NonFiniteValuesAreNamed) {
    EXPECT_EQ(FormatFloat(QStringLiteral("0.0"), std::numeric_limits<double>::infinity()),
              QStringLiteral("INF"));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.0"), std::nan("")), QStringLiteral("NAN"));
}
