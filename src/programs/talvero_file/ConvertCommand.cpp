#include "FileToolCommand.h"
#include "ToolFiles.h"

#include "data/MeasurementFile.h"

namespace talvero::filetool {
namespace {

int Convert(const QStringList& args, CommandIO& io) {
    if (args.size() != 2) {
        io.err << "usage: talvero-file convert FILE OUT.VDT\n";
        return 2;
    }
    const LoadedFile file = LoadMeasurement(args[0]);
    SaveMeasurementFile(args[1], file.setup, file.data);
    return 0;
}

const FileToolCommand convert("convert",
                              "convert FILE OUT.VDT    a .VDT, .MTX or .VDP measurement as .VDT",
                              false, Convert);

} // namespace
} // namespace talvero::filetool
