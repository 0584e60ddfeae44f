// SZ.TXT reader: any input raises ConvertError naming a line or gives a table of at
// most 50 periods, each beginning before it ends.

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
    for (const auto& period : table.periods()) {
        if (!(period.Begin < period.End)) fuzz::Broken("a period that ends before it begins");
        (void)table.isSummerTime(period.Begin);
        (void)SummerTimeLine(period);
    }
    return 0;
}
