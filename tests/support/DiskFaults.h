#pragma once

// Faults of the disk under a folder, made inside a forked child only (RunInChild): the
// folder seen read-only, or a small disk of its own that fills up. Both take a mount
// namespace of the child's own, which needs the right to mount (root in most containers);
// where that is missing the caller skips. What the child mounts goes with it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace talvero::test {

// The text a child returns when it cannot make the fault; the parent skips on it.
inline const QString NoMountRights = QStringLiteral("no right to mount");

inline bool PrivateMounts() {
    return unshare(CLONE_NEWNS) == 0 &&
           mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Every write under the folder fails with "Read-only file system", for root as well.
inline bool MountReadOnly(const QString& dir) {
    const QByteArray path = QFile::encodeName(dir);
    return PrivateMounts() &&
           mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) == 0 &&
           mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) ==
               0;
}

// A new, empty disk of the given size over the folder.
inline bool MountSmallDisk(const QString& dir, int kilobytes) {
    const QByteArray path = QFile::encodeName(dir);
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    return PrivateMounts() &&
           mount("tmpfs", path.constData(), "tmpfs", 0, options.constData()) == 0;
}

// Fills the disk under the folder with a file of its own, leaving freeBlocks blocks of
// 4 KiB free.
inline void FillDisk(const QString& dir, int freeBlocks) {
    const QString filler = QDir(dir).filePath(QStringLiteral("filler"));
    QFile::remove(filler);
    QFile file(filler);
    if (!file.open(QIODevice::WriteOnly)) return;
    const QByteArray block(4096, 'x');
    while (file.write(block) == block.size() && file.flush()) {
    }
    file.close();
    const qint64 size = QFileInfo(filler).size() / 4096 * 4096;
    QFile::resize(filler, qMax<qint64>(0, size - qint64(freeBlocks) * 4096));
}

} // namespace talvero::test
