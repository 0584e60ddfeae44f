#pragma once

// Which of the program's data files a path names, decided by one rule for the program's
// import and the file tool alike.

#include <QString>

namespace talvero {

enum class DataFileKind { Measurement, Matrix, TimeHistory, Dump };

// ".THS" and ".VDP" by the suffix; then a measurement data file by the suffix ".VDT" or
// by ".VDT" in a folder of the path (OLD.VDT/DATA.MTX is read as one, as the program's
// import has always done); then ".MTX" by the suffix. Case does not matter. Throws
// ConvertError naming the path for anything else (DATA.VDT.BAK too).
DataFileKind KindOfDataFile(const QString& path);

// "VDT", "MTX", "THS", "VDP".
QString DataFileKindName(DataFileKind kind);

} // namespace talvero
