/*
 * Tests the main window's start-up: how command-line switches are parsed, how the first start
 * creates the folders and copies the demonstration data, how start-up ends when a folder cannot be
 * made or a table file is no database, where the summer-time table and the demonstration data come
 * from, and how the empty workspace offers its first steps. Most tests build a TfrmMain from the
 * fixture's options and its scripted ui, which keeps every message in ui.messages, then call
 * show(). The databases are opened in show(), so failures found there are reported after
 * construction. The fixture's home(), baseDir(), dataDir() and programDir() name the folders that
 * each test checks.
 */
#include "ShellFixture.h"

#include "data/ProgramFolders.h"
#include "data/StartSwitches.h"
#include "data/SummerTime.h"
#include "database/DataModule.h"
#include "graphics/Child2DGraphs.h"
#include "graphics/GraphPage.h" // Child2DGraphs.h hands out a QPointer to it
#include "shell/StartHint.h"

#include <QApplication>
#include <QCommandLinkButton>
#include <QDir>
#include <QFile>

namespace talvero::test {
namespace {

// Reads the whole file, or returns a "<missing>" marker when it cannot be opened, so a missing
// file fails a content comparison with a readable value instead of matching an empty array.
QByteArray Content(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Only an argument that starts with a slash and matches "admin" or "nofilter" in any letter case
// is taken as a switch. Dash forms, bare words and longer words such as "/administrator" are kept
// as files, in their given order. For example {"/NoFilter", "/admin"} gives AdminMode true,
// FilterOn false and no files. An empty argument is dropped and does not become a file.
TEST(StartSwitches, OnlyASlashMarksASwitchInAnyCaseAndTheRestAreFiles) {
    // One row of the table: the arguments given, then the expected AdminMode, FilterOn and Files.
    struct Case {
        QStringList arguments;
        bool admin;
        bool filterOn;
        QStringList files;
    };
    const Case cases[] = {
        {{}, false, true, {}},
        {{"/admin"}, true, true, {}},
        {{"/Admin"}, true, true, {}},
        {{"/ADMIN"}, true, true, {}},
        {{"-admin"}, false, true, {"-admin"}},
        {{"admin"}, false, true, {"admin"}},
        {{"/administrator"}, false, true, {"/administrator"}},
        {{"/nofilter"}, false, false, {}},
        {{"/NoFilter", "/admin"}, true, false, {}},
        {{"--nofilter", "data.vdt"}, false, true, {"--nofilter", "data.vdt"}},
        // A desktop hands over absolute paths, which begin with the switch character.
        {{"/home/anna/0001.VDT", "/admin", "/tmp/a b.THS"},
         true,
         true,
         {"/home/anna/0001.VDT", "/tmp/a b.THS"}},
        {{""}, false, true, {}},
    };
    // Each failure message is the joined argument list, so the failing row can be identified.
    for (const Case& c : cases) {
        const StartSwitches s = ParseStartSwitches(c.arguments);
        EXPECT_EQ(s.AdminMode, c.admin) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(s.FilterOn, c.filterOn) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(s.Files, c.files) << c.arguments.join(' ').toStdString();
    }
}

using StartUp = ShellFixture;

TEST_F(StartUp, FirstStartMakesTheFoldersAndCopiesTheDemonstrationDataOnce) {
    {
        // Kept in its own block so this window is closed before the copied files are checked.
        auto main = start({"/admin"});
        EXPECT_FALSE(main->StartFailed());
        EXPECT_EQ(main->BaseDir(), baseDir());
        EXPECT_EQ(main->DataDir(), dataDir());
        EXPECT_TRUE(main->AdminMode());
        // Start-up makes the base folder the working directory, and BaseDir() ends with a slash.
        EXPECT_EQ(QDir::current().absolutePath() + u'/', baseDir());
        main->close();
    }
    // The fixture's demonstration files each hold their own name, so matching content proves that
    // each target was copied from the source file of the same name.
    for (const QString& name : DemonstrationFiles())
        EXPECT_EQ(Content(dataDir() + name), name.toUtf8()) << name.toStdString();
    EXPECT_TRUE(ui.messages.empty());

    // A user removed two files: the data folder exists, so nothing comes back.
    ASSERT_TRUE(QFile::remove(dataDir() + QStringLiteral("sample.vdt")));
    ASSERT_TRUE(QFile::remove(dataDir() + QStringLiteral("devices.ff2")));
    start()->close();
    EXPECT_FALSE(QFile::exists(dataDir() + QStringLiteral("sample.vdt")));
    EXPECT_FALSE(QFile::exists(dataDir() + QStringLiteral("devices.ff2")));
    // Five files remain: the copied set less the two that were removed.
    EXPECT_EQ(QDir(dataDir()).entryList(QDir::Files).size(), 5);
}

// CopyDemonstrationData returns the names of the files it copied. It skips source files that are
// absent and targets that already exist. With evals.ff2 gone from the source, 6 files are copied.
// After the user rewrites sample.vdt and removes devices.ff2, only devices.ff2 is copied again,
// and the user's own file is left as it is.
TEST_F(StartUp, MissingDemonstrationFilesAreSkippedAndExistingOnesKept) {
    ASSERT_TRUE(QFile::remove(programDir() + QStringLiteral("/demodata/evals.ff2")));
    EXPECT_EQ(CopyDemonstrationData(programDir() + QStringLiteral("/demodata"), home()).size(), 6);
    EXPECT_FALSE(QFile::exists(home() + QStringLiteral("/evals.ff2")));

    QFile kept(home() + QStringLiteral("/sample.vdt"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("the user's own file");
    kept.close();
    QFile::remove(home() + QStringLiteral("/devices.ff2"));
    EXPECT_EQ(CopyDemonstrationData(programDir() + QStringLiteral("/demodata"), home()),
              QStringList{QStringLiteral("devices.ff2")});
    EXPECT_EQ(Content(home() + QStringLiteral("/sample.vdt")), "the user's own file");
}

// A base folder that already exists does not stop the copy. Only the data folder decides whether
// it runs.
TEST_F(StartUp, AnExistingBaseFolderWithoutDataFolderGetsTheCopy) {
    ASSERT_TRUE(QDir().mkdir(baseDir()));
    start()->close();
    for (const QString& name : DemonstrationFiles())
        EXPECT_TRUE(QFile::exists(dataDir() + name)) << name.toStdString();
}

// LocalDataPath lies two missing levels deep. The constructor already reports the error, with the
// path in native separators and ending in "TALVERO/", and it leaves SettingsFile() empty. The
// later show() then cannot open the tables, which adds a second message. Neither step creates any
// folder under home().
TEST_F(StartUp, AFolderThatCannotBeMadeEndsStartUpWithCannotCreate) {
    // The local data folder does not exist, and only one level is ever created.
    StartOptions o = options();
    o.LocalDataPath = home() + QStringLiteral("/missing/deeper");
    // Built with no data module, so show() is left with no tables to open.
    TfrmMain main(o, ui, nullptr);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("Cannot create ") +
                  QDir::toNativeSeparators(home() + QStringLiteral("/missing/deeper/TALVERO/")));
    EXPECT_TRUE(main.SettingsFile().isEmpty());

    // The first showing then finds no tables and ends the program.
    main.show();
    EXPECT_TRUE(main.StartFailed());
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, QStringLiteral("Cannot open Databases."));
    // The window is hidden only after pending events are processed, so events run before its
    // visibility is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(main.isVisible());
    EXPECT_FALSE(QFile::exists(home() + QStringLiteral("/missing")));
}

// A matrices.ff2 that is not a table file stops the program. The error message names the file, and
// the file must be left byte for byte as it was, so opening must not rewrite or repair it.
TEST_F(StartUp, ATableFileThatIsNoDatabaseEndsTheProgramUntouched) {
    ASSERT_TRUE(QDir().mkpath(dataDir()));
    const QByteArray garbage("this is no table file, and it must stay exactly as it is");
    {
        QFile file(dataDir() + QStringLiteral("matrices.ff2"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }
    TDataModule1 data;
    TfrmMain main(options(), ui, &data);
    main.show();
    EXPECT_TRUE(main.StartFailed());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("Cannot open Databases.\n")));
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("matrices.ff2")));
    QCoreApplication::processEvents();
    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(Content(dataDir() + QStringLiteral("matrices.ff2")), garbage);
}

// An empty data folder yields open but empty tables and no message.
TEST_F(StartUp, FreshHomeOpensEmptyTables) {
    ASSERT_TRUE(QDir().mkpath(dataDir()));
    TDataModule1 data;
    TfrmMain main(options(), ui, &data);
    main.show();
    EXPECT_FALSE(main.StartFailed());
    EXPECT_TRUE(data.isOpen());
    EXPECT_TRUE(data.Devices().isEmpty());
    EXPECT_TRUE(ui.messages.empty());
}

// Start with the demonstration data that is built with the program: its devices table has
// recorders, the first recorder has measurements, their data file exists in the data folder, and
// the SZ.TXT beside the program gives summer-time periods.
TEST_F(StartUp, TheBuildsDemonstrationDataOpensOnAFirstStart) {
    StartOptions o = options();
    // The program file is placed in the runtime folder, so the program folder resolves to the
    // folder that holds demodata and SZ.TXT.
    o.ProgramFile = QStringLiteral(TALVERO_RUNTIME_DIR "/talvero");
    ASSERT_TRUE(QFile::exists(QStringLiteral(TALVERO_RUNTIME_DIR "/demodata/devices.ff2")));
    TDataModule1 data;
    TfrmMain main(o, ui, &data);
    main.show();
    EXPECT_FALSE(main.StartFailed());
    EXPECT_TRUE(ui.messages.empty());
    const QList<DeviceRow> devices = data.Devices();
    ASSERT_FALSE(devices.isEmpty());
    const QList<MatrixRow> measurements = data.Matrices(devices.first().SerialNo);
    ASSERT_FALSE(measurements.isEmpty());
    EXPECT_TRUE(QFile::exists(dataDir() + measurements.first().FileName));
    EXPECT_FALSE(main.SummerTime().periods().isEmpty());
}

// The empty workspace says what to do first, until a window is open; its first step opens
// the measurement that came with the program.
TEST_F(StartUp, TheEmptyWorkspaceOffersTheFirstStepsUntilAWindowIsOpen) {
    StartOptions o = options();
    o.ProgramFile = QStringLiteral(TALVERO_RUNTIME_DIR "/talvero");
    TDataModule1 data;
    TfrmMain main(o, ui, &data);
    main.resize(1000, 700);
    main.show();
    ASSERT_NE(main.FirstSteps(), nullptr);
    EXPECT_TRUE(main.FirstSteps()->isVisible());
    EXPECT_FALSE(main.FirstSteps()->ReadButton()->text().isEmpty());
    EXPECT_FALSE(main.FirstSteps()->ManualButton()->text().isEmpty());

    // The demonstration step opens exactly one child, a matrix window, and hides the first-steps
    // panel.
    main.FirstSteps()->DemonstrationButton()->click();
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(main.Children().size(), 1);
    EXPECT_NE(main.ActiveMatrixWindow(), nullptr);
    EXPECT_FALSE(main.FirstSteps()->isVisible());

    // All windows closed: the first steps come back.
    main.Trigger(CommandId::CloseAll);
    QApplication::processEvents();
    EXPECT_TRUE(main.Children().isEmpty());
    main.AppIdle();
    EXPECT_TRUE(main.FirstSteps()->isVisible());

    // The demonstration measurement deleted: the step says so instead of opening nothing.
    const QList<DeviceRow> devices = data.Devices();
    for (const DeviceRow& recorder : devices)
        for (const MatrixRow& row : data.Matrices(recorder.SerialNo))
            data.DeleteMeasurement(row.SerialNo, row.MeasNo);
    main.FirstSteps()->DemonstrationButton()->click();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.startsWith(
        QStringLiteral("The demonstration measurement is no longer stored.")));
    EXPECT_TRUE(main.Children().isEmpty());
}

// An SZ.TXT of two lines in the program folder gives two summer-time periods.
TEST_F(StartUp, SummerTimeTableComesFromTheProgramFolder) {
    {
        QFile sz(programDir() + QStringLiteral("/SZ.TXT"));
        ASSERT_TRUE(sz.open(QIODevice::WriteOnly));
        sz.write("2003:30.03/02:00-26.10/03:00\r\n2004:28.03/02:00-31.10/03:00\r\n");
    }
    {
        auto main = start();
        EXPECT_EQ(main->SummerTime().periods().size(), 2);
        main->close();
    }

    // Without the file there is no summer time at all, not the table of the last start.
    QFile::remove(programDir() + QStringLiteral("/SZ.TXT"));
    {
        auto main = start();
        EXPECT_TRUE(main->SummerTime().periods().isEmpty());
        main->close();
    }
    EXPECT_TRUE(ui.messages.empty());
}

// Installed layout: the program sits in usr/bin, and its companions sit in usr/share/talvero. The
// demodata folder is moved out of programDir(), so the shared folder is the only place that holds
// it. The program folder must resolve to the shared folder. The copy must still reach the data
// folder, and the settings file must be written elsewhere.
TEST_F(StartUp, AnInstalledProgramTakesItsCompanionsFromTheSharedFolderAndWritesNothingThere) {
    // <prefix>/bin/talvero with SZ.TXT and demodata/ in <prefix>/share/talvero/, as the
    // package installs them.
    const QString shared = root.filePath(QStringLiteral("usr/share/talvero"));
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("usr/bin"))));
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_TRUE(QDir(programDir()).rename(QStringLiteral("demodata"), shared + "/demodata"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TALVERO_RUNTIME_DIR "/SZ.TXT"), shared + "/SZ.TXT"));
    // Lists each entry of the shared folder as its name followed by its size, so any added,
    // removed or resized entry changes the list.
    const auto listing = [&] {
        QStringList files;
        for (const QFileInfo& info :
             QDir(shared).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
            files << info.fileName() + QString::number(info.size());
        return files;
    };
    const QStringList before = listing();

    StartOptions o = options();
    o.ProgramFile = root.filePath(QStringLiteral("usr/bin/talvero"));
    {
        TfrmMain main(o, ui, nullptr);
        main.show();
        EXPECT_FALSE(main.StartFailed());
        EXPECT_EQ(main.ProgramDir(), shared);
        EXPECT_FALSE(main.SummerTime().periods().isEmpty());
        main.close();
    }
    for (const QString& name : DemonstrationFiles())
        EXPECT_EQ(Content(dataDir() + name), name.toUtf8()) << name.toStdString();
    EXPECT_TRUE(QFile::exists(settingsPath()));
    EXPECT_EQ(listing(), before);
    EXPECT_TRUE(ui.messages.empty());
}

// With two splash ticks, no visible top-level window titled "Info" is left once show() has
// returned.
TEST_F(StartUp, TheSplashWaitsAndThenGoesAway) {
    StartOptions o = options();
    o.SplashTicks = 2;
    TfrmMain main(o, ui, nullptr);
    main.show();
    EXPECT_FALSE(main.StartFailed());
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->isVisible() && top->windowTitle() == QStringLiteral("Info"));
}

} // namespace
} // namespace talvero::test
