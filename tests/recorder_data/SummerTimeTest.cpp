/*
 * Tests the table of summer-time periods read from SZ.TXT, one line per year in the form
 * year:dd.mm/hh:mm-dd.mm/hh:mm. Inside a period FromRecorderTime adds an hour (1/24 of a day) and
 * ToRecorderTime subtracts it; outside any period nothing shifts. Loading replaces the table and
 * keeps at most MaxEntries periods. Bad lines are skipped, but the read throws a ConvertError that
 * names the first one. The shipped file must hold each year's last Sunday of March to last Sunday
 * of October.
 */
#include "data/SummerTime.h"
#include "data/DateTimeText.h"
#include "data/Errors.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace talvero;

namespace {

// The result is used without a check, so callers pass only valid fields.
DateTime At(int y, int mo, int d, int h, int mi = 0, int s = 0) {
    return *DateTimeFromFields(y, mo, d, h, mi, s);
}

// A table loaded from a file the test writes.
class ProgramTable : public testing::Test {
protected:
    SummerTimeTable table;

    // Writes the bytes as given, with no line-end conversion. The QFile closes when the function
    // returns, so the file is complete before the caller loads the path.
    QString writeFile(const QByteArray& content) {
        const QString path = dir.filePath(QStringLiteral("SZ.TXT"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }

    QTemporaryDir dir;
};

// One line per year from firstYear, all with the same dates and each closed by CR LF; Lines(60)
// spans 2000 to 2059.
QByteArray Lines(int count, int firstYear = 2000) {
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += QByteArray::number(firstYear + i) + ":25.03/02:00-25.10/03:00\r\n";
    return text;
}

} // namespace

TEST_F(ProgramTable, ShiftsInsideTheListedPeriodOnly) {
    table.load(writeFile("2003:30.03/02:00-26.10/03:00\r\n"));
    ASSERT_EQ(table.periods().size(), 1);
    struct Case {
        DateTime value;
        bool summer;
    };
    // The begin, 30 March 02:00, already counts as summer time, and the end, 26 October 03:00, no
    // longer does; 2004 has no period, so July there is not shifted.
    const Case cases[] = {
        {At(2003, 3, 30, 2), true},   {At(2003, 3, 30, 1, 59, 59), false},
        {At(2003, 10, 26, 3), false}, {At(2003, 10, 26, 2, 59, 59), true},
        {At(2003, 7, 15, 10), true},  {At(2004, 7, 15, 10), false},
        {At(2003, 1, 15, 10), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(table.isSummerTime(c.value), c.summer) << IsoText(c.value).toStdString();
        EXPECT_DOUBLE_EQ(FromRecorderTime(c.value, table), c.value + (c.summer ? 1.0 / 24 : 0));
        EXPECT_DOUBLE_EQ(ToRecorderTime(c.value, table), c.value - (c.summer ? 1.0 / 24 : 0));
    }
    // 10:00 from the recorder, in July 2003, comes out as 11:00 UTC.
    EXPECT_EQ(ToQDateTime(FromRecorderTime(At(2003, 7, 15, 10), table)),
              QDateTime(QDate(2003, 7, 15), QTime(11, 0), Qt::UTC));
}

TEST_F(ProgramTable, MissingFileEmptiesTheTableAndNothingShifts) {
    table.load(writeFile("2003:30.03/02:00-26.10/03:00\r\n"));
    // Loading a missing file clears the period from the earlier load instead of keeping it.
    table.load(dir.filePath(QStringLiteral("none/SZ.TXT")));
    EXPECT_TRUE(table.periods().isEmpty());
    const DateTime july = At(2003, 7, 15, 10);
    EXPECT_FALSE(table.isSummerTime(july));
    EXPECT_EQ(FromRecorderTime(july, table), july);
    EXPECT_EQ(ToRecorderTime(july, table), july);
}

TEST_F(ProgramTable, AtMostFiftyPeriodsAreKept) {
    table.load(writeFile(Lines(60)));
    ASSERT_EQ(table.periods().size(), SummerTimeTable::MaxEntries);
    // 60 lines give 50 periods, 2000 to 2049; the line for 2050 and all after it are dropped.
    EXPECT_TRUE(table.isSummerTime(At(2049, 7, 1, 0)));
    EXPECT_FALSE(table.isSummerTime(At(2050, 7, 1, 0)));
}

TEST(SummerTimeTable, BadLinesAreSkippedAndTheFirstIsReported) {
    struct Case {
        const char* name;
        QByteArray content;
        int expectedLine;
        int expectedPeriods;
    };
    const Case cases[] = {
        {"blank line between", Lines(2) + "\r\n" + Lines(1, 2010), 3, 3},
        {"no end", "2003:30.03/02:00\r\n" + Lines(1), 1, 1},
        {"31 February", Lines(1) + "2003:31.02/02:00-26.10/03:00\r\n", 2, 1},
        {"hour 25", "2003:30.03/25:00-26.10/03:00\r\n", 1, 0},
        {"minute 60", "2003:30.03/02:00-26.10/03:60\r\n", 1, 0},
        {"letters", Lines(1) + Lines(1, 2001) + "2OO2:30.03/02:00-26.10/03:00\r\n", 3, 2},
        {"end before begin", "2003:26.10/03:00-30.03/02:00\r\n", 1, 0},
        {"trailing text", "2003:30.03/02:00-26.10/03:00x\r\n", 1, 0},
        {"year of eight digits", "20032003:30.03/02:00-26.10/03:00\r\n", 1, 0},
        {"empty file", "", 1, 0},
        {"only blank lines", "\r\n \r\n", 1, 0},
    };
    for (const auto& c : cases) {
        SummerTimeTable table;
        // The period added here must be gone after read, since each expected count holds only good
        // lines of the file.
        table.add({1, 2});
        try {
            table.read(QStringLiteral("/prog/SZ.TXT"), c.content);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ConvertError& e) {
            EXPECT_TRUE(
                e.text().startsWith(QStringLiteral("SZ.TXT, line %1: ").arg(c.expectedLine)))
                << c.name << ": " << e.text().toStdString();
        }
        EXPECT_EQ(table.periods().size(), c.expectedPeriods) << c.name;
    }
}

TEST(SummerTimeTable, TrailingBlankLinesAndSpacesAreAccepted) {
    SummerTimeTable table;
    // Spaces around the fields, a bare LF and blank lines at the end are all accepted.
    table.read(QStringLiteral("SZ.TXT"), "2003: 30.03/02:00 - 26.10/03:00\n\r\n\r\n");
    ASSERT_EQ(table.periods().size(), 1);
    EXPECT_EQ(table.periods().first(), (SummerTimePeriod{At(2003, 3, 30, 2), At(2003, 10, 26, 3)}));
}

TEST(SummerTimeTable, ShippedFileListsTheEuropeanPeriods) {
    const QString path = QStringLiteral(TALVERO_RUNTIME_DIR "/SZ.TXT");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray content = f.readAll();
    // Splitting on LF leaves the CR on each line and an empty piece after the last line end.
    const QList<QByteArray> lines = content.split('\n');
    ASSERT_EQ(lines.size(), 51); // 50 lines, each closed by CR LF
    EXPECT_TRUE(lines.last().isEmpty());
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(lines[i].endsWith('\r')) << i;
    EXPECT_EQ(lines[0], "2000:26.03/02:00-29.10/03:00\r");
    EXPECT_EQ(lines[3], "2003:30.03/02:00-26.10/03:00\r");
    EXPECT_EQ(lines[24], "2024:31.03/02:00-27.10/03:00\r");
    EXPECT_EQ(lines[49], "2049:28.03/02:00-31.10/03:00\r");

    SummerTimeTable table;
    table.load(path);
    ASSERT_EQ(table.periods().size(), 50);
    for (int i = 0; i < 50; ++i) {
        const QDateTime begin = ToQDateTime(table.periods()[i].Begin);
        const QDateTime end = ToQDateTime(table.periods()[i].End);
        SCOPED_TRACE(lines[i].toStdString());
        EXPECT_EQ(begin.date().year(), 2000 + i);
        EXPECT_EQ(begin.date().dayOfWeek(), Qt::Sunday);
        EXPECT_EQ(end.date().dayOfWeek(), Qt::Sunday);
        // the last Sunday: a week later is another month
        EXPECT_EQ(begin.date().addDays(7).month(), 4);
        EXPECT_EQ(end.date().addDays(7).month(), 11);
        EXPECT_EQ(begin.time(), QTime(2, 0));
        EXPECT_EQ(end.time(), QTime(3, 0));
    }
}
