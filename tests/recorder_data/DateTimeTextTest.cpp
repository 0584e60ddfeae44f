/*
 * Tests the conversions between DateTime and Qt's types, and the program's texts of a date. A
 * DateTime counts days from 30 December 1899, with the fraction as the time of day. The recorder
 * text is twelve digits: day, month, four-digit year, hour, minute. The matrix text is ten digits
 * with a two-digit year, which reads 70..99 as 19xx and 00..69 as 20xx. Each parsed text must
 * format back to itself, and each ISO text must parse back to the same value.
 */
#include "data/DateTimeText.h"

#include <gtest/gtest.h>

using namespace talvero;

TEST(DateTimeText, DayNumbersAndQtTypes) {
    struct Case {
        QDateTime when;
        double days;
    };
    // A negative value takes its day from the whole part and its time from the absolute fraction:
    // -1.25 is day -1, 29 December 1899, at 0.25 × 24 = 06:00.
    const Case cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC), 0},
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC), 2},
        {QDateTime(QDate(1999, 12, 30), QTime(12, 0), Qt::UTC), 36524.5},
        {QDateTime(QDate(2000, 1, 1), QTime(6, 0), Qt::UTC), 36526.25},
        {QDateTime(QDate(2003, 7, 15), QTime(10, 0), Qt::UTC), 37817 + 10.0 / 24},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0), Qt::UTC), -1.25},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ToDateTime(c.when.date(), c.when.time()), c.days) << c.days;
        EXPECT_EQ(ToQDateTime(c.days), c.when) << c.days;
        EXPECT_EQ(ToQDate(c.days), c.when.date()) << c.days;
        EXPECT_EQ(ToQTime(c.days), c.when.time()) << c.days;
    }
    // a value a hair below midnight is the next day, not 24:00
    EXPECT_EQ(ToQDateTime(36526.0 - 1e-10), QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(IsoText(37817 + 10.0 / 24), QStringLiteral("2003-07-15T10:00:00"));
}

TEST(DateTimeText, RecorderAndMatrixTexts) {
    struct Case {
        const char* text;
        bool matrixForm;
        QDateTime expected; // invalid = no date
    };
    // Each rejected recorder text fails for one reason: 29 February in 2001, day 32, hour 24,
    // eleven digits, a letter, and a zero day and month.
    const Case cases[] = {
        {"150720031000", false, QDateTime(QDate(2003, 7, 15), QTime(10, 0), Qt::UTC)},
        {"010120000000", false, QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC)},
        {"290220001359", false, QDateTime(QDate(2000, 2, 29), QTime(13, 59), Qt::UTC)},
        {"290220011359", false, {}},
        {"320120031000", false, {}},
        {"150720032400", false, {}},
        {"15072003100", false, {}},
        {"15072003100a", false, {}},
        {"000000000000", false, {}},
        {"9912311530", true, QDateTime(QDate(1999, 12, 31), QTime(15, 30), Qt::UTC)},
        {"0001011200", true, QDateTime(QDate(2000, 1, 1), QTime(12, 0), Qt::UTC)},
        {"7001010000", true, QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC)},
        {"6912312359", true, QDateTime(QDate(2069, 12, 31), QTime(23, 59), Qt::UTC)},
        {"9913011530", true, {}},
        {"99-2311530", true, {}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        const auto value = c.matrixForm ? ParseMatrixDateText(text) : ParseRecorderDateText(text);
        // Parse and expectation must first agree on whether there is a date; the formatter must
        // then give back the input text digit for digit, zero padding included.
        ASSERT_EQ(value.has_value(), c.expected.isValid()) << c.text;
        if (!value) continue;
        EXPECT_EQ(ToQDateTime(*value), c.expected) << c.text;
        EXPECT_EQ(c.matrixForm ? MatrixDateText(*value) : RecorderDateText(*value), text);
    }
}

TEST(DateTimeText, RoundToMinute) {
    struct Case {
        QTime time;
        bool truncate;
        int dayShift;
        QTime expected;
    };
    // Rounding is half up at 30 seconds and carries through the hour and the day, so 23:59:30
    // becomes 00:00 of the next day, while truncation keeps 23:59. Seconds are dropped but
    // milliseconds stay: 10:15:10.250 gives 10:15:00.250.
    const Case cases[] = {
        {QTime(23, 59, 30), false, 1, QTime(0, 0)},
        {QTime(23, 59, 30), true, 0, QTime(23, 59)},
        {QTime(10, 15, 29), false, 0, QTime(10, 15)},
        {QTime(10, 15, 30), false, 0, QTime(10, 16)},
        {QTime(10, 59, 45), false, 0, QTime(11, 0)},
        {QTime(10, 15, 10, 250), false, 0, QTime(10, 15, 0, 250)}, // milliseconds stay
        {QTime(0, 0), false, 0, QTime(0, 0)},
    };
    // A fixed day lets dayShift express a carry into the following day.
    const QDate day(2003, 7, 15);
    for (const auto& c : cases) {
        const DateTime rounded = RoundToMinute(ToDateTime(day, c.time), c.truncate);
        EXPECT_EQ(ToQDateTime(rounded), QDateTime(day.addDays(c.dayShift), c.expected, Qt::UTC))
            << c.time.toString().toStdString() << (c.truncate ? " truncated" : "");
    }
}

// The program's own texts of a date: the same on every computer, the time at midnight
// too, never a zone name.
TEST(DateTimeText, ShownAndIsoTexts) {
    // DateTimeText cuts milliseconds rather than rounding them, so 11:59:59.712 shows as 11:59:59.
    // The ISO text keeps them, and ParseIsoText returns the exact value, milliseconds included.
    struct Case {
        DateTime value;
        const char* date;
        const char* dateTime;
        const char* iso;
    } cases[] = {
        {*DateTimeFromFields(2003, 3, 30, 2, 30), "30.03.2003", "30.03.2003 02:30:00",
         "2003-03-30T02:30:00"},
        {*DateTimeFromFields(2003, 10, 26, 2, 30), "26.10.2003", "26.10.2003 02:30:00",
         "2003-10-26T02:30:00"},
        {*DateTimeFromFields(2004, 2, 29), "29.02.2004", "29.02.2004 00:00:00",
         "2004-02-29T00:00:00"},
        {*DateTimeFromFields(2003, 8, 2, 23, 59, 59), "02.08.2003", "02.08.2003 23:59:59",
         "2003-08-02T23:59:59"},
        {ToDateTime(QDate(2003, 7, 1), QTime(11, 59, 59, 712)), "01.07.2003", "01.07.2003 11:59:59",
         "2003-07-01T11:59:59.712"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateText(c.value), QLatin1String(c.date));
        EXPECT_EQ(DateTimeText(c.value), QLatin1String(c.dateTime));
        EXPECT_EQ(IsoText(c.value), QLatin1String(c.iso));
        EXPECT_EQ(ParseIsoText(QLatin1String(c.iso)), c.value) << c.iso;
    }
}

// Minutes are required and seconds optional, a date alone means midnight, and surrounding blanks
// are allowed. An impossible day, hour 24, hours without minutes, a zone suffix, the dotted form
// and empty text all give no value.
TEST(DateTimeText, ParseIsoText) {
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    } cases[] = {
        {"2003-03-30T02:30", DateTimeFromFields(2003, 3, 30, 2, 30)},
        {"2003-03-30T03:30:15", DateTimeFromFields(2003, 3, 30, 3, 30, 15)},
        {"2003-03-30", DateTimeFromFields(2003, 3, 30)},
        {" 2004-02-29T23:59 ", DateTimeFromFields(2004, 2, 29, 23, 59)},
        {"2003-02-29T10:00", std::nullopt},
        {"2003-07-15T24:30", std::nullopt},
        {"2003-07-15T10", std::nullopt},
        {"2003-07-15T10:00Z", std::nullopt}, // a zone is no part of a recorder's time
        {"15.07.2003 10:00", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseIsoText(QLatin1String(c.text)), c.expected) << c.text;
}
