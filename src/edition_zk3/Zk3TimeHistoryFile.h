#pragma once

// The subspan recorder's time-history file (.THS): this program's tag and version, the
// frequency classes after the serial number, then the lines every time-history file
// ends with. The samples keep their byte layout.

#include "data/TimeHistory.h"
#include "edition_zk3/Zk3Records.h"

#include <QByteArray>
#include <QString>

namespace talvero::zk3 {

// Of the setup SetupCode, SerialNo, FreqClasses and HistDuration are stored; the list
// entries are not. Creates or overwrites the file (temporary name, then rename).
void SaveTimeHistoryFile(const QString& path, const SettingTyp& setup, const TimeHistoryData& th);
QByteArray TimeHistoryFileContent(const SettingTyp& setup, const TimeHistoryData& th);

// Reads into cleared records; ApplySetupCode is not run. The tag is tested before the
// version: the other program's tag or version "100" raise EInvalidFileFormat "Incompatible
// file format (TALVERO)", any other tag or version "Invalid file format".
void LoadTimeHistoryFile(const QString& path, SettingTyp& setup, TimeHistoryData& th);
void ReadTimeHistoryFile(TextLineReader& lines, SettingTyp& setup, TimeHistoryData& th);

} // namespace talvero::zk3
