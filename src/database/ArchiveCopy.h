#pragma once

// Moving an archive between stores (embedded folder -> server and back): every row of
// every table and every data file a row names. Safe to run again after an interruption:
// what the target already holds identically is passed over, nothing is doubled, and a
// row or file that differs in the target is reported and left as it is, never written
// over. The data files go first, so an interrupted copy leaves at most files without
// rows, never a row without its file.

#include "database/DataNames.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace talvero {

class TDataModule1;

struct ArchiveCopyResult {
    qint64 RowsCopied = 0;
    qint64 RowsPresent = 0; // already in the target, identical (also when another copy
                            // running at the same time has just written it)
    qint64 FilesCopied = 0;
    qint64 FilesPresent = 0;
    qint64 FilesNamed = 0; // data files the source's rows name
    QStringList Conflicts; // rows or files that differ in the target; left alone
    QStringList Missing;   // files named by a source row that the source lacks
    // Rows whose FILENAME is no plain data-file name of their kind (a folder part, a
    // drive, a table file's name, a control character): neither they nor a file are
    // copied. One printable line each.
    QStringList Refused;
};

// A copy that stopped part way (the server went away, the disk filled up): the text says
// why, how much was copied and kept in the target, and that running the copy again
// completes it.
class ArchiveCopyStopped : public DatabaseError {
public:
    ArchiveCopyStopped(const QString& message, const DatabaseError& cause, ArchiveCopyResult done)
        : DatabaseError(message, cause.fault(), cause.reason(), cause.where()),
          done_(std::move(done)) {}
    const ArchiveCopyResult& done() const { return done_; }

private:
    ArchiveCopyResult done_;
};

using ProgressLine = std::function<void(const QString& line)>;

// Both modules open on the same table set. Throws ArchiveCopyStopped when a table or a
// file cannot be read or written; what was committed before stays.
ArchiveCopyResult CopyArchive(const TDataModule1& from, TDataModule1& to,
                              const ProgressLine& progress = {});

// Checks that every row and data file of from is in to, the same: the differences, or
// nothing. A recorder's last number may be higher in the target (it merged another
// archive), not lower.
QStringList CompareArchives(const TDataModule1& from, const TDataModule1& to,
                            const ProgressLine& progress = {});

} // namespace talvero
