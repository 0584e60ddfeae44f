/*
 * Tests the record helpers: decoding the setup code into versions, options and serial number,
 * rounding, converting class values to recorder codes and back, completing class limits, and the
 * fixed 23-character real-number text with its parsers.
 */
#include "data/Records.h"
#include "data/Errors.h"
#include "data/NumberText.h"

#include <gtest/gtest.h>

using namespace talvero;

TEST(ApplySetupCode, DerivesIdentityAndModel) {
    struct Case {
        const char* code;
        int sw, hw, wind, tempr, ext, serial;
        const char* model;
    };
    // The code is five two-digit fields (software, hardware, wind, temperature, extra) followed by
    // a serial of any length, so 0123 and 7 both parse.
    const Case cases[] = {
        {"4203010101123", 42, 3, 1, 1, 1, 123, "QM560 W/T"},
        {"3903000100123", 39, 3, 0, 1, 0, 123, "QM460"},
        {"41030000000123", 41, 3, 0, 0, 0, 123, "QM560"},
        {"40030100007", 40, 3, 1, 0, 0, 7, "QM560 W/T"},
    };
    for (const auto& c : cases) {
        SettingTyp s;
        s.SetupCode = QString::fromLatin1(c.code);
        ApplySetupCode(s);
        EXPECT_EQ(s.SWVersion, c.sw) << c.code;
        EXPECT_EQ(s.HWVersion, c.hw) << c.code;
        EXPECT_EQ(s.WindVersion, c.wind) << c.code;
        EXPECT_EQ(s.TemprVersion, c.tempr) << c.code;
        EXPECT_EQ(s.ExtVersion, c.ext) << c.code;
        EXPECT_EQ(s.SerialNo, c.serial) << c.code;
        EXPECT_EQ(s.HasWind, c.wind != 0) << c.code;
        EXPECT_EQ(s.HasTempr, c.tempr != 0) << c.code;
        EXPECT_EQ(s.HasExt, c.ext != 0) << c.code;
        // The model text depends on the software version and on whether the wind option is set.
        EXPECT_EQ(ModelText(s), QString::fromLatin1(c.model)) << c.code;
    }
}

TEST(ApplySetupCode, BadSerialKeepsEarlierFieldsAndThrows) {
    SettingTyp s;
    // The serial part holds a letter, so ApplySetupCode throws after the five fields are stored
    // but before SerialNo is.
    s.SetupCode = QStringLiteral("4203010101A23");
    EXPECT_THROW(ApplySetupCode(s), ConvertError);
    EXPECT_EQ(s.SWVersion, 42);
    EXPECT_EQ(s.ExtVersion, 1);
    EXPECT_EQ(s.SerialNo, 0);
}

TEST(Nearest, TiesGoToEven) {
    // Halfway cases go to the even neighbour, negatives included; 0.51 and 2.49 show that values
    // off the tie round as usual.
    const std::pair<double, double> cases[] = {{0.5, 0},   {1.5, 2},  {2.5, 2}, {-0.5, 0},
                                               {-1.5, -2}, {0.51, 1}, {2.49, 2}};
    for (auto [x, expected] : cases)
        EXPECT_EQ(nearest(x), expected) << x;
}

TEST(RecorderCode, SendingIsRoundedAndLimited) {
    struct Case {
        ClassKind kind;
        double value;
        int code;
    };
    // Amplitude, temperature and wind codes are clamped to 0..255: 2100 and 130 give 255 and -10
    // gives 0. Frequency codes fall as the value rises, and 0 gives 5000.
    const Case cases[] = {
        {ClassKind::Amplitude, 2100, 255},  {ClassKind::Amplitude, 2000, 255},
        {ClassKind::Amplitude, 4, 1},       {ClassKind::Amplitude, -10, 0},
        {ClassKind::Frequency, 0, 5000},    {ClassKind::Frequency, 250, 5},
        {ClassKind::Frequency, 10, 100},    {ClassKind::Temperature, -40, 0},
        {ClassKind::Temperature, 125, 255}, {ClassKind::Temperature, 130, 255},
        {ClassKind::Wind, 40, 255},         {ClassKind::Wind, 50, 255},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToRecorderCode(c.kind, c.value), c.code) << c.value;
}

TEST(RecorderCode, Receiving) {
    EXPECT_EQ(FromRecorderCode(ClassKind::Wind, 255), 40);
    EXPECT_EQ(FromRecorderCode(ClassKind::Temperature, 0), -40);
    EXPECT_EQ(FromRecorderCode(ClassKind::Amplitude, 255), 2000);
    EXPECT_EQ(FromRecorderCode(ClassKind::Frequency, 100), 10);
    EXPECT_EQ(FromRecorderCode(ClassKind::Frequency, 0), 0); // no period, no infinity
}

TEST(ClassLimits, CompletionSetsLastUpperToTop) {
    ClassLimits c;
    // Index 0 is the class count, 1 the lowest value and 2 the top, with the inner limits after
    // them. Class 1 therefore spans 10..50, class 2 starts at 50, and the last class, 4, ends at
    // the top 200.
    const int values[] = {4, 10, 200, 50, 100, 150};
    for (int i = 0; i < 6; ++i)
        c[i] = values[i];
    CompleteClassLimits(c);
    EXPECT_EQ(c.Lowest(), 10);
    EXPECT_EQ(c.Top(), 200);
    EXPECT_EQ(c.Upper(1), 50);
    EXPECT_EQ(c.Upper(4), 200);
    EXPECT_EQ(c.Lower(1), 10);
    EXPECT_EQ(c.Lower(2), 50);
}

TEST(NumberText, RealFormOfWidth23) {
    // A sign slot (space or minus), one digit, a point, 14 more digits, E, the exponent sign and
    // four exponent digits; 1e-300 shows a three-digit exponent padded to four.
    const std::pair<double, const char*> cases[] = {
        {36524.5, " 3.65245000000000E+0004"},
        {0.0, " 0.00000000000000E+0000"},
        {-0.125, "-1.25000000000000E-0001"},
        {1e-300, " 1.00000000000000E-0300"},
    };
    for (auto [value, text] : cases) {
        EXPECT_EQ(RealText(value), QString::fromLatin1(text));
        EXPECT_EQ(RealText(value).size(), 23);
        // For each of these values, reading the text back gives the same double.
        EXPECT_DOUBLE_EQ(*ParseReal(RealText(value)), value);
    }
}

TEST(NumberText, ReadersAcceptOrdinaryNotations) {
    EXPECT_DOUBLE_EQ(*ParseReal(QStringLiteral("36524.5")), 36524.5);
    // A comma is taken as the decimal point, and spaces around the number are ignored.
    EXPECT_DOUBLE_EQ(*ParseReal(QStringLiteral(" 3,5 ")), 3.5);
    EXPECT_DOUBLE_EQ(*ParseReal(QStringLiteral("1e3")), 1000);
    EXPECT_FALSE(ParseReal(QStringLiteral("")));
    EXPECT_FALSE(ParseReal(QStringLiteral("abc")));
    EXPECT_EQ(*ParseInteger(QStringLiteral("-17")), -17);
    EXPECT_FALSE(ParseInteger(QStringLiteral("1.5")));
}
