// .MTX reader: any input raises ConvertError or fills the records within their bounds;
// what it took saves as a measurement file and reads back with the same counts.

#include "FuzzSupport.h"

#include "data/Errors.h"
#include "data/MeasurementFile.h"

#include <memory>

using namespace talvero;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SettingTyp setup;
    auto measurement = std::make_unique<MeasurementData>();
    try {
        TextLineReader lines(QStringLiteral("fuzz.MTX"), fuzz::Input(data, size));
        ReadMatrixFile(lines, setup, *measurement);
    } catch (const ConvertError&) {
        return 0;
    }
    if (setup.AmpliClasses.Count() > MaxClasses || setup.WindClasses.Count() > MaxWindClasses)
        fuzz::Broken("a class count beyond the records was taken");
    SettingTyp setup2;
    auto measurement2 = std::make_unique<MeasurementData>();
    try {
        TextLineReader lines(QStringLiteral("again.VDT"),
                             MeasurementFileContent(setup, *measurement));
        ReadMeasurementFile(lines, setup2, *measurement2);
    } catch (const ConvertError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        fuzz::Broken("a matrix file the reader took does not read back as a measurement file");
    }
    // The measurement file keeps the counts of the classes the setup has.
    const int nA = setup.AmpliClasses.Count(), nF = setup.FreqClasses.Count();
    const int nW = setup.WindClasses.Count();
    for (int a = 0; a < nA; ++a)
        for (int f = 0; f < nF; ++f)
            for (int w = 0; w < nW; ++w)
                if (measurement2->PV[a][f][w] != measurement->PV[a][f][w])
                    fuzz::Broken("a count changed on the way through a measurement file");
    if (!(setup2.AmpliClasses == setup.AmpliClasses) ||
        measurement2->MeasCount != measurement->MeasCount)
        fuzz::Broken("the setup changed on the way through a measurement file");
    return 0;
}
