#pragma once

// Numbers and names that tie a table row to its data file: the file name made of
// recorder and measurement number, the evaluation key, and the guard that keeps a file
// name read from a table inside the data folder.

#include "data/Errors.h"

#include <QString>
#include <cstdint>

namespace talvero {

// A table operation that could not be done; the text is shown in the error box.
class DatabaseError : public ConvertError {
public:
    using ConvertError::ConvertError;
};

inline constexpr std::uint16_t MaxMeasNo = 65535;

// 8 upper-case hex digits of serialNo × 65536 + measNo, then the extension (".VDT"/".THS").
QString DataFileName(std::uint16_t serialNo, std::uint16_t measNo, const QString& extension);
inline const QString MeasurementExtension = QStringLiteral(".VDT");
inline const QString TimeHistoryExtension = QStringLiteral(".THS");
inline QString MeasurementFileName(std::uint16_t serialNo, std::uint16_t measNo) {
    return DataFileName(serialNo, measNo, MeasurementExtension);
}
inline QString TimeHistoryFileName(std::uint16_t serialNo, std::uint16_t measNo) {
    return DataFileName(serialNo, measNo, TimeHistoryExtension);
}

// EVALNO = SERIALNO + MEASNO × 65535. It can exceed 32 bits' signed range, hence 64 bits.
constexpr std::int64_t EvalNoOf(std::uint16_t serialNo, std::uint16_t measNo) {
    return std::int64_t{serialNo} + std::int64_t{measNo} * 65535;
}

struct EvalKeyParts {
    std::uint16_t SerialNo = 0;
    std::uint16_t MeasNo = 0;
};
// SERIALNO = EVALNO mod 65535, MEASNO = EVALNO div 65535 (recorder 65535 cannot be told
// from recorder 0; stored keys rely on the formula, so it stays).
EvalKeyParts SplitEvalNo(std::int64_t evalNo);

// True for a plain file name: not empty, no folder part, no drive, not "." or "..".
bool IsPlainFileName(const QString& fileName);

// The path of a file named in a table. A name that would lead outside dataDir
// (a folder part, "..", an absolute path) throws DatabaseError instead.
QString DataFilePath(const QString& dataDir, const QString& fileName);
// The same for a file of one kind: the name must also end in extension (any case).
QString DataFilePath(const QString& dataDir, const QString& fileName, const QString& extension);

} // namespace talvero
