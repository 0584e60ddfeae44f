#pragma once

// Which of the program's data files a path names, decided by one rule for the program's
// import and the file tool alike.

#include "data/Errors.h"

#include <QString>

namespace talvero {

enum class DataFileKind { Measurement, Matrix, TimeHistory, Dump };

// ".THS" and ".VDP" by the suffix, since each has an import of its own. Every other path
// is read as the measurement import has always read it: with ".VDT" anywhere in the
// upper-cased path as a measurement data file (data.vdt, DATA.VDT.BAK, OLD.VDT/DATA.MTX),
// else as an older recorder's matrix file (data.mtx, data.dat). Never throws.
DataFileKind KindOfDataFile(const QString& path);

// "VDT", "MTX", "THS", "VDP".
QString DataFileKindName(DataFileKind kind);

// The head of the message about a file of this kind that did not read: as what it was
// read and, when its own extension does not say so, why.
QString ReadAsKindText(DataFileKind kind, const QString& path);

// Runs read(); a ConvertError it raises comes back headed by ReadAsKindText, so that a
// user whose file was taken for the other kind sees it.
template <typename Read> void ReadAsKind(DataFileKind kind, const QString& path, Read&& read) {
    try {
        read();
    } catch (const ConvertError& error) {
        // One line: the message also ends up in a campaign's table and on a terminal.
        throw ConvertError(ReadAsKindText(kind, path) + QLatin1Char(' ') + error.text());
    }
}

} // namespace talvero
