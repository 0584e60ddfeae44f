#pragma once

// The guard that keeps a file name read from a table inside the data folder. The key
// and the file name made of recorder and measurement number are in data/MeasurementKey.h.

#include "data/Errors.h"
#include "data/MeasurementKey.h"

#include <QString>
#include <cstdint>

namespace talvero {

// Why a table or data-file write failed, so that a message can say what to do.
enum class StoreFault {
    Other,
    NotWritable,    // the folder or a file is read-only, or we lack the permission
    InUse,          // another program holds a table (locked, busy)
    NoRoom,         // the disk is full, or a file grew beyond what the system allows
    ConnectionLost, // the archive server went away
};

// A table operation that could not be done; the text is shown in the error box.
class DatabaseError : public ConvertError {
public:
    using ConvertError::ConvertError;
    // reason: the engine's or the system's own words; where: the file or folder concerned,
    // when known.
    DatabaseError(const QString& message, StoreFault fault, QString reason, QString where = {})
        : ConvertError(message), fault_(fault), reason_(std::move(reason)),
          where_(std::move(where)) {}

    StoreFault fault() const { return fault_; }
    const QString& reason() const { return reason_; }
    const QString& where() const { return where_; }

private:
    StoreFault fault_ = StoreFault::Other;
    QString reason_;
    QString where_;
};

// True for a plain file name: not empty, no folder part, no drive, not "." or "..".
bool IsPlainFileName(const QString& fileName);

// The name itself when it is a plain name of one kind (ending in extension, any case);
// DatabaseError otherwise. Used where the file is no path (the server store).
QString CheckedDataFileName(const QString& fileName, const QString& extension);

// The path of a file named in a table. A name that would lead outside dataDir
// (a folder part, "..", an absolute path) throws DatabaseError instead.
QString DataFilePath(const QString& dataDir, const QString& fileName);
// The same for a file of one kind: the name must also end in extension (any case).
QString DataFilePath(const QString& dataDir, const QString& fileName, const QString& extension);

} // namespace talvero
