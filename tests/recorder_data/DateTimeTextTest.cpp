#include "data/DateTimeText.h"

#include <gtest/gtest.h>

using namespace talvero;

TEST(DateTimeText, DayNumbersAndQtTypes) {
    struct Case {
        QDateTime when;
        double days;
    };
    const Case cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0},
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2},
        {QDateTime(QDate(1999, 12, 30), QTime(12, 0)), 36524.5},
        {QDateTime(QDate(2000, 1, 1), QTime(6, 0)), 36526.25},
        {QDateTime(QDate(2003, 7, 15), QTime(10, 0)), 37817 + 10.0 / 24},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ToDateTime(c.when), c.days) << c.days;
        EXPECT_EQ(ToQDateTime(c.days), c.when) << c.days;
        EXPECT_EQ(ToQDate(c.days), c.when.date()) << c.days;
        EXPECT_EQ(ToQTime(c.days), c.when.time()) << c.days;
    }
    // a value a hair below midnight is the next day, not 24:00
    EXPECT_EQ(ToQDateTime(36526.0 - 1e-10), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    EXPECT_EQ(IsoText(37817 + 10.0 / 24), QStringLiteral("2003-07-15T10:00:00"));
}

TEST(DateTimeText, RecorderAndMatrixTexts) {
    struct Case {
        const char* text;
        bool matrixForm;
        QDateTime expected; // invalid = no date
    };
    const Case cases[] = {
        {"150720031000", false, QDateTime(QDate(2003, 7, 15), QTime(10, 0))},
        {"010120000000", false, QDateTime(QDate(2000, 1, 1), QTime(0, 0))},
        {"290220001359", false, QDateTime(QDate(2000, 2, 29), QTime(13, 59))},
        {"290220011359", false, {}},
        {"320120031000", false, {}},
        {"150720032400", false, {}},
        {"15072003100", false, {}},
        {"15072003100a", false, {}},
        {"000000000000", false, {}},
        {"9912311530", true, QDateTime(QDate(1999, 12, 31), QTime(15, 30))},
        {"0001011200", true, QDateTime(QDate(2000, 1, 1), QTime(12, 0))},
        {"7001010000", true, QDateTime(QDate(1970, 1, 1), QTime(0, 0))},
        {"6912312359", true, QDateTime(QDate(2069, 12, 31), QTime(23, 59))},
        {"9913011530", true, {}},
        {"99-2311530", true, {}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        const auto value = c.matrixForm ? ParseMatrixDateText(text) : ParseRecorderDateText(text);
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
    const Case cases[] = {
        {QTime(23, 59, 30), false, 1, QTime(0, 0)},
        {QTime(23, 59, 30), true, 0, QTime(23, 59)},
        {QTime(10, 15, 29), false, 0, QTime(10, 15)},
        {QTime(10, 15, 30), false, 0, QTime(10, 16)},
        {QTime(10, 59, 45), false, 0, QTime(11, 0)},
        {QTime(10, 15, 10, 250), false, 0, QTime(10, 15, 0, 250)}, // milliseconds stay
        {QTime(0, 0), false, 0, QTime(0, 0)},
    };
    const QDate day(2003, 7, 15);
    for (const auto& c : cases) {
        const DateTime rounded = RoundToMinute(ToDateTime(day, c.time), c.truncate);
        EXPECT_EQ(ToQDateTime(rounded), QDateTime(day.addDays(c.dayShift), c.expected))
            << c.time.toString().toStdString() << (c.truncate ? " truncated" : "");
    }
}
