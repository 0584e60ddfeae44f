// .VDT reader: any input either raises ConvertError or gives records that save and load
// back unchanged.

#include "FuzzSupport.h"

#include "data/Errors.h"
#include "data/MeasurementFile.h"
#include "data/NumberText.h"

using namespace talvero;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SettingTyp setup;
    MeasurementData measurement;
    try {
        TextLineReader lines(QStringLiteral("fuzz.VDT"), fuzz::Input(data, size));
        ReadMeasurementFile(lines, setup, measurement);
    } catch (const ConvertError&) {
        return 0;
    }
    const QByteArray written = MeasurementFileContent(setup, measurement);
    SettingTyp setup2;
    MeasurementData measurement2;
    try {
        TextLineReader lines(QStringLiteral("again.VDT"), written);
        ReadMeasurementFile(lines, setup2, measurement2);
    } catch (const ConvertError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        fuzz::Broken("a file the reader took does not read back after saving");
    }
    // The setup code may hold characters that the 8-bit file form cannot carry.
    setup2.SetupCode = setup.SetupCode;
    if (!(setup2 == setup)) fuzz::Broken("the setup changed on the way through a file");
    // The file form keeps 15 significant digits of a real.
    const auto asWritten = [](double value) { return *ParseReal(RealText(value)); };
    const bool sameDates = measurement2.FirstMeas == asWritten(measurement.FirstMeas) &&
                           measurement2.LastMeas == asWritten(measurement.LastMeas);
    if (measurement2.PV != measurement.PV || measurement2.RF != measurement.RF ||
        measurement2.TemprCounts != measurement.TemprCounts ||
        measurement2.WindCounts != measurement.WindCounts ||
        measurement2.MeasCount != measurement.MeasCount || !sameDates)
        fuzz::Broken("the counts changed on the way through a file");
    return 0;
}
