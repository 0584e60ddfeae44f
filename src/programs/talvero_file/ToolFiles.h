#pragma once

// Reading any of the program's data files for the file tool; the kind of a file comes
// from its extension, in any case.

#include "data/Records.h"
#include "data/TimeHistory.h"

#include <QString>

namespace talvero::filetool {

enum class FileKind { Measurement, Matrix, TimeHistory, Dump };

struct LoadedFile {
    FileKind kind = FileKind::Measurement;
    SettingTyp setup;
    MeasurementData data;    // all but time histories
    TimeHistoryData history; // time histories only
};

// Throws ConvertError for an unknown extension or a file that does not read.
FileKind KindOfFile(const QString& path);
LoadedFile LoadAnyFile(const QString& path);
// Measurements only (.VDT, .MTX, .VDP); a time history is refused.
LoadedFile LoadMeasurement(const QString& path);

QString KindName(FileKind kind);

} // namespace talvero::filetool
