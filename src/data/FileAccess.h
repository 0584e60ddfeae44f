#pragma once

// Reading and writing whole data files so that neither a hostile input nor a failing
// disk costs a stored measurement. Readers take regular files only and no more than the
// largest file of their kind could hold; writers replace a file only once every byte of
// the new content has reached the disk.

#include <QByteArray>
#include <QString>

namespace talvero {

// Size limits, each far above the largest valid file of its kind (a full .VDT is about
// 110 kB, a dump about 190 kB, a time history about 10 kB).
inline constexpr qint64 MaxMeasurementFileBytes = 2 * 1024 * 1024;
inline constexpr qint64 MaxMatrixFileBytes = 1024 * 1024;
inline constexpr qint64 MaxTimeHistoryFileBytes = 256 * 1024;
inline constexpr qint64 MaxDumpFileBytes = 2 * 1024 * 1024;
inline constexpr qint64 MaxSmallTextFileBytes = 1024 * 1024; // tables and settings beside them

// The whole content of a regular file of at most maxBytes. A FIFO, a device, a folder or
// a larger file throws ConvertError naming the file without waiting on it or reading it.
QByteArray ReadRegularFile(const QString& path, qint64 maxBytes);
// Only the check of ReadRegularFile, for readers that open the file themselves.
void CheckRegularFile(const QString& path, qint64 maxBytes);

// Writes content to a new file of a unique name beside path and renames it over path.
// On any failure (the disk full, no permission) the old file is left untouched, the
// temporary file is removed, and ConvertError gives the system's reason:
// "Cannot write <path>: No space left on device".
void WriteFileSafely(const QString& path, const QByteArray& content);
// The same without an exception: the system's reason, or an empty text when written.
// Writers that produce through a QIODevice (images, PDF) write into a QBuffer first.
// systemError, when given, receives the system's error number (0 when none is known).
QString TryWriteFileSafely(const QString& path, const QByteArray& content,
                           int* systemError = nullptr);

// A piece of outside text short enough to quote in a message, its control characters
// escaped (data/VisibleText.h).
QString QuotedPiece(const QString& text, qsizetype maxChars = 40);

} // namespace talvero
