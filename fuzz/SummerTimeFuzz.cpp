// SZ.TXT reader: any input raises ConvertError naming a line or gives a table of at
// most 50 periods, each beginning before it ends; the periods taken write as a table
// that reads back the same.

#include "FuzzSupport.h"

#include "data/Errors.h"
#include "data/SummerTime.h"

using namespace talvero;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SummerTimeTable table;
    try {
        table.read(QStringLiteral("SZ.TXT"), fuzz::Input(data, size));
    } catch (const ConvertError& e) {
        if (!e.text().startsWith(QStringLiteral("SZ.TXT, line ")))
            fuzz::Broken("an error that names no line");
    }
    if (table.periods().size() > SummerTimeTable::MaxEntries) fuzz::Broken("too many periods");
    QByteArray written;
    for (const auto& period : table.periods()) {
        if (!(period.Begin < period.End)) fuzz::Broken("a period that ends before it begins");
        (void)table.isSummerTime(period.Begin);
        written += SummerTimeLine(period).toLatin1() + "\r\n";
    }
    if (table.periods().isEmpty()) return 0;
    SummerTimeTable again;
    try {
        again.read(QStringLiteral("again.TXT"), written);
    } catch (const ConvertError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        fuzz::Broken("a table the reader took does not read back after writing");
    }
    if (again.periods() != table.periods())
        fuzz::Broken("the periods changed on the way through a table");
    return 0;
}
