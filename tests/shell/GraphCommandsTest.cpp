#include "CommandFixture.h"

#include "data/MeasurementFile.h"
#include "database/DataNames.h"
#include "database/EvalTables.h"
#include "evaluation/EditEval.h"
#include "evaluation/EditMatrix.h"
#include "evaluation/SelWind.h"
#include "graphics/Child2DGraphs.h"
#include "graphics/GraphPage.h" // Child2DGraphs.h hands out a QPointer to it

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

namespace talvero::test {
namespace {

class GraphCommands : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        window = StoreAndOpen(8);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(main->Children().size(), 1);
        MdiArea(*main).setActiveSubWindow(main->Children()[0]);
    }

    int PdfPages(const QString& path) const {
        return static_cast<int>(ReadAll(path).count("/Type /Page\n") +
                                ReadAll(path).count("/Type /Page\r"));
    }

    // "&Edit..." on the active window, the cell of amplitude class 2 and frequency class 1
    // set to count, then OK.
    void EditFirstFrequencyOfAmplitudeClass2(int count) {
        ui.dialogs.push_back([count](QDialog& dialog) {
            auto& editor = dynamic_cast<TfrmEditMatrix&>(dialog);
            editor.FormShow();
            // Rows are frequency classes, columns amplitude classes.
            auto* grid = editor.findChild<QTableWidget*>(QStringLiteral("MatrixGrid"));
            grid->item(0, 1)->setText(QString::number(count));
            editor.OkClick();
            return editor.result();
        });
        main->Trigger(CommandId::Edit);
    }

    TfrmChild2DGraphs* window = nullptr;
};

TEST_F(GraphCommands, PagingGoesThroughTheActiveWindowAndStopsAtTheEnds) {
    ASSERT_GE(window->PageCount(), 2);
    EXPECT_EQ(window->ShownKind(), window->FirstPage());
    main->ShowNextPage();
    EXPECT_EQ(window->ShownKind(), window->PageKinds()[1]);
    main->ShowLastPage();
    EXPECT_EQ(window->ShownKind(), window->LastPage());
    main->ShowNextPage();
    EXPECT_EQ(window->ShownKind(), window->LastPage());
    main->ShowFirstPage();
    main->ShowPreviousPage();
    EXPECT_EQ(window->ShownKind(), window->FirstPage());
}

TEST_F(GraphCommands, EvaluationSetupReevaluatesAndShowsTheFirstPageWhateverItsResult) {
    main->ShowLastPage();
    // The stored row changes behind the dialog; the window must pick up what is stored.
    EvaluationInput input = LoadEvaluationInput(data.database(), window->EvalNo());
    input.Evals.Factor = 33.0;
    SaveEvaluationInput(data.database(), input);
    ui.dialogs.push_back([](QDialog&) { return int(QDialog::Rejected); });
    main->Trigger(CommandId::EvaluationSetup);
    EXPECT_TRUE(ui.allUsed());
    EXPECT_EQ(ui.dialogTitles, QStringList{"Evaluation setup"});
    EXPECT_EQ(window->ShownKind(), window->FirstPage());
    EXPECT_DOUBLE_EQ(window->Document().Input().Evals.Factor, 33.0);
}

// Waits, within reason, until the window is the active one.
// The keys a user pages with reach the graph window again after the evaluation setup
// dialog, which rebuilds the page the focus was on, whatever the dialog ended with. The
// main window gets the keyboard back only after the command (as under a window manager,
// which activates it once the dialog is gone): it must then give it to the new page.
TEST_F(GraphCommands, PagingKeysWorkAgainAfterTheEvaluationSetup) {
    ASSERT_TRUE(BecomesActive(*main));
    window->Page()->setFocus(); // as after a click on the graph
    ASSERT_EQ(QApplication::focusWidget(), window->Page());
    QWidget elsewhere; // holds the keyboard while the dialog is open
    elsewhere.resize(200, 100);
    elsewhere.show();
    for (const bool ok : {false, true}) {
        ui.dialogs.push_back([&](QDialog&) {
            EXPECT_TRUE(BecomesActive(elsewhere));
            return int(ok ? QDialog::Accepted : QDialog::Rejected);
        });
        main->Trigger(CommandId::EvaluationSetup);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the old page goes
        ASSERT_EQ(window->ShownKind(), window->FirstPage());
        EXPECT_EQ(main->focusWidget(), window->Page()) << "the widget the keyboard returns to";
        ASSERT_TRUE(BecomesActive(*main));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "ok " << ok;
        QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(focus, &pageDown);
        EXPECT_EQ(window->ShownKind(), window->PageKinds().value(1)) << "ok " << ok;
    }
    // Ctrl+F4 closes the graph window, as in other MDI programs, whatever the platform's
    // own key for it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main->Children().isEmpty());
}

TEST_F(GraphCommands, PrintPutsTheChosenPagesIntoOneJobAndRestoresThePageShown) {
    ASSERT_GE(window->PageCount(), 3);
    main->ShowNextPage();
    const PageKind shown = window->ShownKind();
    const QString pdf = scratch("print.pdf");
    // The dialog's "Print to File (PDF)" is chosen here (without a printer it is the one
    // offered).
    ui.dialogs.push_back([&](QDialog& dialog) {
        QPrinter* printer = dynamic_cast<QPrintDialog&>(dialog).printer();
        EXPECT_EQ(printer->fromPage(), 1);
        EXPECT_EQ(printer->toPage(), window->PageCount());
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(2, 3);
        printer->setCopyCount(2);
        printer->setCollateCopies(true);
        return int(QDialog::Accepted);
    });
    main->Trigger(CommandId::Print);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(PdfPages(pdf), 4);
    EXPECT_EQ(window->ShownKind(), shown);

    ui.dialogs.push_back([](QDialog&) { return int(QDialog::Rejected); });
    QFile::remove(pdf);
    main->Trigger(CommandId::Print);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(ui.allUsed());
    // Nothing of the print is left beside the file.
    EXPECT_EQ(QFileInfo(pdf).dir().entryList({QStringLiteral(".talvero-print-*")},
                                             QDir::AllEntries | QDir::Hidden),
              QStringList());
}

TEST_F(GraphCommands, WithoutAPrinterThreeChosenPagesBecomeOnePdfOfThreePages) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
    ASSERT_GE(window->PageCount(), 4);
    const QString pdf = scratch("three.pdf");
    {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older file");
    }
    ui.dialogs.push_back([&](QDialog& dialog) {
        QPrinter* printer = dynamic_cast<QPrintDialog&>(dialog).printer();
        // The dialog offers a PDF file; the user names another one (the dialog itself
        // asks before replacing it).
        EXPECT_EQ(printer->outputFormat(), QPrinter::PdfFormat);
        EXPECT_TRUE(printer->outputFileName().endsWith(QStringLiteral("/graphs.pdf")))
            << printer->outputFileName().toStdString();
        printer->setOutputFileName(pdf);
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(2, 4);
        return int(QDialog::Accepted);
    });
    main->Trigger(CommandId::Print);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text.toStdString();
    EXPECT_EQ(PdfPages(pdf), 3);
    EXPECT_TRUE(ui.allUsed());
}

// "Data > Print..." on a machine without a printer, the print dialog pressed as a user
// presses it: the PDF is written as the toolbar's "Print graph" writes its own.
TEST_F(GraphCommands, WithoutAPrinterThePrintDialogWritesThePdfLikePrintGraph) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
    const QString single = scratch("graph.pdf");
    ui.fileNames.push_back(single);
    main->AppIdle();
    main->Trigger(CommandId::PrintGraph);
    ASSERT_EQ(ui.saveDialogs.size(), 1u);
    EXPECT_EQ(ui.saveDialogs[0].defaultSuffix, QStringLiteral("pdf"));
    EXPECT_EQ(PdfPages(single), 1);

    const QString all = scratch("all graphs.pdf");
    QString printerField;
    ui.dialogs.push_back([&](QDialog& dialog) {
        dialog.show();
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        if (printers) printerField = printers->currentText();
        auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        EXPECT_NE(file, nullptr);
        if (file) file->setText(all);
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        EXPECT_NE(buttons, nullptr);
        if (buttons) buttons->button(QDialogButtonBox::Ok)->click();
        return dialog.result();
    });
    main->Trigger(CommandId::Print);
    EXPECT_TRUE(ui.allUsed());
    EXPECT_FALSE(printerField.isEmpty()) << "the dialog names where the print goes";
    EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text.toStdString();
    EXPECT_EQ(PdfPages(all), window->PageCount());
    EXPECT_EQ(ui.saveDialogs.size(), 1u) << "the dialog's own file field is asked, no more";
    EXPECT_EQ(QFileInfo(all).dir().entryList({QStringLiteral(".talvero-print-*")},
                                             QDir::AllEntries | QDir::Hidden),
              QStringList());
}

TEST_F(GraphCommands, CommandsOnTheActiveWindowDoNothingWithoutAMatrixWindow) {
    auto* other = MdiArea(*main).addSubWindow(new QWidget);
    other->show();
    MdiArea(*main).setActiveSubWindow(other);
    main->AppIdle();
    EXPECT_FALSE(main->Action(CommandId::Edit)->isEnabled());
    EXPECT_FALSE(main->Action(CommandId::EvaluationSetup)->isEnabled());
    EXPECT_TRUE(main->Action(CommandId::Print)->isEnabled());
    const PageKind kind = window->ShownKind();
    main->ShowNextPage();
    main->Trigger(CommandId::Print);
    main->Trigger(CommandId::EvaluationSetup);
    main->Trigger(CommandId::Report);
    ToolButtonWithHint(*main, QStringLiteral("Generate Report"))->click();
    EXPECT_EQ(window->ShownKind(), kind);
    EXPECT_TRUE(ui.dialogTitles.isEmpty());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(GraphCommands, EditRewritesTheWindowsFileWithTheEditedCounts) {
    main->AppIdle();
    EXPECT_TRUE(main->Action(CommandId::Edit)->isEnabled());
    EXPECT_TRUE(main->Action(CommandId::EvaluationSetup)->isEnabled());

    EditFirstFrequencyOfAmplitudeClass2(1234);
    EXPECT_TRUE(ui.allUsed());
    EXPECT_EQ(window->Document().Recorded().PV[1][0][0], 1234u);
    SettingTyp setup;
    MeasurementData stored;
    LoadMeasurementFile(dataDir() + QStringLiteral("00080001.VDT"), setup, stored);
    EXPECT_EQ(stored.PV[1][0][0], 1234u);
    EXPECT_EQ(stored.PV[0][0][0], 50000u);
}

TEST_F(GraphCommands, EditKeepsTheCellsThePlausibilityFilterLeftOut) {
    // 720 measurements of 10 s: the 5..25 Hz class can give at most 15 × 2 h × 3600 × 10
    // cycles; the window's evaluation zeroes the cell, the file must keep it.
    auto current = std::make_unique<CurrentRecords>();
    MakeMeasurement(9, current->setup, current->counts);
    current->counts.PV[2][0][0] = 4000000000u;
    const AddedRow added = data.AddMeasurementToDatabase(current->setup, current->counts);
    const QString file = data.FilePath(added.FileName);
    SaveMeasurementFile(file, current->setup, current->counts);
    TfrmChild2DGraphs* filtered = main->NewMatrixWindow(
        {added.SerialNo, added.MeasNo},
        MeasurementDocument(std::nullopt, current->setup, current->counts, {}, main->FilterOn()));
    ASSERT_NE(filtered, nullptr);
    ASSERT_EQ(filtered->Document().Result().Counts.PV[2][0][0], 0u);
    MdiArea(*main).setActiveSubWindow(main->Children().last());
    ASSERT_EQ(main->ActiveMatrixWindow(), filtered);

    EditFirstFrequencyOfAmplitudeClass2(1234);
    EXPECT_TRUE(ui.allUsed());
    SettingTyp setup;
    MeasurementData stored;
    LoadMeasurementFile(file, setup, stored);
    EXPECT_EQ(stored.PV[1][0][0], 1234u);
    EXPECT_EQ(stored.PV[2][0][0], 4000000000u);
}

TEST_F(GraphCommands, CommandsOnAWindowWhoseMeasurementWasDeletedDoNothing) {
    StoreAndOpen(8)->close(); // measurement 2, whose rows and file must stay untouched
    MdiArea(*main).setActiveSubWindow(main->Children()[0]);
    data.DeleteMeasurement(8, 1);
    const QByteArray second = ReadAll(dataDir() + QStringLiteral("00080002.VDT"));

    for (QAction* command :
         {main->Action(CommandId::Edit), main->Action(CommandId::EvaluationSetup),
          main->Action(CommandId::Report)}) {
        ui.messages.clear();
        ui.dialogTitles.clear();
        command->setEnabled(true);
        command->trigger();
        EXPECT_TRUE(ui.dialogTitles.isEmpty()) << command->text().toStdString();
        ASSERT_EQ(ui.messages.size(), 1u) << command->text().toStdString();
        EXPECT_EQ(ui.messages[0].text,
                  QStringLiteral("Measurement no. 1 of recorder no. 8 no longer exists in the "
                                 "database."));
    }
    EXPECT_FALSE(QFile::exists(dataDir() + QStringLiteral("00080001.VDT")));
    EXPECT_EQ(ReadAll(dataDir() + QStringLiteral("00080002.VDT")), second);
    EXPECT_FALSE(ReadEvalsRow(data.database(), EvalNoOf(8, 1)).has_value());
}

TEST_F(GraphCommands, ReportAsksForTheWindRangeSmallerFirstAndKeepsItOnCancel) {
    // A recorder with a wind sensor and five wind classes.
    auto current = std::make_unique<CurrentRecords>();
    MakeMeasurement(12, current->setup, current->counts);
    current->setup.SetupCode = QStringLiteral("420301000012");
    ApplySetupCode(current->setup);
    auto& wind = current->setup.WindClasses;
    wind = ClassLimits{};
    wind[0] = 5;
    for (int k = 1; k <= 5; ++k)
        wind[k + 2] = 2 * k;
    wind[2] = wind[7];
    const AddedRow added = data.AddMeasurementToDatabase(current->setup, current->counts);
    SaveMeasurementFile(data.FilePath(added.FileName), current->setup, current->counts);
    main->NewMatrixWindow(
        {added.SerialNo, added.MeasNo},
        MeasurementDocument(std::nullopt, current->setup, current->counts, {}, main->FilterOn()));

    auto choose = [](int first, int last, bool ok) {
        return [=](QDialog& dialog) {
            dynamic_cast<TfrmSelWind&>(dialog).SetRange(first, last);
            return int(ok ? QDialog::Accepted : QDialog::Rejected);
        };
    };
    auto preview = [](QDialog&) { return int(QDialog::Rejected); };
    ui.dialogs = {choose(3, 3, false), preview, choose(4, 2, true), preview,
                  choose(1, 5, false), preview};
    main->Trigger(CommandId::Report);
    EXPECT_EQ(main->ReportFirstWind(), 0); // cancelled before any choice: all wind classes
    EXPECT_EQ(main->ReportLastWind(), 0);
    ToolButtonWithHint(*main, QStringLiteral("Generate Report"))->click();
    EXPECT_EQ(main->ReportFirstWind(), 2);
    EXPECT_EQ(main->ReportLastWind(), 4);
    main->Trigger(CommandId::Report);
    EXPECT_EQ(main->ReportFirstWind(), 2); // cancelled: the last range stays
    EXPECT_EQ(main->ReportLastWind(), 4);
    EXPECT_TRUE(ui.allUsed());
    EXPECT_EQ(ui.dialogTitles,
              (QStringList{"Select wind classes", "Report Preview", "Select wind classes",
                           "Report Preview", "Select wind classes", "Report Preview"}));
}

TEST_F(GraphCommands, MeasurementFortyThousandWorksInEveryCommand) {
    // The recorder's next number is 40000: its EVALNO passes the 32-bit range.
    QSqlQuery last(data.database());
    ASSERT_TRUE(
        last.exec(QStringLiteral("UPDATE DEVICES SET LASTMEAS = 39999 WHERE SERIALNO = 8")));
    TfrmChild2DGraphs* high = StoreAndOpen(8);
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(high->Key(), (MeasurementKey{8, 40000}));
    EXPECT_EQ(high->windowTitle(), QStringLiteral("Recorder No.: 8 / Meas. no.: 40000"));
    EXPECT_EQ(high->GraphContent(high->ShownKind()).MeasurementText,
              QStringLiteral("Measurement No.: 40000"));
    MdiArea(*main).setActiveSubWindow(main->Children().last());
    ASSERT_EQ(main->ActiveMatrixWindow(), high);

    // The evaluation setup is saved under the measurement's own key.
    ui.dialogs.push_back([](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("editStress"))->setText(QStringLiteral("55.5"));
        dynamic_cast<TfrmEditEval&>(dialog).OkClick();
        return dialog.result();
    });
    main->Trigger(CommandId::EvaluationSetup);
    EXPECT_TRUE(ui.allUsed());
    EXPECT_TRUE(ui.messages.empty());
    const std::optional<EvalsRow> row = ReadEvalsRow(data.database(), EvalNoOf(8, 40000));
    ASSERT_TRUE(row.has_value());
    EXPECT_DOUBLE_EQ(row->Stress, 55.5);
    EXPECT_DOUBLE_EQ(high->Document().Input().Evals.Stress, 55.5);

    // Edit writes the measurement's own file.
    EditFirstFrequencyOfAmplitudeClass2(4321);
    EXPECT_TRUE(ui.allUsed());
    SettingTyp setup;
    MeasurementData stored;
    LoadMeasurementFile(dataDir() + MeasurementKey{8, 40000}.MeasurementFileName(), setup, stored);
    EXPECT_EQ(stored.PV[1][0][0], 4321u);

    // The report is made for this measurement (its preview is closed unseen).
    ui.dialogTitles.clear();
    ui.dialogs.push_back([](QDialog&) { return int(QDialog::Rejected); });
    main->Trigger(CommandId::Report);
    EXPECT_TRUE(ui.allUsed());
    EXPECT_EQ(ui.dialogTitles, QStringList{"Report Preview"});
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
} // namespace talvero::test
