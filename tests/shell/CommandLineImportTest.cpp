// Files named on the program's command line (a double click in the file manager): each
// comes in through the menu command that imports its kind, once the window is up; what
// cannot be imported is named, and nothing of it is kept to answer a later dialog.

#include "CommandFixture.h"

#include "data/SummerTime.h"
#include "data/TimeHistory.h"
#include "graphics/Child2DGraphs.h"
#include "graphics/GraphPage.h" // Child2DGraphs.h hands out a QPointer to it
#include "link/DumpFile.h"
#include "shell/CommandLineImport.h"
#include "ui/GivenFileInteraction.h"

#include <QDir>
#include <QFile>

namespace talvero::test {
namespace {

const char* const RecorderDescription = "Edit Recorder Description";
const char* const MeasurementDescription = "Edit Measurement Description";

ScriptedInteraction::DialogScript Accept() {
    return [](QDialog& dialog) {
        dialog.accept();
        return dialog.result();
    };
}

class CommandLineImportTest : public CommandFixture {
protected:
    // The window is made by each test, with the file-answering interaction around ui.
    void SetUp() override { ShellFixture::SetUp(); }

    // Starts the program as main() does: the files are taken while the current folder is
    // still the one the program was started in, then the window is built and shown, then
    // the files are imported.
    void startWith(const QStringList& arguments) {
        ASSERT_TRUE(QDir().mkpath(dataDir()));
        ASSERT_TRUE(QDir::setCurrent(root.path()));
        const CommandLineImport files(arguments);
        main = std::make_unique<TfrmMain>(options(arguments), given, &data);
        main->show();
        ASSERT_FALSE(main->StartFailed());
        ui.messages.clear();
        files.run(*main, given);
    }
    void writeFile(const QString& name, const QByteArray& content) {
        QFile file(scratch(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    GivenFileInteraction given{ui};
};

TEST_F(CommandLineImportTest, EachKindComesInThroughItsOwnImportCommand) {
    constexpr std::uint16_t Serial = 7;
    WriteMeasurementFile(scratch("first.vdt"), Serial);
    auto records = std::make_unique<CurrentRecords>();
    MakeMeasurement(Serial, records->setup, records->counts);
    SaveDumpFile(scratch("dump.VDP"),
                 RecorderDumpOf(records->setup, records->counts, SummerTimeTable()));
    TimeHistoryData th;
    ClearTimeHistoryData(th);
    th.DateTime = 45010.5;
    th.PeakValue = 40;
    for (std::size_t i = 0; i < th.Samples.size(); ++i)
        th.Samples[i] = std::uint8_t(128 + (i % 16) * 4);
    SaveTimeHistoryFile(scratch("history.ths"), records->setup, th);
    for (int i = 0; i < 5; ++i)
        ui.dialogs.push_back(Accept());

    // Relative names, as a shell hands them over; the window moves the current folder.
    startWith({"/admin", "first.vdt", "dump.VDP", "history.ths",
               QStringLiteral(TALVERO_RUNTIME_DIR "/demodata/sample.vdt")});

    // The descriptions of a new recorder and of each new measurement, as "Import" asks.
    EXPECT_EQ(ui.dialogTitles,
              (QStringList{RecorderDescription, MeasurementDescription, MeasurementDescription,
                           RecorderDescription, MeasurementDescription}));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Recorder No. 7 was added to the database"));
    EXPECT_EQ(ui.messages[1].text, QStringLiteral("Recorder No. 123 was added to the database"));
    EXPECT_TRUE(ui.allUsed());
    const QList<MatrixRow> measurements = data.Matrices(Serial);
    ASSERT_EQ(measurements.size(), 2); // the .VDT and the dump
    EXPECT_EQ(ReadAll(data.FilePath(measurements.last().FileName)), ReadAll(scratch("first.vdt")));
    EXPECT_EQ(data.TimeHists(Serial).size(), 1);
    // The demonstration measurement of recorder 123, as a user double-clicks it.
    EXPECT_EQ(data.Matrices(123).size(), 1);
    EXPECT_EQ(main->Children().size(), 4);
}

TEST_F(CommandLineImportTest, WhatCannotBeImportedIsNamedAndNothingIsKept) {
    writeFile("notes.txt", "not a data file");
    writeFile("dump.VDP", "a dump");
    const QString missing = QDir::toNativeSeparators(scratch("missing.vdt"));
    const QString dump = QDir::toNativeSeparators(scratch("dump.VDP"));
    startWith({"missing.vdt", "notes.txt", "dump.VDP"});

    // Any other name is imported as a matrix file, as "Import" reads it; this one does not
    // read as one.
    const QStringList expected{
        QStringLiteral("Cannot open %1: there is no such file.").arg(missing),
        QStringLiteral("notes.txt was read as a QM460 matrix file (.MTX), since its path holds "
                       "no \".VDT\", and does not read as one: notes.txt, line "),
        QStringLiteral("Cannot open %1:\nTALVERO imports VDP files in admin mode only: start it "
                       "with /admin.")
            .arg(dump),
    };
    ASSERT_EQ(ui.messages.size(), std::size_t(expected.size()));
    for (std::size_t i = 0; i < ui.messages.size(); ++i) {
        EXPECT_EQ(ui.messages[i].kind, MessageKind::Error);
        const QString& text = ui.messages[i].text;
        // The reader's own words about the line follow the matrix file's message.
        if (i == 1)
            EXPECT_TRUE(text.startsWith(expected[1])) << text.toStdString();
        else
            EXPECT_EQ(text, expected[qsizetype(i)]);
    }
    EXPECT_TRUE(main->Children().isEmpty());
    EXPECT_TRUE(QDir(dataDir()).entryList({QStringLiteral("*.VDT")}, QDir::Files).isEmpty());

    // The user's own "Import" afterwards asks the user.
    ui.fileNames.push_back(QString()); // cancelled
    main->Trigger(CommandId::Import);
    EXPECT_TRUE(ui.allUsed());
}

TEST(GivenFileInteraction, AnswersOneOpenDialogThenAsksAgain) {
    ScriptedInteraction dialogs;
    GivenFileInteraction given(dialogs);
    dialogs.fileNames = {QStringLiteral("/chosen/by/the/user.vdt")};

    given.giveFile(QStringLiteral("/given.vdt"));
    EXPECT_EQ(given.openFileName(QStringLiteral("Import"), {}, {}), QStringLiteral("/given.vdt"));
    EXPECT_FALSE(given.takeBackUnused());
    EXPECT_EQ(given.openFileName(QStringLiteral("Import"), {}, {}),
              QStringLiteral("/chosen/by/the/user.vdt"));

    // A command that stopped before its dialog leaves nothing for the next one.
    given.giveFile(QStringLiteral("/given.vdt"));
    EXPECT_TRUE(given.takeBackUnused());
    dialogs.fileNames = {QString()};
    EXPECT_EQ(given.openFileName(QStringLiteral("Import"), {}, {}), QString());
    EXPECT_TRUE(dialogs.allUsed());
}

} // namespace
} // namespace talvero::test
