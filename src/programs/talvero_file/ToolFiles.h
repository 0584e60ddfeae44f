#pragma once

// Reading any of the program's data files for the file tool; the kind of a file is
// decided as the program's import decides it (data/DataFileKind.h).

#include "data/DataFileKind.h"
#include "data/MeasurementKey.h"
#include "data/Records.h"
#include "data/TimeHistory.h"
#include "edition_zk3/Zk3Records.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace talvero::filetool {

using FileKind = DataFileKind;

// The program a data file belongs to, told by the tag on its first line.
enum class Program { Talvero, Zk3 };
// "TALVERO", "TALVERO_ZK3".
QString ProgramName(Program program);

struct LoadedFile {
    FileKind kind = FileKind::Measurement;
    Program program = Program::Talvero;
    SettingTyp setup;
    MeasurementData data;     // all but time histories
    TimeHistoryData history;  // time histories of both programs
    zk3::SettingTyp zk3Setup; // files of TALVERO_ZK3 (.VDT, .THS)
    zk3::MeasurementData zk3Data;
};

inline FileKind KindOfFile(const QString& path) {
    return KindOfDataFile(path);
}
// A .VDT or .THS file whose first line is "QM560ZK3 560" is read as a file of TALVERO_ZK3,
// every other one as a file of TALVERO (whose readers never tested the tag). Throws
// ConvertError, saying as what the file was read, when it does not read.
LoadedFile LoadAnyFile(const QString& path);
// Measurements of either program (.VDT, .MTX, .VDP); a time history is refused.
LoadedFile LoadAnyMeasurement(const QString& path);
// Measurements of TALVERO only (.VDT, .MTX, .VDP); a time history is refused.
LoadedFile LoadMeasurement(const QString& path);
// For the commands that evaluate or draw as TALVERO does: a file of TALVERO_ZK3 is refused
// by name instead of being misread.
void RequireTalveroFile(const LoadedFile& file, const QString& path);

inline QString KindName(FileKind kind) {
    return DataFileKindName(kind);
}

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
// The same for a measurement of TALVERO_ZK3.
MeasurementKey KeyOfMeasurement(const QString& path, const zk3::SettingTyp& setup,
                                const std::optional<QString>& serialNo,
                                const std::optional<QString>& measNo);

} // namespace talvero::filetool
