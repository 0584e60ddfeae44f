#include "FileToolCommand.h"
#include "ToolFiles.h"

#include "data/MeasurementFile.h"
#include "edition_zk3/Zk3MeasurementFile.h"

namespace talvero::filetool {
namespace {

// A measurement stays a measurement of its own program: the subspan recorder's matrix
// has neither the wind dimension nor the integer class limits of the other.
int Convert(const QStringList& args, CommandIO& io) {
    if (args.size() != 2) {
        io.err << "usage: talvero-file convert FILE OUT.VDT\n";
        return 2;
    }
    const LoadedFile file = LoadAnyMeasurement(args[0]);
    if (file.program == Program::Zk3)
        zk3::SaveMeasurementFile(args[1], file.zk3Setup, file.zk3Data);
    else
        SaveMeasurementFile(args[1], file.setup, file.data);
    return 0;
}

const FileToolCommand
    convert("convert",
            "convert FILE OUT.VDT    a .VDT, .MTX or .VDP measurement as .VDT of the same program",
            false, Convert);

} // namespace
} // namespace talvero::filetool
