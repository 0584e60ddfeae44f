#pragma once

// A recorder setup kept on disk (.QMS): the low-pass filter, the class limits and the
// timing values, so that one setup can be sent to several recorders. It holds no setup
// code, versions, serial number, dates or time-history trigger value.

#include "edition_zk3/Zk3Records.h"

#include <QByteArray>
#include <QString>

namespace talvero {
class TextLineReader;
}

namespace talvero::zk3 {

// Creates or overwrites the file (temporary name, then rename). Throws ConvertError when
// a class count does not fit the records or the file cannot be written.
void SaveSetupFile(const QString& path, const SettingTyp& setup);
QByteArray SetupFileContent(const SettingTyp& setup);

// Clears the setup once the file is open, then reads the file into it: the fields the file does not
// hold stay 0. A tag other than this program's or a version other than "203" raises
// EInvalidFileFormat "Invalid file format"; any other fault ConvertError naming the file
// and line. Callers that must keep their setup on failure load into a copy.
void LoadSetupFile(const QString& path, SettingTyp& setup);
void ReadSetupFile(TextLineReader& lines, SettingTyp& setup);

} // namespace talvero::zk3
