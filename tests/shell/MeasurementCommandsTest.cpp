/*
 * Tests the main window's Import, Open, Export and Delete measurement commands through the shared
 * command fixture. Each test queues scripted answers on `ui` (dialog scripts, file names,
 * confirmations) before it triggers a command, and the command uses them up while it runs.
 * Afterwards the test checks what `ui` recorded (messages, dialog titles, notices, save dialogs),
 * the files in the data folder, the database tables and the MDI child windows. `Select` and
 * `Cancel` build scripts for the measurement selection dialog, and `Window` returns the nth child
 * as a graph window.
 */
#include "CommandFixture.h"

#include "data/MeasurementFile.h"
#include "database/DataNames.h"
#include "database/EvalTables.h"
#include "database/SelectMatrix.h"
#include "graphics/Child2DGraphs.h"
#include "graphics/GraphPage.h" // Child2DGraphs.h hands out a QPointer to it

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace talvero::test {
namespace {

// These titles are recorded as each dialog opens. A new recorder is described first, then its
// measurement; a recorder already known gets only the second.
const char* const RecorderDescription = "Edit Recorder Description";
const char* const MeasurementDescription = "Edit Measurement Description";

// Chooses a recorder and (when given) a measurement in the selection dialog and presses OK.
ScriptedInteraction::DialogScript Select(std::uint16_t serialNo, std::uint16_t measNo = 0) {
    // The capture is by value because the lambda runs later, when the command opens its dialog,
    // long after `Select` has returned.
    return [=](QDialog& dialog) {
        // A dynamic_cast on a reference throws std::bad_cast, so if a different dialog opens, the
        // test fails instead of answering the wrong dialog.
        auto& select = dynamic_cast<TfrmSelectMatrix&>(dialog);
        EXPECT_TRUE(select.selectRecorder(serialNo));
        // A measNo of 0 selects only the recorder, which is how the delete test picks a whole
        // recorder to remove.
        if (measNo != 0) {
            EXPECT_TRUE(select.selectDetail(measNo));
        }
        dialog.accept();
        return dialog.result();
    };
}

ScriptedInteraction::DialogScript Cancel() {
    // The dialog is left untouched and Rejected is returned, which ends the Delete loop and makes
    // Open create no window.
    return [](QDialog&) { return int(QDialog::Rejected); };
}

TfrmChild2DGraphs* Window(TfrmMain& main, int index) {
    // An index past the end gives nullptr instead of going out of range. qobject_cast also gives
    // nullptr for a child that is not a graph window, so ASSERT_NE catches both cases.
    const auto children = main.Children();
    return index < children.size() ? qobject_cast<TfrmChild2DGraphs*>(children[index]->widget())
                                   : nullptr;
}

using MeasurementCommands = CommandFixture;

TEST_F(MeasurementCommands, ImportOfANewRecorderThenAgainOfTheStoredFile) {
    WriteMeasurementFile(scratch("first.vdt"), 1);
    // The second argument is the number of description dialogs to answer. A new recorder needs
    // two; a recorder that is already known, as at the second import, needs one.
    Import(scratch("first.vdt"), 2);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Recorder No. 1 was added to the database"));
    EXPECT_EQ(ui.dialogTitles, (QStringList{RecorderDescription, MeasurementDescription}));
    // The stored name is four digits of serial followed by four digits of measurement number; for
    // example, recorder 9 measurement 2 is 00090002.VDT further down.
    const QString first = dataDir() + QStringLiteral("00010001.VDT");
    EXPECT_EQ(ReadAll(first), ReadAll(scratch("first.vdt")));
    ASSERT_NE(Window(*main, 0), nullptr);
    EXPECT_EQ(Window(*main, 0)->EvalNo(), EvalNoOf(1, 1));
    // The window made its evaluation row.
    EXPECT_TRUE(ReadEvalsRow(data.database(), EvalNoOf(1, 1)).has_value());

    // The stored file itself, imported again, becomes the recorder's next measurement.
    ui.messages.clear();
    ui.dialogTitles.clear();
    Import(first, 1);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.dialogTitles, QStringList{MeasurementDescription});
    EXPECT_EQ(ReadAll(dataDir() + QStringLiteral("00010002.VDT")), ReadAll(first));
    ASSERT_NE(Window(*main, 1), nullptr);
    EXPECT_EQ(Window(*main, 1)->Key().MeasNo, 2);
    // The counter has counted both windows, one from each import.
    EXPECT_EQ(main->WindowCounter(), 2);
    EXPECT_EQ(data.Matrices(1).size(), 2);
}

TEST_F(MeasurementCommands, ImportReadsByTheVdtRuleAnywhereInThePath) {
    struct Case {
        const char* path;
        bool writeMeasurementFile; // else the older recorder's matrix file
        bool imported;
        const char* readAs = ""; // how the message says it was read when it was not
    };
    // The whole path is searched for ".VDT" to choose the reader. When the content does not fit
    // the chosen reader, the error must name the file and say how it was read.
    const Case cases[] = {
        {"a/data.mtx", false, true},      // matrix file
        {"a/DATA.VDT", true, true},       // measurement file
        {"old.vdt/data.mtx", true, true}, // the folder decides: read as measurement file
        {"a/DATA.VDT.BAK", true, true},   // ".VDT" anywhere decides
        {"a/data.dat", false, true},      // every other name is a matrix file
        {"old.vdt/other.mtx", false, false, "was read as a measurement data file (.VDT), since"},
        {"b/wrong.mtx", true, false, "was read as a QM460 matrix file (.MTX) and"},
        {"b/wrong.dat", true, false, "was read as a QM460 matrix file (.MTX), since"},
    };
    // Measurement files are written for serial 7. The final check adds serial 45's matrices so
    // that imports of the matrix fixture are counted too.
    const QString matrixFixture = QStringLiteral(TALVERO_TEST_DATA "/hand_written.MTX");
    int stored = 0;
    for (const Case& c : cases) {
        const QString path = scratch(QString::fromLatin1(c.path));
        // Several case paths include a folder, which has to exist before the file is written or
        // copied.
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (c.writeMeasurementFile)
            WriteMeasurementFile(path, 7);
        else
            ASSERT_TRUE(QFile::copy(matrixFixture, path));
        ui.messages.clear();
        ui.fileNames.push_back(path);
        for (int i = 0; i < 2; ++i)
            ui.dialogs.push_back([](QDialog& dialog) {
                dialog.accept();
                return dialog.result();
            });
        main->Trigger(CommandId::Import);
        ui.dialogs.clear();
        if (c.imported) {
            ++stored;
            // `stored` goes up only for imported cases, so a failed case must leave the window
            // count where it was.
            EXPECT_EQ(main->Children().size(), stored) << c.path;
        } else {
            EXPECT_EQ(main->Children().size(), stored) << c.path;
            ASSERT_FALSE(ui.messages.empty()) << c.path;
            EXPECT_EQ(ui.messages.back().kind, MessageKind::Error) << c.path;
            EXPECT_TRUE(ui.messages.back().text.contains(QFileInfo(path).fileName())) << c.path;
            EXPECT_TRUE(ui.messages.back().text.contains(QString::fromLatin1(c.readAs)))
                << ui.messages.back().text.toStdString();
        }
    }
    EXPECT_EQ(data.Matrices(7).size() + data.Matrices(45).size(), stored);
}

TEST_F(MeasurementCommands, CancelledImportChangesNothing) {
    // An empty file name is a cancelled file choice. The command must then leave windows, devices
    // and messages unchanged.
    ui.fileNames.push_back(QString());
    main->Trigger(CommandId::Import);
    EXPECT_TRUE(main->Children().isEmpty());
    EXPECT_TRUE(data.Devices().isEmpty());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MeasurementCommands, NoFilterReachesEveryMeasurementBroughtIn) {
    WriteMeasurementFile(scratch("m.vdt"), 3);
    Import(scratch("m.vdt"), 2);
    ASSERT_NE(Window(*main, 0), nullptr);
    EXPECT_TRUE(Window(*main, 0)->Document().DiscardImplausible());
    // The first window closes with the old main window. The new one is started with /NOFILTER on
    // the same data module, so the measurement stored earlier can still be opened with Select(3,
    // 1).
    main.reset();

    main = std::make_unique<TfrmMain>(options({"/NOFILTER"}), ui, &data);
    main->show();
    ASSERT_FALSE(main->StartFailed());
    Import(scratch("m.vdt"), 1);
    ASSERT_NE(Window(*main, 0), nullptr);
    EXPECT_FALSE(Window(*main, 0)->Document().DiscardImplausible());
    ui.dialogs.push_back(Select(3, 1));
    main->Trigger(CommandId::Open);
    ASSERT_NE(Window(*main, 1), nullptr);
    EXPECT_FALSE(Window(*main, 1)->Document().DiscardImplausible());
}

TEST_F(MeasurementCommands, OpenShowsTheStoredMeasurementWithoutTouchingTheTables) {
    WriteMeasurementFile(scratch("m.vdt"), 5);
    Import(scratch("m.vdt"), 2);
    ui.dialogTitles.clear();
    ui.dialogs.push_back(Select(5, 1));
    main->Trigger(CommandId::Open);
    // Open shows only the selection dialog and no description dialogs.
    EXPECT_EQ(ui.dialogTitles, QStringList{"Select measurement"});
    ASSERT_NE(Window(*main, 1), nullptr);
    EXPECT_EQ(Window(*main, 1)->Document().Recorded().PV,
              Window(*main, 0)->Document().Recorded().PV);
    // Still one matrix row, because opening adds nothing to the tables.
    EXPECT_EQ(data.Matrices(5).size(), 1);

    ui.dialogs.push_back(Cancel());
    main->Trigger(CommandId::Open);
    EXPECT_EQ(main->Children().size(), 2);
}

TEST_F(MeasurementCommands, ExportReplacesAnExistingFileAndReportsFailure) {
    WriteMeasurementFile(scratch("m.vdt"), 2);
    Import(scratch("m.vdt"), 2);
    ui.messages.clear();
    ui.notices.clear();
    const QString target = scratch("export.VDT");
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The old file is longer than the export, so any tail left after the copy would make the
        // ReadAll comparison below fail.
        old.write("an older, longer file that must be gone entirely after the export .......");
    }
    ui.dialogTitles.clear();
    ui.dialogs.push_back(Select(2, 1));
    ui.fileNames.push_back(target);
    main->Trigger(CommandId::Export);
    EXPECT_EQ(ui.dialogTitles, QStringList{"Export measurement"});
    // The dialog proposes a name that tells recorder, measurement and its first day, and
    // adds the extension to a name typed without one before it asks about replacing a
    // file; the command writes the name it got.
    ASSERT_EQ(ui.saveDialogs.size(), 1u);
    // The proposed name carries the first day of the measurement that WriteMeasurementFile wrote.
    EXPECT_EQ(ui.saveDialogs[0].path, QStringLiteral("Recorder 2 measurement 1 2023-03-15.VDT"));
    EXPECT_EQ(ui.saveDialogs[0].defaultSuffix, QStringLiteral("VDT"));
    EXPECT_EQ(ReadAll(target), ReadAll(dataDir() + QStringLiteral("00020001.VDT")));
    // Nothing to decide: the status line says where the copy went, no box.
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(ui.notices.size(), 1u);
    EXPECT_EQ(ui.notices[0].shown(), QStringLiteral("Data exported to: ") + target);
    EXPECT_EQ(ui.notices[0].path, target);

    // The folder does not exist, so the write fails. The result is one warning and no second
    // notice.
    const QString nowhere = scratch("no/such/folder/x.VDT");
    ui.dialogs.push_back(Select(2, 1));
    ui.fileNames.push_back(nowhere);
    main->Trigger(CommandId::Export);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.notices.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Warning);
    EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("Exporting data to ") + nowhere +
                                               QStringLiteral(" failed.\nCannot write ")))
        << ui.messages[0].text.toStdString();
}

TEST_F(MeasurementCommands, DeleteLoopsUntilTheSelectionIsCancelled) {
    WriteMeasurementFile(scratch("m.vdt"), 9);
    Import(scratch("m.vdt"), 2); // measurement 1, its window made the EVALS row
    Import(scratch("m.vdt"), 1); // measurement 2
    // All windows are closed first, so the deletes run with no measurement open.
    main->Trigger(CommandId::CloseAll);

    ui.dialogTitles.clear();
    // The first Select(9, 2) is declined, so the loop asks again. Measurement 1 and then
    // measurement 2 are confirmed. Select(9) confirms deleting the recorder itself, and Cancel
    // ends the loop: five dialogs and four questions in all.
    ui.dialogs = {Select(9, 2), Select(9, 1), Select(9, 2), Select(9), Cancel()};
    ui.confirmations = {false, true, true, true};
    main->Trigger(CommandId::Delete);
    EXPECT_TRUE(ui.allUsed());
    EXPECT_EQ(ui.dialogTitles, QStringList(5, "Delete measurement"));
    EXPECT_EQ(ui.questions,
              (QStringList{"Delete measurement no. 2 of recorder no. 9",
                           "Delete measurement no. 1 of recorder no. 9",
                           "Delete measurement no. 2 of recorder no. 9", "Delete recorder no. 9"}));
    EXPECT_FALSE(QFile::exists(dataDir() + QStringLiteral("00090001.VDT")));
    EXPECT_FALSE(QFile::exists(dataDir() + QStringLiteral("00090002.VDT")));
    // The EVALS row made by the first window is removed along with measurement 1.
    EXPECT_FALSE(ReadEvalsRow(data.database(), EvalNoOf(9, 1)).has_value());
    EXPECT_TRUE(data.Matrices(9).isEmpty());
    EXPECT_FALSE(data.FindDevice(9).has_value());
}

} // namespace
} // namespace talvero::test
