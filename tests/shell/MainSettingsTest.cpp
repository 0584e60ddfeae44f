/*
 * Checks how the main settings INI file is read, named and written. ReadMainSettings turns stored
 * placement and FFT window type into values, falling back to defaults for a missing file or
 * unparsable entries and fitting the size to the screen. The window tests start the shell through
 * ShellFixture and inspect the INI it leaves on closing. Window type is read and written only in
 * admin mode, while placement is saved in both modes.
 */
#include "ShellFixture.h"

#include "data/MainSettings.h"

#include <QFile>
#include <QSettings>

namespace talvero::test {
namespace {

// If the file cannot be opened, the ASSERT returns from this helper and fails the test; the file
// is flushed and closed when it goes out of scope.
void WriteIni(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(MainSettings, ReadsStoredValuesAndFallsBackOnMissingOrGarbage) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("talvero.ini"));
    const QSize screen(1024, 768);
    struct Case {
        const char* name;
        QByteArray ini;
        bool admin;
        QRect geometry;
        int windowType;
    };
    // Defaults for a 1024 × 768 screen are 918 × 684 at the origin with window type 4. An
    // oversized placement keeps its far-left position but is cut to the screen's size, and an
    // unknown type such as 7 is passed on unchecked.
    const Case cases[] = {
        {"no file", "", true, QRect(0, 0, 918, 684), 4},
        {"stored", "[MAIN]\nLeft=10\nTop=20\nWidth=600\nHeight=400\n[FFT]\nWindowType=2\n", true,
         QRect(10, 20, 600, 400), 2},
        {"window type ignored without admin", "[FFT]\nWindowType=2\n", false, QRect(0, 0, 918, 684),
         4},
        {"garbage", "[MAIN]\nLeft=abc\nTop=\nWidth=12x\nHeight=1e3\n[FFT]\nWindowType=Welch\n",
         true, QRect(0, 0, 918, 684), 4},
        {"too large for the screen, far left",
         "[MAIN]\nLeft=-3000\nTop=5\nWidth=5000\nHeight=900\n", false, QRect(-3000, 5, 1024, 768),
         4},
        {"unknown window type handed on", "[FFT]\nWindowType=7\n", true, QRect(0, 0, 918, 684), 7},
    };
    for (const Case& c : cases) {
        // Removing the file each round keeps one case's INI from leaking into the next; the "no
        // file" case writes nothing at all.
        QFile::remove(path);
        if (!c.ini.isEmpty()) WriteIni(path, c.ini);
        const MainSettings s = ReadMainSettings(path, screen, c.admin);
        EXPECT_EQ(s.Geometry, c.geometry) << c.name;
        EXPECT_EQ(s.WindowType, c.windowType) << c.name;
    }
}

// The name is the program file's base name, with its case kept and its extension replaced by .ini,
// placed in the given directory.
TEST(MainSettings, FileIsNamedAfterTheProgramFile) {
    EXPECT_EQ(
        SettingsFilePath(QStringLiteral("/base/TALVERO/"), QStringLiteral("/opt/TALVERO.EXE")),
        QStringLiteral("/base/TALVERO/TALVERO.ini"));
    EXPECT_EQ(
        SettingsFilePath(QStringLiteral("/base/TALVERO/"), QStringLiteral("/usr/bin/talvero")),
        QStringLiteral("/base/TALVERO/talvero.ini"));
}

using MainWindowSettings = ShellFixture;

TEST_F(MainWindowSettings, WindowOpensWithStoredPlacementClampedToTheScreen) {
    ASSERT_TRUE(QDir().mkpath(dataDir()));
    WriteIni(settingsPath(), "[MAIN]\nLeft=-3000\nTop=40\nWidth=5000\nHeight=500\n");
    auto main = start();
    // Width 5000 is cut to the fixture screen's 1280, height 500 already fits, and the off-screen
    // left edge of -3000 is not moved.
    EXPECT_EQ(main->width(), 1280);
    EXPECT_EQ(main->height(), 500);
    EXPECT_EQ(main->x(), -3000);
}

TEST_F(MainWindowSettings, ProgramEndWritesPlacementAndWindowTypeOnlyInAdminMode) {
    for (const bool admin : {false, true}) {
        QFile::remove(settingsPath());
        ASSERT_TRUE(QDir().mkpath(dataDir()));
        WriteIni(settingsPath(), "[FFT]\nWindowType=1\n");
        auto main = start(admin ? QStringList{QStringLiteral("/admin")} : QStringList{});
        // The stored type 1 is honoured only in admin mode, where it reads as Parzen; without
        // admin the default Hamming is used.
        EXPECT_EQ(main->WindowType(), admin ? FftWindow::Parzen : FftWindow::Hamming);
        EXPECT_EQ(main->Action(CommandId::HammingWindow)->isChecked(), !admin);
        EXPECT_EQ(main->Action(CommandId::ParzenWindow)->isChecked(), admin);
        main->SetWindowType(FftWindow::Welch);
        main->resize(700, 500);
        main->close();

        const QSettings ini(settingsPath(), QSettings::IniFormat);
        EXPECT_EQ(ini.value(QStringLiteral("MAIN/Width")).toString(), QStringLiteral("700"));
        EXPECT_EQ(ini.value(QStringLiteral("MAIN/Height")).toString(), QStringLiteral("500"));
        EXPECT_TRUE(ini.contains(QStringLiteral("MAIN/Left")));
        // In admin mode Welch is written as 3. Without admin the stored 1 is left as it was, while
        // the placement is written in both modes.
        EXPECT_EQ(ini.value(QStringLiteral("FFT/WindowType")).toString(),
                  QString::fromLatin1(admin ? "3" : "1"))
            << "admin " << admin;
    }
}

TEST_F(MainWindowSettings, MissingSettingsFileIsCreatedAtProgramEnd) {
    auto main = start();
    // With no settings file the window takes its default size of 1152 × 918, and closing creates
    // the file with that width but, outside admin mode, no window type.
    EXPECT_EQ(main->size(), QSize(1152, 918));
    main->close();
    const QSettings ini(settingsPath(), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("MAIN/Width")).toInt(), 1152);
    EXPECT_FALSE(ini.contains(QStringLiteral("FFT/WindowType")));
}

} // namespace
} // namespace talvero::test
