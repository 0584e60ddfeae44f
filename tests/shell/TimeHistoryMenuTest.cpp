// The "&Time histories" menu and the graph commands of the main window on time-history
// windows: import, open, export, delete, the FFT window, paging, printing, and a read from
// the simulated recorder through the main window's own link and progress dialog.

#include "CommandFixture.h"
#include "PtyRecorderServer.h"
#include "RecorderSimulator.h"

#include "database/RecorderDetailDialog.h"
#include "database/SelTimeHist.h"
#include "evaluation/TimeHistoryCurve.h"
#include "graphics/ChartGraph.h"
#include "graphics/ChildTimeHist.h"
#include "graphics/GraphPage.h"
#include "link/RecorderLink.h"
#include "shell/ProgressDlg.h"
#include "shell/TimeHistoryCommands.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <numbers>

namespace talvero::test {
namespace {

// The recorder number of every history MakeHistory builds; it ends the setup code there, and the
// texts the tests expect ("Recorder No. 815", the export file name, the delete question) repeat
// it.
constexpr std::uint16_t Serial = 815;

// Fills a setup and a time history from cleared records, so fields not set here keep their cleared
// values; HistDuration 10 is what the FFT check later passes to SpectrumCurve.
void MakeHistory(SettingTyp& setup, TimeHistoryData& th) {
    ClearRecorderSetup(setup);
    ClearTimeHistoryData(th);
    setup.SetupCode = QStringLiteral("4203000000") + QString::number(Serial);
    ApplySetupCode(setup);
    setup.HistDuration = 10;
    // Each sample is 128 + 90·sin(...) rounded, so values stay within 38..218 and fit a byte; i =
    // 0 gives 128, and the amplitude 90 matches PeakValue.
    for (int i = 0; i < TimeHistorySamples; ++i)
        th.Samples[std::size_t(i)] = std::uint8_t(
            std::lround(128 + 90 * std::sin(2 * std::numbers::pi * 12.0 * i * 10 / 2048.0)));
    th.DateTime = 46216.5;
    th.PeakValue = 90;
    th.EntryCount = 3;
}

class TimeHistoryMenu : public CommandFixture {
protected:
    // Keeps only the child windows that are time-history windows, in the order Children() lists
    // them; the tests index into this list, so windows()[1] means the second one in that order.
    QList<TfrmChildTimeHist*> windows() const {
        QList<TfrmChildTimeHist*> found;
        for (QMdiSubWindow* sub : main->Children())
            if (auto* w = qobject_cast<TfrmChildTimeHist*>(sub->widget())) found << w;
        return found;
    }
    // Picks the recorder's time history in a "Select time history" dialog and presses OK.
    void pickStored(std::uint16_t measNo) {
        // The handler runs on the next scripted dialog; dynamic_cast to a reference throws
        // std::bad_cast if that dialog is of another type, so a wrong dialog shows up as a test
        // failure.
        ui.dialogs.push_back([measNo](QDialog& dialog) {
            auto& select = dynamic_cast<RecorderDetailDialog&>(dialog);
            EXPECT_TRUE(select.selectRecorder(Serial));
            EXPECT_TRUE(select.selectDetail(measNo));
            dialog.accept();
            // After accept() the result is QDialog::Accepted, which the command reads as OK.
            return dialog.result();
        });
    }
    // Opens a window straight from a made history, without menus, dialogs or the database.
    TfrmChildTimeHist* openWindow() {
        SettingTyp setup;
        TimeHistoryData th;
        MakeHistory(setup, th);
        return main->NewTimeHistoryWindow(setup, th, QStringLiteral("a time history"));
    }
    // The main window's paging and print commands act on the active subwindow, so this must run
    // before them.
    void activate(TfrmChildTimeHist* window) {
        for (QMdiSubWindow* sub : main->Children())
            if (sub->widget() == window) MdiArea(*main).setActiveSubWindow(sub);
    }
};

TEST_F(TimeHistoryMenu, ImportOpenExportAndDeleteAStoredTimeHistory) {
    SettingTyp setup;
    TimeHistoryData th;
    MakeHistory(setup, th);
    const QString source = scratch("import.THS");
    // The file the import command reads; the stored copy is later compared with it byte for byte.
    SaveTimeHistoryFile(source, setup, th);

    // The scripted answers are used in order: the file name for the open dialog, then the recorder
    // dialog, accepted unchanged.
    ui.fileNames.push_back(source);
    ui.dialogs.push_back([](QDialog&) { return int(QDialog::Accepted); }); // recorder
    main->Trigger(CommandId::ImportTimeHistory);
    ASSERT_TRUE(ui.allUsed());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Recorder No. 815 was added to the database"));
    // Exactly one stored row is expected; its MeasNo is used by every later step of the test.
    const auto rows = data.TimeHists(Serial);
    ASSERT_EQ(rows.size(), 1);
    const QString stored = data.FilePath(rows[0].FileName);
    EXPECT_EQ(ReadAll(stored), ReadAll(source));
    // The import itself opens one window, titled with the recorder and the stored measurement
    // number.
    ASSERT_EQ(windows().size(), 1);
    EXPECT_EQ(windows()[0]->windowTitle(),
              QStringLiteral("Recorder No.: 815 / Meas. no.: %1").arg(rows[0].MeasNo));

    // Opening the stored row adds a second window whose samples and duration must equal the ones
    // MakeHistory wrote.
    pickStored(rows[0].MeasNo);
    main->Trigger(CommandId::OpenTimeHistory);
    ASSERT_EQ(windows().size(), 2);
    EXPECT_EQ(windows()[1]->TimeHistory().Samples, th.Samples);
    EXPECT_EQ(windows()[1]->Setup().HistDuration, 10);

    // Export: a byte copy. The dialog adds the extension to a name typed without one, so
    // that its question before replacing a file is about the name written.
    ui.messages.clear();
    pickStored(rows[0].MeasNo);
    ui.fileNames.push_back(scratch("copy.THS"));
    main->Trigger(CommandId::ExportTimeHistory);
    // One save dialog with the default suffix THS; the proposed name starts with the recorder
    // number.
    ASSERT_EQ(ui.saveDialogs.size(), 1u);
    EXPECT_EQ(ui.saveDialogs[0].defaultSuffix, QStringLiteral("THS"));
    EXPECT_EQ(ReadAll(scratch("copy.THS")), ReadAll(stored));
    EXPECT_TRUE(ui.saveDialogs[0].path.startsWith(QStringLiteral("Recorder 815 time history ")))
        << ui.saveDialogs[0].path.toStdString();
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_FALSE(ui.notices.empty());
    EXPECT_EQ(ui.notices.back().shown(),
              QStringLiteral("Data exported to: ") + scratch("copy.THS"));

    ui.messages.clear();
    pickStored(rows[0].MeasNo);
    // A folder that does not exist makes the write fail, which must end in one warning rather than
    // a notice.
    const QString nowhere = scratch("missing/folder/copy.THS");
    ui.fileNames.push_back(nowhere);
    main->Trigger(CommandId::ExportTimeHistory);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Warning);
    EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("Exporting data to ") + nowhere +
                                               QStringLiteral(" failed.")));

    // Delete: the dialog comes again after every OK, until it is cancelled.
    pickStored(rows[0].MeasNo);
    // Order of answers: the pick accepts the row, the confirmation says yes to deleting, and the
    // dialog that opens again is rejected, ending the loop.
    ui.confirmations.push_back(true);
    ui.dialogs.push_back([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Delete time history"));
        return int(QDialog::Rejected);
    });
    main->Trigger(CommandId::DeleteTimeHistory);
    EXPECT_TRUE(ui.allUsed());
    EXPECT_EQ(ui.questions.last(),
              QStringLiteral("Delete time history no. %1 of recorder no. 815").arg(rows[0].MeasNo));
    // Both the database row and its file must be gone.
    EXPECT_TRUE(data.TimeHists(Serial).isEmpty());
    EXPECT_FALSE(QFile::exists(stored));
}

// A file of a few short text lines that the import cannot read as a time history: one error, no
// recorder stored, no window opened.
TEST_F(TimeHistoryMenu, AnImportThatIsNoTimeHistoryStoresNothing) {
    const QString source = scratch("broken.THS");
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("QM560 560\r\n100\r\n42030000000815\r\n815\r\nten\r\n");
    file.close();
    ui.fileNames.push_back(source);
    main->Trigger(CommandId::ImportTimeHistory);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(data.Devices().isEmpty());
    EXPECT_TRUE(windows().isEmpty());
}

TEST_F(TimeHistoryMenu, AnotherFftWindowRedrawsEveryTimeHistoryWindow) {
    TfrmChildTimeHist* spectrum = openWindow();
    TfrmChildTimeHist* time = openWindow();
    // Only the first window is switched to its spectrum, so the FFT window change is checked on
    // both a spectrum view and a time view.
    spectrum->ShowNextPage();
    const GraphPage* before[] = {spectrum->Page(), time->Page()};
    main->Trigger(CommandId::WelchWindow);
    EXPECT_EQ(main->WindowType(), FftWindow::Welch);
    EXPECT_TRUE(main->Action(CommandId::WelchWindow)->isChecked());
    EXPECT_FALSE(main->Action(CommandId::HammingWindow)->isChecked());
    for (TfrmChildTimeHist* w : {spectrum, time})
        EXPECT_EQ(w->WindowKind(), FftWindow::Welch);
    // A changed page pointer shows that each window built a new page.
    EXPECT_NE(spectrum->Page(), before[0]);
    EXPECT_NE(time->Page(), before[1]) << "the time view is redrawn too";
    EXPECT_FALSE(time->FftView());

    // The time view's next spectrum is weighted with the new window.
    time->ShowNextPage();
    const auto& set = time->Page()->Graph()->DataSets().at(0);
    // 10 is the HistDuration set by MakeHistory; the spectrum has 1024 values, and bin 120 is
    // compared with one computed directly using the Welch window.
    const TimeHistoryCurve expected = SpectrumCurve(time->TimeHistory(), 10, FftWindow::Welch);
    ASSERT_EQ(set.Y.size(), 1024u);
    EXPECT_DOUBLE_EQ(set.Y[120], expected.Y[120]);
}

TEST_F(TimeHistoryMenu, PagingAndPrintingActOnTheActiveTimeHistoryWindow) {
    TfrmChildTimeHist* window = openWindow();
    activate(window);
    // Next shows the spectrum; First then Last end on the spectrum again, and Previous returns to
    // the time view, so the window pages between these two views.
    main->ShowNextPage();
    EXPECT_TRUE(window->FftView());
    main->ShowFirstPage();
    main->ShowLastPage();
    EXPECT_TRUE(window->FftView());
    main->ShowPreviousPage();
    EXPECT_FALSE(window->FftView());

    // Without an installed printer the page goes into a PDF file.
    const QString pdf = scratch("history.pdf");
    // The file name answers the save dialog that printing uses when no printer is installed.
    ui.fileNames.push_back(pdf);
    main->AppIdle();
    ToolButtonWithHint(*main, QStringLiteral("Print graph"))->click();
    EXPECT_TRUE(ui.allUsed());
    EXPECT_TRUE(ui.messages.empty());
    // Every PDF file begins with "%PDF".
    EXPECT_TRUE(ReadAll(pdf).startsWith("%PDF"));
    EXPECT_FALSE(window->FftView()) << "the view printed stays";
}

TEST_F(TimeHistoryMenu, ReadThroughTheMainWindowsLink) {
    RecorderSimulator simulator;
    RecorderLink& link = main->Link();
    // The link opens its port on the in-process simulator, so the main window's own link carries
    // the read.
    link.SetTiming({2.0, 100});
    link.SetTransport(ConnectInProcess(simulator));
    ASSERT_TRUE(link.OpenPort());

    // The first handler picks row 1 of the recorder's list, the second accepts the recorder
    // dialog.
    ui.dialogs.push_back([](QDialog& dialog) {
        auto& select = dynamic_cast<TfrmSelTimeHist&>(dialog);
        EXPECT_GT(select.listBox()->count(), 1);
        select.listBox()->setCurrentRow(1);
        return int(QDialog::Accepted);
    });
    ui.dialogs.push_back([](QDialog&) { return int(QDialog::Accepted); }); // recorder
    main->Trigger(CommandId::ReadTimeHistory);
    EXPECT_TRUE(ui.allUsed());
    ASSERT_EQ(windows().size(), 1);
    // The list runs from slot 0 when the ring has not wrapped.
    EXPECT_EQ(windows()[0]->TimeHistory().Samples, simulator.state().Samples[1]);
    // The progress dialog is gone once the read ends.
    EXPECT_EQ(main->ProgressDialog(), nullptr);

    // The yes answers the question asked before reading all.
    ui.confirmations.push_back(true);
    ui.messages.clear();
    main->Trigger(CommandId::ReadAllTimeHistories);
    EXPECT_TRUE(ui.allUsed());
    // The history read first stays stored beside every history of the recorder, hence 1 +
    // TimeHistories rows.
    EXPECT_EQ(data.TimeHists(simulator.state().Setup.SerialNo).size(),
              1 + RecorderShape{}.TimeHistories);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              ReadAllDoneText(RecorderShape{}.TimeHistories, RecorderShape{}.TimeHistories,
                              simulator.state().Setup.SerialNo, data.location()));
    EXPECT_EQ(main->ProgressDialog(), nullptr);
}

// The read is cancelled partway through; the histories already stored stay, and a summary names
// how many.
TEST_F(TimeHistoryMenu, CancelInTheProgressDialogEndsReadAllAndKeepsTheOnesStored) {
    RecorderSimulator simulator;
    RecorderLink& link = main->Link();
    link.SetTiming({2.0, 100});
    link.SetTransport(ConnectInProcess(simulator));
    ASSERT_TRUE(link.OpenPort());

    // Pressed as a user would, once the meter of "Read all" shows a fifth done.
    QStringList seen;
    // A zero-interval timer fires whenever the event loop runs, here during Read all, acting like
    // a user watching the progress dialog.
    QTimer user;
    user.setInterval(0);
    QObject::connect(&user, &QTimer::timeout, [&] {
        TProgressDlg* dialog = main->ProgressDialog();
        if (!dialog) return;
        const auto* detail = dialog->findChild<QLabel*>();
        if (!detail || !detail->text().contains(QStringLiteral("time histories read"))) return;
        seen << detail->text();
        // If the meter counts read histories out of 17, 20 percent falls between 3 read (17.6) and
        // 4 read (23.5); the lower bound of 3 below allows for this.
        if (dialog->Progress() >= 20) {
            dialog->CancelButton->click();
            user.stop();
        }
    });
    user.start();
    ui.confirmations.push_back(true);
    ui.dialogs.push_back([](QDialog&) { return int(QDialog::Accepted); }); // recorder
    main->Trigger(CommandId::ReadAllTimeHistories);
    // Stops the timer even if Cancel was never pressed.
    user.stop();
    EXPECT_TRUE(ui.allUsed());

    ASSERT_FALSE(seen.isEmpty());
    // The first text seen gives the total of 17 before any history is read.
    EXPECT_TRUE(seen.first().startsWith(QStringLiteral("0 of 17 time histories read")));
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Function aborted"));
    EXPECT_EQ(ui.messages[1].text, QStringLiteral("Recorder No. 123 was added to the database"));
    const auto stored = data.TimeHists(simulator.state().Setup.SerialNo).size();
    // At least three are kept and fewer than all 17, so the cancel took effect partway through.
    EXPECT_GE(stored, 3);
    EXPECT_LT(stored, 17);
    // What was kept, and where.
    EXPECT_EQ(ui.messages[2].kind, MessageKind::Information);
    EXPECT_EQ(ui.messages[2].text,
              QStringLiteral("%1 of 17 time histories were read from recorder No. 123 and stored "
                             "with their files in:\n%2")
                  .arg(stored)
                  .arg(data.location()));
    EXPECT_EQ(main->ProgressDialog(), nullptr);
    // Read all stores histories without opening windows.
    EXPECT_TRUE(windows().isEmpty());
}

} // namespace
} // namespace talvero::test
