/*
 * Works out how this process stands to a serial device node and turns that into text for the user
 * after an open was refused. AccessOf fills a DeviceAccess only on Linux and only when the node
 * exists, and PermissionAdvice reads that result to pick a message, so the two are called in that
 * order.
 */
#include "link/SerialPortAdvice.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace talvero {

DeviceAccess AccessOf(const QString& device) {
    // Starts with Known false, so on other systems, or for a path that does not exist,
    // PermissionAdvice returns an empty string.
    DeviceAccess access;
#ifdef Q_OS_LINUX
    const QFileInfo info(device);
    if (!info.exists()) return access;
    access.Known = true;
    // access() asks with the groups this process started with: a membership granted
    // since the login does not count yet, exactly as for the open that failed.
    access.ReadWrite = ::access(QFile::encodeName(device).constData(), R_OK | W_OK) == 0;
    access.Group = info.group();
#else
    Q_UNUSED(device);
#endif
    return access;
}

QString PermissionAdvice(const QString& device, const DeviceAccess& access, const QString& user) {
    if (!access.Known) return {};
    // The system refused the open even though this process may read and write the node, so the
    // message points at another holder of the device rather than at permissions.
    if (access.ReadWrite)
        return QStringLiteral("%1 may be in use by another program; close it and try again.")
            .arg(device);
    // A group without a name gets a generic phrase and no command; an empty user name puts the
    // literal "USER" into the command for the reader to replace.
    const QString group = access.Group.isEmpty() ? QStringLiteral("that owns it")
                                                 : QStringLiteral("\"%1\"").arg(access.Group);
    const QString command =
        access.Group.isEmpty()
            ? QString()
            : QStringLiteral(" (sudo usermod -aG %1 %2)")
                  .arg(access.Group, user.isEmpty() ? QStringLiteral("USER") : user);
    return QStringLiteral("Only members of the group %1 may use %2. Ask the administrator to "
                          "add you to it%3, then log out and log in again: a new membership "
                          "counts from the next login.")
        .arg(group, device, command);
}

} // namespace talvero
