// .MTX reader: any input raises ConvertError or fills the records within their bounds.

#include "FuzzSupport.h"

#include "data/Errors.h"
#include "data/MeasurementFile.h"

using namespace talvero;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SettingTyp setup;
    MeasurementData measurement;
    try {
        TextLineReader lines(QStringLiteral("fuzz.MTX"), fuzz::Input(data, size));
        ReadMatrixFile(lines, setup, measurement);
    } catch (const ConvertError&) {
        return 0;
    }
    if (setup.AmpliClasses.Count() > MaxClasses || setup.WindClasses.Count() > MaxWindClasses)
        fuzz::Broken("a class count beyond the records was taken");
    // What was read must also save as a measurement file.
    (void)MeasurementFileContent(setup, measurement);
    return 0;
}
