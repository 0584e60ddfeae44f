#include "data/FileAccess.h"

#include "data/Errors.h"
#include "data/VisibleText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace talvero {

namespace {

[[noreturn]] void CannotRead(const QString& path, const QString& reason) {
    throw ConvertError(QStringLiteral("Cannot open %1: %2").arg(VisibleText(path), reason));
}

[[noreturn]] void TooLarge(const QString& path, qint64 size, qint64 maxBytes) {
    throw ConvertError(
        QStringLiteral("Cannot open %1: the file is far too large for its kind (%2 bytes, at "
                       "most %3 expected).")
            .arg(VisibleText(path))
            .arg(size)
            .arg(maxBytes));
}

const QString NotRegular = QStringLiteral("not a regular file.");

// Opens the file for reading. On Unix it is opened without waiting (a FIFO would block
// in open() until a writer comes) and checked on the open descriptor, so that nothing
// swapped in after a check is read.
void OpenForReading(QFile& file, const QString& path, qint64 maxBytes) {
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) CannotRead(path, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        CannotRead(path, NotRegular);
    }
    if (st.st_size > maxBytes) {
        ::close(fd);
        TooLarge(path, st.st_size, maxBytes);
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        CannotRead(path, file.errorString());
    }
#else
    CheckRegularFile(path, maxBytes);
    if (!file.open(QIODevice::ReadOnly)) CannotRead(path, file.errorString());
#endif
}

} // namespace

void CheckRegularFile(const QString& path, qint64 maxBytes) {
    const QFileInfo info(path);
    if (!info.exists()) CannotRead(path, QStringLiteral("No such file or directory"));
    if (!info.isFile()) CannotRead(path, NotRegular);
    if (info.size() > maxBytes) TooLarge(path, info.size(), maxBytes);
}

QByteArray ReadRegularFile(const QString& path, qint64 maxBytes) {
    QFile file(path);
    OpenForReading(file, path, maxBytes);
    // The size may grow while being read; never take more than the limit and one byte.
    const QByteArray content = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) CannotRead(path, file.errorString());
    if (content.size() > maxBytes) TooLarge(path, content.size(), maxBytes);
    return content;
}

QString TryWriteFileSafely(const QString& path, const QByteArray& content, int* systemError) {
    int ignored = 0;
    int& error = systemError ? *systemError : ignored;
    error = 0;
    const auto systemReason = [&error](QSaveFile& file) {
        error = errno;
        return error ? QString::fromLocal8Bit(std::strerror(error)) : file.errorString();
    };
    QSaveFile file(path);
    // Writing in place would destroy the old file when the disk fills up.
    file.setDirectWriteFallback(false);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        error = errno;
        return file.errorString();
    }
    // QSaveFile::commit() renames a file whose last buffered write failed: the buffer is
    // flushed and checked first, while the old file is still in place. Qt keeps no
    // reason for a failed write ("Unknown error"); the system's is in errno.
    errno = 0;
    if (file.write(content) != content.size() || !file.flush()) {
        const QString reason = systemReason(file);
        file.cancelWriting();
        return reason;
    }
    errno = 0;
    if (!file.commit()) {
        error = errno;
        return file.errorString();
    }
    return {};
}

void WriteFileSafely(const QString& path, const QByteArray& content) {
    const QString reason = TryWriteFileSafely(path, content);
    if (!reason.isEmpty())
        throw ConvertError(QStringLiteral("Cannot write %1: %2").arg(VisibleText(path), reason));
}

QString QuotedPiece(const QString& text, qsizetype maxChars) {
    if (text.size() <= maxChars) return VisibleText(text);
    return VisibleText(text.left(maxChars)) + QStringLiteral("...");
}

} // namespace talvero
