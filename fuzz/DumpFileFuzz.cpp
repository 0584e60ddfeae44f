// .VDP reader: any input gives a result code, raises ConvertError, or fills the records
// within their bounds; a date correction that is offered is used like a typed text.

#include "FuzzSupport.h"

#include "data/DumpFile.h"
#include "data/Errors.h"
#include "data/MeasurementFile.h"

using namespace talvero;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SettingTyp setup;
    MeasurementData measurement;
    const QByteArray input = fuzz::Input(data, size);
    // The first byte decides whether an administrator corrects bad statistics dates.
    const bool admin = size > 0 && (data[0] & 1);
    const DateTextCorrection correct = [&](const QString&, const QString& received) {
        return std::optional<QString>(received.right(12));
    };
    try {
        TextLineReader lines(QStringLiteral("fuzz.VDP"), input);
        const ReplyStatus status = ReadDumpFile(lines, setup, measurement, SummerTimeTable(),
                                                admin ? correct : DateTextCorrection());
        if (status.ok() != status.Message.isEmpty()) fuzz::Broken("a result without its message");
        if (!status.ok()) return 0;
    } catch (const ConvertError&) {
        return 0;
    }
    (void)MeasurementFileContent(setup, measurement);
    return 0;
}
