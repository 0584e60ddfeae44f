// .THS reader: any input raises ConvertError or gives a time history that saves and
// loads back unchanged.

#include "FuzzSupport.h"

#include "data/Errors.h"
#include "data/NumberText.h"
#include "data/TimeHistory.h"

using namespace talvero;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SettingTyp setup;
    TimeHistoryData th;
    try {
        TextLineReader lines(QStringLiteral("fuzz.THS"), fuzz::Input(data, size));
        ReadTimeHistoryFile(lines, setup, th);
    } catch (const ConvertError&) {
        return 0;
    }
    if (th.EntryCount > TimeHistorySlots) fuzz::Broken("an entry count beyond the list");
    SettingTyp setup2;
    TimeHistoryData th2;
    try {
        TextLineReader lines(QStringLiteral("again.THS"), TimeHistoryFileContent(setup, th));
        ReadTimeHistoryFile(lines, setup2, th2);
    } catch (const ConvertError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        fuzz::Broken("a time history the reader took does not read back after saving");
    }
    // The file form keeps 15 significant digits of a real.
    const bool sameDate = th2.DateTime == *ParseReal(RealText(th.DateTime));
    th2.DateTime = th.DateTime;
    if (!(th2 == th) || !sameDate || setup2.SerialNo != setup.SerialNo ||
        setup2.HistDuration != setup.HistDuration)
        fuzz::Broken("the time history changed on the way through a file");
    return 0;
}
