// TALVERO-ZK3 as its user meets it: the main window made with the second program's
// description and commands, on a fresh home with the demonstration data the build made,
// talking to a simulated QM560-ZK3 in the same process.

#include "ClearingQuestions.h"
#include "MainWindowParts.h"
#include "PtyRecorderServer.h"
#include "ScriptedInteraction.h"
#include "Zk3RecorderSimulator.h"
#include "data/DateTimeText.h"
#include "data/TimeHistory.h"
#include "database/DataModule.h"
#include "database/EditRecDesc.h"
#include "database/SelTimeHist.h"
#include "database/SelectMatrix.h"
#include "database/SelectTimeHist.h"
#include "edition_zk3/Zk3Child2DGraphs.h"
#include "edition_zk3/Zk3EditEval.h"
#include "edition_zk3/Zk3Edition.h"
#include "edition_zk3/Zk3MeasurementFile.h"
#include "edition_zk3/Zk3SetupParas.h"
#include "edition_zk3/Zk3TimeHistWindow.h"
#include "edition_zk3/Zk3TimeHistoryFile.h"
#include "link/RecorderLink.h"
#include "setup/DispInfo.h"
#include "shell/MainWindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace talvero::test {
namespace {

// Chooses the demonstration measurement in the selection dialog and presses OK.
ScriptedInteraction::DialogScript SelectDemoMeasurement() {
    // Casts to TfrmSelectMatrix, so it must be queued only before a command that opens the
    // measurement selection; any other dialog class makes the cast throw. Row 1 of the recorder
    // grid and row 1 of its details are the demonstration rows, the matrix the tests later expect
    // under key 1/1. The dialog's own result goes back to ScriptedInteraction, so the command
    // continues as after a real OK.
    return [](QDialog& dialog) {
        auto& select = dynamic_cast<TfrmSelectMatrix&>(dialog);
        EXPECT_TRUE(select.selectRecorder(1));
        EXPECT_TRUE(select.selectDetail(1));
        dialog.accept();
        return dialog.result();
    };
}

// Accepts whatever dialog comes next without reading it; the tests queue it for description
// dialogs after a read or import, so their proposed values are kept.
ScriptedInteraction::DialogScript Accept() {
    return [](QDialog& dialog) {
        dialog.accept();
        return dialog.result();
    };
}

// Each test gets a fresh temporary root with a program folder and an empty home, and a
// ScriptedInteraction that answers dialogs, questions and file prompts from queues in the order
// they are asked. The window is made last and gets a pointer to the data module and a line to the
// simulator, so those members are declared before it.
class Zk3Shell : public ::testing::Test {
protected:
    // The demonstration files the build placed under TALVERO_RUNTIME_DIR are copied beside the
    // program file that start() names, and a failed copy reports which file. Home is created
    // empty, so the first start must build its own folders from these copies.
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        const QDir built(QStringLiteral(TALVERO_RUNTIME_DIR "/demodata_zk3"));
        ASSERT_TRUE(QDir().mkpath(programDir() + QStringLiteral("/demodata_zk3")));
        for (const QString& name : zk3::Zk3DemonstrationFiles())
            ASSERT_TRUE(QFile::copy(built.filePath(name),
                                    programDir() + QStringLiteral("/demodata_zk3/") + name))
                << name.toStdString();
        ASSERT_TRUE(QDir().mkpath(home()));
    }
    // The window holds a pointer to the data module, so it is destroyed before the module is
    // closed.
    void TearDown() override {
        main.reset();
        data.close();
    }

    // Each start builds the window with the zk3 edition, a 1280x1024 screen and a recorder line
    // that connects to the simulator in the same process whenever the window asks for one. The
    // streamed messages[0] is only evaluated when the assertion fails, that is when the list is
    // not empty. Requests made during start-up are cleared, so each test sees only what its own
    // commands sent.
    void start(const QStringList& arguments = {}) {
        StartOptions o;
        o.ProgramFile = programDir() + QStringLiteral("/talvero-zk3");
        o.LocalDataPath = home();
        o.Arguments = arguments;
        o.SplashTicks = 0;
        o.ScreenSize = QSize(1280, 1024);
        o.RecorderLine = [this] { return ConnectInProcess(simulator); };
        o.Edition = zk3::Zk3Edition();
        main = std::make_unique<TfrmMain>(o, ui, &data);
        main->Link().SetTiming({2.0, 100});
        main->show();
        ASSERT_FALSE(main->StartFailed());
        ASSERT_TRUE(ui.messages.empty()) << ui.messages[0].text.toStdString();
        simulator.clearRequests();
    }

    QString programDir() const { return root.filePath(QStringLiteral("program")); }
    QString home() const { return root.filePath(QStringLiteral("home")); }
    QString scratch(const char* name) const { return root.filePath(QString::fromLatin1(name)); }

    // Children() lists the MDI subwindows in order; an index past the end, or a child of another
    // class (qobject_cast gives null), yields nullptr, which the tests assert against.
    zk3::TfrmChild2DGraphs* matrixWindow(int index) const {
        const auto children = main->Children();
        return index < children.size()
                   ? qobject_cast<zk3::TfrmChild2DGraphs*>(children[index]->widget())
                   : nullptr;
    }
    // The first graph's title tells whether the amplitude classes are shown measured or corrected,
    // which several tests compare.
    static QString amplitudeTitle(const zk3::TfrmChild2DGraphs& window) {
        return window.GraphContent(0).Title;
    }
    // Hidden actions are left out and separators become "-", so the list matches what the user
    // sees; admin-only items vanish without admin.
    static QStringList menuTexts(QMenu* menu) {
        QStringList texts;
        for (QAction* item : menu->actions())
            if (item->isVisible())
                texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
        return texts;
    }
    // Compares the full text including the ampersand, e.g. "&Data"; returns nullptr when no
    // top-level menu has that text.
    QMenu* menu(const QString& title) const {
        for (QAction* item : main->menuBar()->actions())
            if (item->text() == title) return item->menu();
        return nullptr;
    }

    QTemporaryDir root;
    ScriptedInteraction ui;
    TDataModule1 data;
    Zk3RecorderSimulator simulator;
    std::unique_ptr<TfrmMain> main;
};

// Starts on the empty home prepared in SetUp.
TEST_F(Zk3Shell, AFirstStartMakesItsOwnFoldersWithTheDemonstrationData) {
    start();
    EXPECT_EQ(main->windowTitle(), QStringLiteral("TALVERO-ZK3"));
    EXPECT_TRUE(main->BaseDir().endsWith(QStringLiteral("/TALVERO_ZK3/")))
        << main->BaseDir().toStdString();
    // entryList sorts by name, so the expected list is compared in that order and any extra or
    // missing file fails.
    EXPECT_EQ(QDir(main->DataDir()).entryList(QDir::Files, QDir::Name),
              (QStringList{"00010001.VDT", "00010002.THS", "devices.ff2", "evals.ff2",
                           "matrices.ff2", "timehists.ff2"}));
    // The demonstration rows lead to their files.
    ASSERT_TRUE(data.FindMatrix(1, 1));
    EXPECT_EQ(data.FindMatrix(1, 1)->FileName, QStringLiteral("00010001.VDT"));
    ASSERT_TRUE(data.FindTimeHist(1, 2));
    // The zk3 database is expected to lack a LAYERS table.
    EXPECT_FALSE(data.hasTable(QStringLiteral("LAYERS")));
}

// With no arguments the admin-only items stay hidden, which the Terminal check relies on.
TEST_F(Zk3Shell, MenusDifferAsTheSecondProgramNeeds) {
    start(); // without admin
    EXPECT_EQ(
        menuTexts(menu(QStringLiteral("&Data"))),
        (QStringList{"&Read", "&Clear...", "-", "&Open...", "Recen&t measurements", "&Import...",
                     "E&xport...", "Delete...", "-", "&Print...", "-", "&Edit...", "-", "E&xit"}));
    const QStringList setup = menuTexts(menu(QStringLiteral("&Setup")));
    // Only the date/time item and the three entries after it are checked in order, so items above
    // it may change without failing this test.
    const qsizetype dateTime = setup.indexOf(QStringLiteral("Recorder &date/time..."));
    ASSERT_GE(dateTime, 0);
    EXPECT_EQ(setup.mid(dateTime, 4), (QStringList{"Recorder &date/time...", "-",
                                                   "&Null balance...", "Re&set recorder...."}));
    // The FFT window is chosen by every user; only the terminal needs admin.
    EXPECT_TRUE(MenuNamed(*main, QStringLiteral("&FFT-Window"))->menuAction()->isVisible());
    EXPECT_FALSE(main->Action(CommandId::Terminal)->isVisible());
}

// The program knows one recorder model: its recorder grid names the serial number only.
QStringList ShownHeadings(const QTableView& grid) {
    // Hidden columns are skipped and headings come from the model, so the list is what the user
    // reads across the grid.
    QStringList headings;
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        if (!grid.isColumnHidden(c))
            headings << grid.model()->headerData(c, Qt::Horizontal).toString();
    return headings;
}

TEST_F(Zk3Shell, TheRecorderDescriptionGridHasNoModelColumn) {
    start();
    QStringList headings;
    bool modelShown = true;
    // The script reads the grid and the model label and then rejects, so nothing is stored.
    // modelShown starts true, so the test also fails if the dialog is never shown.
    ui.dialogs.push_back([&](QDialog& dialog) {
        auto& describe = dynamic_cast<TfrmEditRecDesc&>(dialog);
        headings = ShownHeadings(*describe.recorderGrid());
        modelShown = !describe.modelLabel()->isHidden();
        return int(QDialog::Rejected);
    });
    main->Trigger(CommandId::RecorderDescription);
    EXPECT_TRUE(ui.allUsed());
    EXPECT_EQ(headings, QStringList{QStringLiteral("Serial no.")});
    EXPECT_FALSE(modelShown); // one model only: neither a column nor a row of it
}

// The program knows one recorder model: no dialog that lists recorders shows it.
TEST_F(Zk3Shell, TheMeasurementChoicesShowNoModelAndExportProposesATellingName) {
    start();
    // Open, Export and Delete each show the same selection dialog; the script rejects it, so none
    // of them goes further. headings is captured by reference, and the script runs inside Trigger
    // in the same iteration, so the reference is still alive when it is used.
    for (CommandId id : {CommandId::Open, CommandId::Export, CommandId::Delete}) {
        QStringList headings;
        ui.dialogs.push_back([&](QDialog& dialog) {
            headings = ShownHeadings(*dynamic_cast<TfrmSelectMatrix&>(dialog).recorderGrid());
            return int(QDialog::Rejected);
        });
        main->Trigger(id);
        EXPECT_EQ(headings,
                  (QStringList{QStringLiteral("Serial no."), QStringLiteral("Description")}))
            << static_cast<int>(id);
    }

    // The export names the recorder, the measurement and its day, and says where it went.
    const QString target = root.filePath(QStringLiteral("export.VDT"));
    // The export needs two answers in order: the measurement choice, then the file name the save
    // prompt returns.
    ui.dialogs.push_back(SelectDemoMeasurement());
    ui.fileNames.push_back(target);
    main->Trigger(CommandId::Export);
    EXPECT_TRUE(ui.allUsed());
    // saveDialogs records what the program proposed; the pattern wants recorder 1, measurement 1,
    // a yyyy-mm-dd day and the .VDT extension, e.g. "Recorder 1 measurement 1 2026-12-15.VDT".
    ASSERT_EQ(ui.saveDialogs.size(), 1u);
    const QString proposed = ui.saveDialogs[0].path;
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^Recorder 1 measurement 1 \\d{4}-\\d\\d-\\d\\d\\.VDT$"))
            .match(proposed)
            .hasMatch())
        << proposed.toStdString();
    EXPECT_TRUE(ui.messages.empty());
    // Success is reported as a single notice rather than a message; the notice text carries the
    // exact target path.
    ASSERT_EQ(ui.notices.size(), 1u);
    EXPECT_EQ(ui.notices[0].shown(), QStringLiteral("Data exported to: ") + target);
    EXPECT_TRUE(QFileInfo::exists(target));
}

// Opening the demonstration measurement must show corrected amplitude classes: a positive mode
// frequency, and corrected values that differ from the raw PV.
TEST_F(Zk3Shell, TheDemonstrationMeasurementIsShownCorrected) {
    start();
    ui.dialogs.push_back(SelectDemoMeasurement());
    main->Trigger(CommandId::Open);
    EXPECT_TRUE(ui.allUsed());
    ASSERT_TRUE(ui.messages.empty()) << ui.messages[0].text.toStdString();
    zk3::TfrmChild2DGraphs* window = matrixWindow(0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(amplitudeTitle(*window), QStringLiteral("Amplitude classes (corrected)"));
    EXPECT_GT(window->Data().ModeFrequency, 0);
    EXPECT_NE(window->Data().CorrectedPV, window->Data().PV);
}

// The toolbar button is found by its hint text; clicking it must open the zk3 matrix window, which
// the report case below needs as its active window.
TEST_F(Zk3Shell, AMenuItemAndItsToolbarButtonRunTheSecondProgramsOwnCommand) {
    start();
    ui.dialogs.push_back(SelectDemoMeasurement());
    ToolButtonWithHint(*main, QStringLiteral("Open data"))->click();
    ASSERT_NE(matrixWindow(0), nullptr); // the second program's window on its own records

    // The first program's dialogs are other classes, and its report has nothing to say
    // about a window of the second program.
    const struct {
        const char* name;
        CommandId id;
        const char* hint;
        // own decides whether the dialog that appeared is the zk3 one: for the report by its
        // window title, for the parameters by its class.
        std::function<bool(QDialog&)> own;
    } cases[] = {
        {"report", CommandId::Report, "Generate Report",
         [](QDialog& dialog) { return dialog.windowTitle() == QStringLiteral("Report Preview"); }},
        {"recorder parameters", CommandId::RecorderParameters, "Setup recorder parameters",
         [](QDialog& dialog) { return dynamic_cast<zk3::TfrmSetupParas*>(&dialog) != nullptr; }},
    };
    // Each case runs twice, once from the menu and once from the toolbar, so four runs in all;
    // each script rejects, so no run changes anything.
    for (const auto& c : cases)
        for (const bool button : {false, true}) {
            // The trace names the case and whether it came from the button or the item, so a
            // failure tells which of the four runs broke.
            SCOPED_TRACE(std::string(c.name) + (button ? " button" : " item"));
            bool own = false;
            ui.dialogs.push_back([&](QDialog& dialog) {
                own = c.own(dialog);
                dialog.reject();
                return dialog.result();
            });
            if (button)
                ToolButtonWithHint(*main, QString::fromLatin1(c.hint))->click();
            else
                main->Trigger(c.id);
            EXPECT_TRUE(ui.allUsed());
            EXPECT_TRUE(own);
            EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text.toStdString();
        }
}

// The imported file is written from the simulator's own setup and PV with 10 measurements counted,
// so it matches a recorder the database does not know yet.
TEST_F(Zk3Shell, BundleDataEnteredInTheSetupCorrectTheSameWindow) {
    start();
    // A measurement of the simulated recorder, as a file brought in by "Import...".
    zk3::SettingTyp setup = simulator.zk3State().Setup;
    zk3::MeasurementData counts;
    counts.PV = simulator.zk3State().PV;
    counts.MeasCount = 10;
    zk3::SaveMeasurementFile(scratch("new.VDT"), setup, counts);
    ui.fileNames.push_back(scratch("new.VDT"));
    ui.dialogs.push_back(Accept()); // the new recorder's description
    ui.dialogs.push_back(Accept()); // the measurement's description
    main->Trigger(CommandId::Import);
    // Exactly one message is allowed, so any warning besides the notice of the new recorder fails
    // here.
    ASSERT_EQ(ui.messages.size(), 1u); // "Recorder No. ... was added to the database"
    zk3::TfrmChild2DGraphs* window = matrixWindow(0);
    ASSERT_NE(window, nullptr);
    // Before any bundle data is entered the window can only show measured classes.
    EXPECT_EQ(amplitudeTitle(*window), QStringLiteral("Amplitude classes (measured)"));

    // The fields are found by object name and filled as text, then the dialog's own OK button is
    // clicked, so its own handling runs instead of a bare accept.
    ui.dialogs.push_back([](QDialog& dialog) {
        const struct {
            const char* field;
            const char* value;
        } bundle[] = {{"editForce", "10000"},
                      {"editWeight", "1"},
                      {"editSubspan", "50"},
                      {"editDist", "12.5"}};
        for (const auto& b : bundle)
            dialog.findChild<QLineEdit*>(QLatin1String(b.field))
                ->setText(QString::fromLatin1(b.value));
        dialog.findChild<QPushButton*>(QStringLiteral("OkButton"))->click();
        return dialog.result();
    });
    main->Trigger(CommandId::EvaluationSetup);
    EXPECT_TRUE(ui.allUsed());
    // The same window, not a new one, must switch to corrected classes, with the mode frequency
    // computed as exactly 1.0 for these inputs.
    EXPECT_EQ(amplitudeTitle(*window), QStringLiteral("Amplitude classes (corrected)"));
    EXPECT_DOUBLE_EQ(window->Data().ModeFrequency, 1.0);
}

// A time history is written with a setup code of the first program and imported; it must be
// refused with one warning of the exact text, opening no window and adding no time-history row.
TEST_F(Zk3Shell, AFirstProgramTimeHistoryIsRefusedAndLeavesNoWindow) {
    start();
    SettingTyp firstSetup;
    firstSetup.SetupCode = QStringLiteral("42030101000007");
    ApplySetupCode(firstSetup);
    auto th = std::make_unique<TimeHistoryData>();
    SaveTimeHistoryFile(scratch("first.THS"), firstSetup, *th);
    ui.fileNames.push_back(scratch("first.THS"));
    main->Trigger(CommandId::ImportTimeHistory);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Incompatible file format (TALVERO)"));
    EXPECT_TRUE(main->Children().isEmpty());
    EXPECT_TRUE(data.TimeHists(7).isEmpty());

    // The demonstration time history opens in the second program's window.
    ui.messages.clear();
    // The script selects recorder 1 in the time-history selection and accepts, which must open the
    // zk3 time-history window without any message.
    ui.dialogs.push_back([](QDialog& dialog) {
        auto& select = dynamic_cast<TfrmSelectTimeHist&>(dialog);
        EXPECT_TRUE(select.selectRecorder(1));
        dialog.accept();
        return dialog.result();
    });
    main->Trigger(CommandId::OpenTimeHistory);
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(main->Children().size(), 1);
    EXPECT_NE(qobject_cast<zk3::Zk3TimeHistWindow*>(main->Children()[0]->widget()), nullptr);
}

// The first run declines the question: the simulator counts no null balance, and the question text
// is checked exactly, line break included.
TEST_F(Zk3Shell, NullBalanceAsksFirstAndSaysWhenDone) {
    start();
    ui.confirmations.push_back(false);
    main->Trigger(CommandId::NullBalance);
    EXPECT_EQ(simulator.nullBalances(), 0);
    EXPECT_EQ(ui.questions, QStringList{"Are you sure that you want\nto do a null balance?"});

    // The second run confirms: exactly one null balance reaches the simulator and one information
    // message reports it.
    ui.confirmations.push_back(true);
    main->Trigger(CommandId::NullBalance);
    EXPECT_TRUE(ui.allUsed());
    EXPECT_EQ(simulator.nullBalances(), 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Null balance successfully done"));
}

// The info dialog's lines must equal three lines built from the simulator's serial number,
// software version and sensor version, in that order.
TEST_F(Zk3Shell, DisplayInfoShowsThreeLines) {
    start();
    QStringList lines;
    ui.dialogs.push_back([&](QDialog& dialog) {
        lines = dynamic_cast<TfrmDispInfo&>(dialog).Lines();
        return int(QDialog::Accepted);
    });
    main->Trigger(CommandId::DisplayInfo);
    EXPECT_TRUE(ui.messages.empty());
    const zk3::SettingTyp& s = simulator.zk3State().Setup;
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Recorder serial no.: %1").arg(s.SerialNo),
                                  QStringLiteral("Software version: %1").arg(s.SWVersion),
                                  QStringLiteral("Sensor version: %1").arg(s.SensorVersion)}));
}

// A read asks two description dialogs, both accepted; then exactly one message is expected.
TEST_F(Zk3Shell, ReadStoresTheRecordersMatrixAndShowsIt) {
    start();
    ui.dialogs.push_back(Accept());
    ui.dialogs.push_back(Accept());
    main->Trigger(CommandId::Read);
    ASSERT_EQ(ui.messages.size(), 1u) << ui.messages[0].text.toStdString();
    zk3::TfrmChild2DGraphs* window = matrixWindow(0);
    ASSERT_NE(window, nullptr);
    // The stored row is looked up by the simulator's serial number; exactly one must exist, and
    // its file, loaded with the zk3 loader, holds the same PV as the simulator and the open
    // window.
    const std::uint16_t serial = simulator.zk3State().Setup.SerialNo;
    const QList<MatrixRow> rows = data.Matrices(serial);
    ASSERT_EQ(rows.size(), 1);
    zk3::SettingTyp setup;
    zk3::MeasurementData stored;
    zk3::LoadMeasurementFile(main->DataDir() + rows[0].FileName, setup, stored);
    EXPECT_EQ(stored.PV, simulator.zk3State().PV);
    EXPECT_EQ(window->Data().PV, stored.PV);
}

// The read shows a list of the recorder's time histories; the script copies every line and every
// label text of that dialog before accepting, so the test can check both afterwards.
TEST_F(Zk3Shell, TimeHistoriesAreReadWithPeaksInMillimetres) {
    start();
    QStringList lines, headings;
    ui.dialogs.push_back([&](QDialog& dialog) {
        auto& select = dynamic_cast<TfrmSelTimeHist&>(dialog);
        for (int i = 0; i < select.listBox()->count(); ++i)
            lines << select.listBox()->item(i)->text();
        for (const QLabel* label : select.findChildren<QLabel*>())
            headings << label->text();
        dialog.accept();
        return dialog.result();
    });
    ui.dialogs.push_back(Accept()); // the new recorder's description
    main->Trigger(CommandId::ReadTimeHistory);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(headings.contains(QStringLiteral("Max. amplitude [mm]")));
    const TimeHistoryEntry& first = simulator.state().Entries[0];
    // Each line ends with the peak value times 2.4 printed with one decimal after "  |  "; a peak
    // of 5, for example, must end the first line with "  |  12.0".
    EXPECT_TRUE(
        lines[0].endsWith(QStringLiteral("  |  ") + QString::number(first.PeakValue * 2.4, 'f', 1)))
        << lines[0].toStdString();
    ASSERT_EQ(main->Children().size(), 1);
    EXPECT_NE(qobject_cast<zk3::Zk3TimeHistWindow*>(main->Children()[0]->widget()), nullptr);
    // Stored in the second program's own form.
    const QList<TimeHistRow> rows = data.TimeHists(simulator.zk3State().Setup.SerialNo);
    // One row must be stored for the recorder, and its file, loaded with the zk3 loader, keeps the
    // simulator's setup code.
    ASSERT_EQ(rows.size(), 1);
    zk3::SettingTyp setup;
    auto th = std::make_unique<TimeHistoryData>();
    zk3::LoadTimeHistoryFile(main->DataDir() + rows[0].FileName, setup, *th);
    EXPECT_EQ(setup.SetupCode, simulator.zk3State().Setup.SetupCode);
}

// An older recorder keeps no time histories: both reads say so, as the first program's do,
// and ask the recorder for nothing of them.
TEST_F(Zk3Shell, TimeHistoryReadsRefuseARecorderWithoutTimeHistories) {
    // The simulator's setup code is changed and applied to its setup before start, so the window
    // meets this recorder from its first request.
    simulator.zk3State().Setup.SetupCode = QStringLiteral("4103010123");
    zk3::ApplySetupCode(simulator.zk3State().Setup);
    start();
    // Only one confirmation is queued; allUsed then proves the read-all command asked it once and
    // the single read asked nothing.
    ui.confirmations.push_back(true); // all time histories will be read
    main->Trigger(CommandId::ReadTimeHistory);
    main->Trigger(CommandId::ReadAllTimeHistories);
    EXPECT_TRUE(ui.allUsed());
    const QString notSupported =
        QStringLiteral("This function is not supported with your recorder,\nplease contact "
                       "your QM560 supplier for further information");
    ASSERT_EQ(ui.messages.size(), 2u);
    for (const auto& m : ui.messages)
        EXPECT_EQ(m.text, notSupported);
    EXPECT_TRUE(main->Children().isEmpty());
    // Both reads must end without a window and without any request beginning with "xB" or "xh"
    // reaching the simulator.
    for (const QString& request : simulator.requests())
        EXPECT_FALSE(request.startsWith(QLatin1String("xB")) ||
                     request.startsWith(QLatin1String("xh")))
            << request.toStdString();
}

// After a read the recorder goes on counting: a reset loses only what came since, and the
// question says how much of how many.
TEST_F(Zk3Shell, AResetAfterAReadCountsWhatCameSince) {
    // A read and then a declined single measurement leave the simulator counting past the last
    // read; requests are cleared only after them, so the final check looks at the reset alone.
    start();
    ui.dialogs.push_back(Accept()); // the new recorder
    ui.dialogs.push_back(Accept()); // the measurement
    main->Trigger(CommandId::Read);
    ui.confirmations.push_back(false); // the single measurement stays in the recorder
    main->Trigger(CommandId::SingleMeasurement);
    simulator.clearRequests();
    const QStringList questions = QuestionsWhenReadingAndClearingDeclined(
        ui, [&] { main->Trigger(CommandId::ResetRecorder); });
    // The helper declines the reset's questions; of the three asked, the second must name the
    // measurements since the last read, from the simulator's MeasCount, and no "R" request may
    // have been sent.
    ASSERT_EQ(questions.size(), 3);
    EXPECT_EQ(questions[1], OneSinceLastReadQuestion(simulator.state().Data.MeasCount));
    EXPECT_FALSE(simulator.requests().contains(QStringLiteral("R")));
}

// The default command of the settings file goes out after the whole setup, and only then.
TEST_F(Zk3Shell, ParametersSentAsDefaultEndWithTheConfiguredCommand) {
    // The settings file is written before start, and the QSettings object goes out of scope in the
    // block, which writes it to disk before the program reads it.
    ASSERT_TRUE(QDir().mkpath(home() + QStringLiteral("/TALVERO_ZK3")));
    {
        QSettings settings(home() + QStringLiteral("/TALVERO_ZK3/talvero-zk3.ini"),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("COMMAND/SetDefault"), QStringLiteral("SD"));
    }
    // The simulator accepts the same "SD" command; with MeasCount at 0 no question about unread
    // data comes before the clearing question.
    simulator.setDefaultCommand(QStringLiteral("SD"));
    simulator.state().Data.MeasCount = 0; // nothing unread to ask about
    start({QStringLiteral("/admin")});
    // Starts as admin, then the script presses the send-as-default button in the zk3 parameter
    // dialog, and the queued confirmation agrees to clearing the recorded data.
    ui.dialogs.push_back([](QDialog& dialog) {
        dynamic_cast<zk3::TfrmSetupParas&>(dialog).SendAsDefaultButton()->click();
        return dialog.result();
    });
    ui.confirmations.push_back(true); // all recorded data will be cleared
    main->Trigger(CommandId::RecorderParameters);
    EXPECT_TRUE(ui.allUsed());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("The setup was sent to recorder No. %1 as its default setup.\n"
                             "Its recorded data was cleared.")
                  .arg(simulator.zk3State().Setup.SerialNo));
    EXPECT_EQ(simulator.defaultsSaved(), 1);
    // Empty requests are removed first; then "SD" must follow at least one request, the one just
    // before it must start with 'l', and the last request of all must be "F".
    QStringList requests = simulator.requests();
    requests.removeAll(QString());
    const qsizetype sd = requests.indexOf(QStringLiteral("SD"));
    ASSERT_GE(sd, 1) << requests.join(u' ').toStdString();
    EXPECT_TRUE(requests[sd - 1].startsWith(u'l')) << requests.join(u' ').toStdString();
    EXPECT_EQ(requests.last(), QStringLiteral("F"));
}

// The keys of the menus clash nowhere, with or without the administrator's items.
TEST_F(Zk3Shell, NoKeyOfTheMenusClashes) {
    // Runs once without and once with /admin; each round tears its window down and closes the
    // data, so the next start begins afresh.
    for (const QStringList& arguments : {QStringList{}, QStringList{QStringLiteral("/admin")}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        start(arguments);
        // The listed pairs are passed as the only clashes allowed; any other clash appears as one
        // line of the joined string, so the failure shows them all.
        EXPECT_EQ(KeyClashes(*main, {QStringLiteral("E&xport.../E&xit"),
                                     QStringLiteral("&Display info.../Recorder &date/time..."),
                                     QStringLiteral("&Cascade/&Close all")})
                      .join(u'\n')
                      .toStdString(),
                  "");
        main.reset();
        data.close();
    }
}

// The second program keeps its own list of recent measurements, in its own settings file,
// and opens an entry with its own window.
TEST_F(Zk3Shell, RecentMeasurementsOpenTheSecondProgramsWindow) {
    // Opening the demonstration measurement puts key 1/1 in the recent list and writes it as "1/1"
    // under RECENT/Measurement1 in the zk3 settings file in home.
    start();
    ui.dialogs.push_back(SelectDemoMeasurement());
    main->Trigger(CommandId::Open);
    ASSERT_NE(matrixWindow(0), nullptr);
    EXPECT_EQ(main->RecentKeys(), (std::vector<MeasurementKey>{{1, 1}}));
    EXPECT_EQ(
        QSettings(home() + QStringLiteral("/TALVERO_ZK3/talvero-zk3.ini"), QSettings::IniFormat)
            .value(QStringLiteral("RECENT/Measurement1"))
            .toString(),
        QStringLiteral("1/1"));
    // The submenu is found by the item's exact text in the Data menu; it must hold exactly one
    // visible entry.
    QMenu* recent = nullptr;
    for (QAction* item : menu(QStringLiteral("&Data"))->actions())
        if (item->text() == QStringLiteral("Recen&t measurements")) recent = item->menu();
    ASSERT_NE(recent, nullptr);
    ASSERT_EQ(menuTexts(recent), QStringList{QStringLiteral("&1 Recorder 1, measurement 1")});
    // Triggering the entry opens a second window at index 1 with key 1/1, while the first window
    // stays open.
    recent->actions()[0]->trigger();
    EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text.toStdString();
    ASSERT_NE(matrixWindow(1), nullptr);
    EXPECT_EQ(matrixWindow(1)->Key(), (MeasurementKey{1, 1}));
}

// After a read the status line names the port, its device and the recorder that answered.
TEST_F(Zk3Shell, TheStatusLineNamesTheRecorderThatAnswered) {
    // Before any read the status shows only the port and its device.
    start();
    EXPECT_EQ(main->LinkStateShown(), QStringLiteral("COM 1 (in-process recorder)"));
    // The PC clock is fixed at 10:42, so the answer time in the status line is known and the
    // expected text can be exact.
    main->Link().SetPcClock([] { return ToDateTime(QDate(2026, 12, 15), QTime(10, 42)); });
    ui.dialogs.push_back(Accept());
    ui.dialogs.push_back(Accept());
    main->Trigger(CommandId::Read);
    ASSERT_NE(matrixWindow(0), nullptr);
    EXPECT_EQ(main->LinkStateShown(),
              QStringLiteral("COM 1 (in-process recorder): recorder %1 answered 10:42")
                  .arg(simulator.zk3State().Setup.SerialNo));
}

} // namespace
} // namespace talvero::test
