#pragma once

// Reading any of the program's data files for the file tool; the kind of a file comes
// from its extension, in any case.

#include "data/MeasurementKey.h"
#include "data/Records.h"
#include "data/TimeHistory.h"

#include <QString>
#include <QStringList>
#include <optional>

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

// Takes "--name value" out of args; nothing when the option is absent. ConvertError when
// the value is missing.
std::optional<QString> TakeOption(QStringList& args, const QStringList& names);

// Which measurement a file holds: recorder and measurement number from a name that
// follows the data-file rule (007B0002.VDT: recorder 123, measurement 2), else the
// setup's recorder and measurement 0. The options --serialno and --measno, when given,
// win; ConvertError when one is no number from 0 to 65535.
MeasurementKey KeyOfMeasurement(const QString& path, const SettingTyp& setup,
                                const std::optional<QString>& serialNo,
                                const std::optional<QString>& measNo);

} // namespace talvero::filetool
