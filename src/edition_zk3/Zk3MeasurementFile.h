#pragma once

// The subspan recorder's measurement data file (.VDT): real class limits, a two-
// dimensional matrix and the low-pass filter line. CorrectedPV and the bundle inputs
// are not stored; they come from the evaluation row when a measurement is shown.

#include "edition_zk3/Zk3Records.h"

#include <QByteArray>
#include <QString>

namespace talvero {
class TextLineReader;
}

namespace talvero::zk3 {

// Creates or overwrites the file (temporary name, then rename). Throws ConvertError when
// a class count does not fit the records or the file cannot be written; nothing is
// written then.
void SaveMeasurementFile(const QString& path, const SettingTyp& setup, const MeasurementData& data);
QByteArray MeasurementFileContent(const SettingTyp& setup, const MeasurementData& data);

// Reads into records the caller has cleared. A first line other than this program's tag
// raises EInvalidFileFormat before anything is read into them ("Incompatible file format
// (TALVERO)" for the other program's tag); any other fault ConvertError naming file and
// line, the records keeping what was read so far.
void LoadMeasurementFile(const QString& path, SettingTyp& setup, MeasurementData& data);
void ReadMeasurementFile(TextLineReader& lines, SettingTyp& setup, MeasurementData& data);

} // namespace talvero::zk3
