// Build step: writes the SZ.TXT that ships beside the program, with the European
// summer-time periods (02:00 on the last Sunday of March to 03:00 on the last Sunday of
// October, local time) of the years asked for.
//
//   talvero_make_sz FIRST_YEAR LAST_YEAR OUTPUT

#include "data/DateTimeText.h"
#include "data/Errors.h"
#include "data/SummerTime.h"
#include "data/TextLines.h"

#include <QDate>
#include <cstdio>
#include <cstdlib>

namespace {

QDate LastSunday(int year, int month) {
    QDate day = QDate(year, month, 1).addMonths(1).addDays(-1);
    while (day.dayOfWeek() != Qt::Sunday)
        day = day.addDays(-1);
    return day;
}

} // namespace

int main(int argc, char* argv[]) {
    using namespace talvero;
    if (argc != 4) {
        std::fprintf(stderr, "usage: talvero_make_sz FIRST_YEAR LAST_YEAR OUTPUT\n");
        return 2;
    }
    const int first = std::atoi(argv[1]);
    const int last = std::atoi(argv[2]);
    if (first < 1900 || last < first || last - first >= SummerTimeTable::MaxEntries) {
        std::fprintf(stderr, "talvero_make_sz: the table holds 1 to %d years from 1900 on\n",
                     SummerTimeTable::MaxEntries);
        return 2;
    }
    TextLineWriter out;
    for (int year = first; year <= last; ++year)
        out.add(SummerTimeLine({ToDateTime(LastSunday(year, 3), QTime(2, 0)),
                                ToDateTime(LastSunday(year, 10), QTime(3, 0))}));
    try {
        out.save(QString::fromLocal8Bit(argv[3]));
    } catch (const ConvertError& e) {
        std::fprintf(stderr, "talvero_make_sz: %s\n", e.what());
        return 1;
    }
    return 0;
}
