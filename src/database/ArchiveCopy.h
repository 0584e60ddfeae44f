#pragma once

// Moving an archive between stores (embedded folder -> server and back): every row of
// every table and every data file a row names. Safe to run again after an interruption:
// what the target already holds identically is passed over, nothing is doubled, and a
// row or file that differs in the target is reported and left as it is, never written
// over. The data files go first, so an interrupted copy leaves at most files without
// rows, never a row without its file.

#include <QString>
#include <QStringList>
#include <functional>

namespace talvero {

class TDataModule1;

struct ArchiveCopyResult {
    qint64 RowsCopied = 0;
    qint64 RowsPresent = 0; // already in the target, identical
    qint64 FilesCopied = 0;
    qint64 FilesPresent = 0;
    QStringList Conflicts; // rows or files that differ in the target; left alone
    QStringList Missing;   // files named by a source row that the source lacks
};

using ProgressLine = std::function<void(const QString& line)>;

// Both modules open on the same table set. Throws DatabaseError when a table cannot be
// read or written; what was committed before stays.
ArchiveCopyResult CopyArchive(const TDataModule1& from, TDataModule1& to,
                              const ProgressLine& progress = {});

// Checks that every row and data file of from is in to, the same: the differences, or
// nothing. A recorder's last number may be higher in the target (it merged another
// archive), not lower.
QStringList CompareArchives(const TDataModule1& from, const TDataModule1& to,
                            const ProgressLine& progress = {});

} // namespace talvero
