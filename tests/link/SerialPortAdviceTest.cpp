// A serial device this user may not open: the message says what to do about it.

#include "link/SerialPortAdvice.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace talvero;

namespace {

// The table shows how the advice is chosen from the access. Nothing known gives an empty message,
// and both flags set give the lock message. Otherwise the group message is given; it falls back to
// a generic phrase for an empty group name and puts USER in the command for an empty login name.
TEST(SerialPortAdvice, NamesTheGroupToJoinAndTheNewLogin) {
    struct Case {
        const char* name;
        DeviceAccess access;
        const char* user;
        QString advice;
    } cases[] = {
        {"not a member of dialout",
         {true, false, QStringLiteral("dialout")},
         "alice",
         QStringLiteral("Only members of the group \"dialout\" may use /dev/ttyUSB0. Ask the "
                        "administrator to add you to it (sudo usermod -aG dialout alice), then "
                        "log out and log in again: a new membership counts from the next "
                        "login.")},
        {"a group without a name",
         {true, false, QString()},
         "alice",
         QStringLiteral("Only members of the group that owns it may use /dev/ttyUSB0. Ask the "
                        "administrator to add you to it, then log out and log in again: a new "
                        "membership counts from the next login.")},
        {"no login name",
         {true, false, QStringLiteral("uucp")},
         "",
         QStringLiteral("Only members of the group \"uucp\" may use /dev/ttyUSB0. Ask the "
                        "administrator to add you to it (sudo usermod -aG uucp USER), then log "
                        "out and log in again: a new membership counts from the next login.")},
        // The device may be used, yet the system refused it: its lock is taken.
        {"allowed but locked",
         {true, true, QStringLiteral("dialout")},
         "alice",
         QStringLiteral("/dev/ttyUSB0 may be in use by another program; close it and try "
                        "again.")},
        {"nothing known", {false, false, QString()}, "alice", QString()},
    };
    // Each case's name is printed on failure, to tell which row differed.
    for (const Case& c : cases)
        EXPECT_EQ(
            PermissionAdvice(QStringLiteral("/dev/ttyUSB0"), c.access, QString::fromLatin1(c.user)),
            c.advice)
            << c.name;
}

// An ordinary file created in a temporary folder is passed to AccessOf. On Linux its read-write
// flag is set because this process created the file, and its group must match what QFileInfo
// reports; on other systems the access is unknown.
TEST(SerialPortAdvice, AccessOfADeviceNamesItsGroup) {
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("ttyTEST"));
    QFile file(device);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const DeviceAccess access = AccessOf(device);
#ifdef Q_OS_LINUX
    EXPECT_TRUE(access.Known);
    EXPECT_TRUE(access.ReadWrite) << "this process made it";
    EXPECT_EQ(access.Group, QFileInfo(device).group());
#else
    EXPECT_FALSE(access.Known);
#endif
    // A path that does not exist gives unknown access on every system.
    EXPECT_FALSE(AccessOf(dir.filePath(QStringLiteral("missing"))).Known);
}

} // namespace
