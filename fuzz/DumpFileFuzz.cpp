// .VDP reader: any input gives a result code, raises ConvertError, or fills the records
// within their bounds; a date correction that is offered is used like a typed text. What
// it took writes as a dump again and reads back with the same counts.

#include "FuzzSupport.h"

#include "data/Errors.h"
#include "data/MeasurementFile.h"
#include "link/DumpFile.h"

#include <memory>

using namespace talvero;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SettingTyp setup;
    auto measurement = std::make_unique<MeasurementData>();
    const QByteArray input = fuzz::Input(data, size);
    // The first byte decides whether an administrator corrects bad statistics dates.
    const bool admin = size > 0 && (data[0] & 1);
    const DateTextCorrection correct = [&](const QString&, const QString& received) {
        return std::optional<QString>(received.right(12));
    };
    try {
        TextLineReader lines(QStringLiteral("fuzz.VDP"), input);
        const ReplyStatus status = ReadDumpFile(lines, setup, *measurement, SummerTimeTable(),
                                                admin ? correct : DateTextCorrection());
        if (status.ok() != status.Message.isEmpty()) fuzz::Broken("a result without its message");
        if (!status.ok()) return 0;
    } catch (const ConvertError&) {
        return 0;
    }
    (void)MeasurementFileContent(setup, *measurement);

    SettingTyp setup2;
    auto measurement2 = std::make_unique<MeasurementData>();
    try {
        TextLineReader lines(QStringLiteral("again.VDP"),
                             DumpFileContent(RecorderDumpOf(setup, *measurement)));
        const ReplyStatus status = ReadDumpFile(lines, setup2, *measurement2);
        if (!status.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(status.Message));
            fuzz::Broken("a dump the reader took does not read back after writing");
        }
    } catch (const ConvertError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        fuzz::Broken("a dump the reader took does not read back after writing");
    }
    if (setup2.SetupCode != setup.SetupCode || measurement2->PV != measurement->PV ||
        measurement2->RF != measurement->RF ||
        measurement2->WindCounts != measurement->WindCounts ||
        measurement2->TemprCounts != measurement->TemprCounts ||
        measurement2->MeasCount != measurement->MeasCount)
        fuzz::Broken("the counts changed on the way through a dump");
    return 0;
}
