/*
 * Checks where the port settings live and how the set-default command is read. Each fixture test
 * gets a fresh temporary root with a program folder and a settings folder, and either may hold a
 * TALVERO.INI. PortSettingsReadPath picks the file to read and PortSettingsWritePath picks where a
 * chosen port goes. The tests expect the installed file to be read while it exists, and the
 * settings folder to take over once the user's choice is written there or when nothing is
 * installed. ReadSetDefaultCommand is checked separately against hand-written COMMAND sections.
 */
#include "edition_zk3/Zk3LinkSettings.h"
#include "link/PortSettings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace talvero;
using namespace talvero::zk3;

namespace {

class PortSettingsFile : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("program")));
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("settings")));
    }
    QString programDir() const { return root.filePath(QStringLiteral("program")); }
    QString settingsDir() const { return root.filePath(QStringLiteral("settings")); }
    QString installed() const { return QDir(programDir()).filePath(QStringLiteral("TALVERO.INI")); }
    QString own() const { return QDir(settingsDir()).filePath(QStringLiteral("TALVERO.INI")); }
    // Stores both values under the COM group. The QSettings object is destroyed on return, which
    // writes the file before any later read.
    static void write(const QString& path, int number, int timeout) {
        QSettings s(path, QSettings::IniFormat);
        s.setValue(QStringLiteral("COM/Number"), number);
        s.setValue(QStringLiteral("COM/Timeout"), timeout);
    }
    // Resolves the path anew on each call, so a read follows whichever file wins at that moment.
    PortSettings read() const {
        QSettings s(PortSettingsReadPath(programDir(), settingsDir()), QSettings::IniFormat);
        return ReadPortSettings(s);
    }

    QTemporaryDir root;
};

} // namespace

// With no file in either folder, the settings folder's path is chosen and the defaults are port 1
// and 9 ticks.
TEST_F(PortSettingsFile, WithoutAnyFileTheDefaultsHoldAndTheSettingsFolderIsRead) {
    EXPECT_EQ(PortSettingsReadPath(programDir(), settingsDir()), own());
    EXPECT_EQ(read().Number, 1);
    EXPECT_EQ(read().TimeoutTicks, 9);
}

TEST_F(PortSettingsFile, TheInstalledFileIsReadUntilTheUserChoosesAPort) {
    write(installed(), 2, 20);
    EXPECT_EQ(PortSettingsReadPath(programDir(), settingsDir()), installed());
    EXPECT_EQ(read().Number, 2);

    // A program folder that cannot be written to: the choice goes to the settings folder.
    QFile::setPermissions(installed(), QFileDevice::ReadOwner);
    const QString target = PortSettingsWritePath(programDir(), settingsDir());
    EXPECT_EQ(target, own());
    {
        // Kept in its own scope so the write reaches the disk before the read path is resolved
        // again.
        QSettings s(target, QSettings::IniFormat);
        WritePortNumber(s, 3);
    }
    EXPECT_EQ(PortSettingsReadPath(programDir(), settingsDir()), own());
    EXPECT_EQ(read().Number, 3) << "the choice is not lost at the next start";
    EXPECT_EQ(read().TimeoutTicks, 20) << "the installation's time-out still holds";
    QSettings untouched(installed(), QSettings::IniFormat);
    EXPECT_EQ(untouched.value(QStringLiteral("COM/Number")).toInt(), 2);
}

TEST_F(PortSettingsFile, WritesWithoutAnInstalledFileGoToTheSettingsFolder) {
    const QString target = PortSettingsWritePath(programDir(), settingsDir());
    EXPECT_EQ(target, own());
    {
        QSettings s(target, QSettings::IniFormat);
        WritePortNumber(s, 4);
    }
    EXPECT_FALSE(QFile::exists(installed()));
    EXPECT_EQ(read().Number, 4);
}

TEST(SetDefaultCommand, ReadFromTheCommandSection) {
    const QString long300(300, QLatin1Char('x'));
    const struct {
        const char* name;
        std::optional<QString> stored;
        QString expected;
    } cases[] = {
        {"missing", std::nullopt, QStringLiteral("S")},
        {"blank", QStringLiteral("  "), QStringLiteral("S")},
        {"two letters", QStringLiteral("SD"), QStringLiteral("SD")},
        {"with a comma", QStringLiteral("S,1"), QStringLiteral("S,1")},
        {"too long", long300, long300.left(255)},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own file, named after the case. The missing case writes no file, so
        // QSettings opens a path that does not exist. A stored value is written raw with CRLF line
        // ends.
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".ini"));
        if (c.stored) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("[COMMAND]\r\nSetDefault=" + c.stored->toLatin1() + "\r\n");
        }
        QSettings settings(path, QSettings::IniFormat);
        EXPECT_EQ(ReadSetDefaultCommand(settings), c.expected);
    }
}
