/*
 * Tests the recorder service commands of the main window against a simulated recorder, with a
 * scripted user who answers confirmations, dialogs and file choices in the order they are queued
 * on ui. Each test queues its answers, runs a command through main->Trigger, then checks several
 * things: ui.allUsed(), the questions and messages the user saw, the request letters the simulator
 * received (through sent and simulator.requests) and the simulator's state, above all
 * Data.MeasCount. The clearing commands share one pattern, in which the command's own question may
 * be followed by an offer to read unread measurements and then by a question about losing them.
 * Before a test looks at requests it calls simulator.clearRequests(), so that letters sent by
 * earlier steps do not count.
 */
#include "ClearingQuestions.h"
#include "RecorderShellFixture.h"

#include "data/DateTimeText.h"
#include "data/MeasurementFile.h"
#include "database/SelectMatrix.h"
#include "setup/DispInfo.h"
#include "setup/SetClockDlg.h"
#include "setup/SetupParas.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimeEdit>

namespace talvero::test {
namespace {

// Gives a script that accepts whatever dialog comes next and returns its result, so a queued Ok()
// closes that dialog as if OK were pressed.
ScriptedInteraction::DialogScript Ok() {
    return [](QDialog& dialog) {
        dialog.accept();
        return dialog.result();
    };
}

// The commands that clear the recorder; the parameters come after their dialog.
struct ClearingCommand {
    const char* name;
    CommandId item;
    // True when the command opens its dialog before any clearing question is asked; only the
    // parameters command does, and declined() queues an Ok() for it.
    bool withDialog;
};
const ClearingCommand ClearingCommands[] = {{"clear", CommandId::Clear, false},
                                            {"reset", CommandId::ResetRecorder, false},
                                            {"parameters", CommandId::RecorderParameters, true}};

class ServiceCommands : public RecorderShellTest {
protected:
    // The questions of the command when reading and clearing are declined.
    QStringList declined(const ClearingCommand& c) {
        // Empties the request log so that sent() only sees what this command sends.
        simulator.clearRequests();
        // The parameters dialog has to be closed with OK before its clearing questions appear.
        if (c.withDialog) ui.dialogs.push_back(Ok());
        return QuestionsWhenReadingAndClearingDeclined(ui, [&] { main->Trigger(c.item); });
    }
};

// Request letters that change the recorder; a declined command must send none of them. The tests
// below see A, K and N go out with the parameters, F as the clear, R as the reset and X with a
// single measurement.
const QStringList SettingCommands = {"A", "B", "C", "D", "P", "K", "c", "N", "F", "R", "T", "X"};

TEST_F(ServiceCommands, DisplayInfoShowsWhatTheRecorderSaysOfItself) {
    QStringList lines;
    // Copies the lines out of the info dialog before it closes; the script returns Accepted
    // without calling accept().
    ui.dialogs.push_back([&](QDialog& dialog) {
        lines = dynamic_cast<TfrmDispInfo&>(dialog).Lines();
        return int(QDialog::Accepted);
    });
    main->Trigger(CommandId::DisplayInfo);
    EXPECT_TRUE(ui.allUsed());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.dialogTitles, QStringList{"Setup Display info"});
    // The simulated recorder reports serial number 1 and no sensors.
    EXPECT_EQ(lines,
              (QStringList{"Recorder serial no.: 1", "Wind sensor NOT present",
                           "Temperature sensor NOT present", "External sensor NOT present"}));
}

TEST_F(ServiceCommands, NoOrCancelLeavesTheRecorderUntouched) {
    struct Case {
        const char* name;
        CommandId item;
        std::vector<ScriptedInteraction::DialogScript> dialogs;
    };
    const Case cases[] = {
        {"clear", CommandId::Clear, {}},
        {"reset", CommandId::ResetRecorder, {}},
        {"parameters closed with OK", CommandId::RecorderParameters, {Ok()}},
    };
    // Snapshot taken so each case can show that the measurement count did not move.
    const RecorderState before = simulator.state();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        simulator.clearRequests();
        // One No per case: the command's own first question is declined, and the parameters case
        // first closes its dialog with OK.
        ui.confirmations.push_back(false);
        for (const auto& d : c.dialogs)
            ui.dialogs.push_back(d);
        main->Trigger(c.item);
        EXPECT_TRUE(ui.allUsed());
        EXPECT_TRUE(ui.messages.empty());
        for (const QString& letter : SettingCommands)
            EXPECT_FALSE(sent(letter)) << letter.toStdString();
        EXPECT_EQ(simulator.state().Data.MeasCount, before.Data.MeasCount);
    }
    // Clear and reset ask before they even look for the recorder.
    EXPECT_EQ(ui.questions,
              (QStringList{"Are you sure that you want\nto clear the recorded data?",
                           "Are you sure that you want\nto reset the recorder to\nthe factory "
                           "defaults?",
                           "All recorded data will be cleared,\nwhen sending the setup to the "
                           "recorder!\nContinue?"}));

    // Cancel in the parameters dialog asks nothing more.
    simulator.clearRequests();
    // Only the rejecting script is queued here; the command must end without sending A.
    ui.dialogs.push_back([](QDialog& dialog) {
        dialog.reject();
        return dialog.result();
    });
    main->Trigger(CommandId::RecorderParameters);
    EXPECT_TRUE(ui.allUsed());
    EXPECT_FALSE(sent("A"));
}

TEST_F(ServiceCommands, YesClearsSendsOrResetsWithItsMessage) {
    // A recorder whose measurements were all read: only the written questions.
    simulator.state().Data.MeasCount = 0;
    ui.confirmations.push_back(true);
    main->Trigger(CommandId::Clear);
    EXPECT_EQ(ui.questions.size(), 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Recorded data cleared"));
    EXPECT_EQ(simulator.state().Data.MeasCount, 0u);

    // The parameters go out as edited, then the recorder is cleared; success says so.
    ui.messages.clear();
    // Five held measurements make the parameters command offer to read them, which is why three
    // answers are queued below.
    simulator.state().Data.MeasCount = 5;
    simulator.clearRequests();
    ui.dialogs.push_back([](QDialog& dialog) {
        // The edited duration of 20 is what the simulator must hold afterwards.
        dynamic_cast<TfrmSetupParas&>(dialog).DurationField()->setValue(20);
        dialog.accept();
        return dialog.result();
    });
    ui.confirmations.push_back(true);  // all recorded data will be cleared
    ui.confirmations.push_back(false); // do not read the 5 first
    ui.confirmations.push_back(true);  // and lose them
    main->Trigger(CommandId::RecorderParameters);
    EXPECT_TRUE(ui.allUsed());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("The setup was sent to recorder No. 1.\nIts recorded data was "
                             "cleared."));
    EXPECT_EQ(simulator.state().Setup.Duration, 20);
    EXPECT_TRUE(sent("A") && sent("K") && sent("N"));
    // F comes last: the recorder is cleared only after the parameters have gone out.
    EXPECT_EQ(simulator.requests().last(), QStringLiteral("F"));
    EXPECT_EQ(simulator.state().Data.MeasCount, 0u);

    ui.messages.clear();
    simulator.clearRequests();
    ui.confirmations.push_back(true); // the recorder was just cleared: nothing unread
    main->Trigger(CommandId::ResetRecorder);
    EXPECT_TRUE(ui.allUsed());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Recorder reset to\nthe factory defaults"));
    // The filter keeps only the bare R and F requests, proving that the reset is followed by a
    // clear in that order.
    EXPECT_EQ(simulator.requests().filter(QRegularExpression("^[RF]$")), (QStringList{"R", "F"}));
}

TEST_F(ServiceCommands, AFailedStepIsShownOnceAndNotFollowedByClearing) {
    struct Case {
        const char* name;
        CommandId item;
        const char* rejected;
        bool withDialog;
    };
    const Case cases[] = {{"send parameters", CommandId::RecorderParameters, "P", true},
                          {"reset", CommandId::ResetRecorder, "R", false}};
    // Neither case may clear, so the count must stay at this value.
    const std::uint32_t held = simulator.state().Data.MeasCount;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        SimulatorFaults faults;
        // The simulator answers the named letter as an unknown command: P for the parameters case,
        // R for the reset.
        faults.Rejected = {QString::fromLatin1(c.rejected)};
        simulator.restart(faults);
        simulator.clearRequests();
        if (c.withDialog) ui.dialogs.push_back(Ok());
        // The same answers as a successful run: go on, do not read first, lose the measurements.
        // The failure must still yield one message and no F.
        ui.confirmations.insert(ui.confirmations.end(), {true, false, true});
        main->Trigger(c.item);
        EXPECT_TRUE(ui.allUsed());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, QStringLiteral("Uuups, unknown command"));
        EXPECT_FALSE(sent("F"));
        EXPECT_EQ(simulator.state().Data.MeasCount, held);
    }
}

// Clearing a recorder whose measurements are in no table loses them for good: the
// command says how many and offers to read them first, and Enter never clears.
TEST_F(ServiceCommands, UnreadMeasurementsAreOfferedForReadingBeforeClearing) {
    const std::uint32_t held = simulator.state().Data.MeasCount;
    // English grouping keeps the expected text independent of the test machine's locale; for
    // example 1234 becomes "1,234".
    const QString count = QLocale(QLocale::English).toString(held);
    const QString unread =
        QStringLiteral(
            "The recorder holds %1 measurements that have not been read.\nRead them before "
            "the recorder is cleared?")
            .arg(count);
    for (const ClearingCommand& c : ClearingCommands) {
        SCOPED_TRACE(c.name);
        // Each command asks three questions: its own, the offer to read, and the question about
        // losing the measurements.
        const QStringList questions = declined(c);
        ASSERT_EQ(questions.size(), 3);
        EXPECT_EQ(questions[1], unread);
        EXPECT_EQ(
            questions[2],
            QStringLiteral("Clear the recorder and lose its %1 unread measurements?").arg(count));
        for (const QString& letter : SettingCommands)
            EXPECT_FALSE(sent(letter)) << letter.toStdString();
        EXPECT_EQ(simulator.state().Data.MeasCount, held);
    }

    // Yes reads and stores the measurement, then the command goes on.
    ui.questions.clear();
    // Yes to clearing, and yes to reading the unread measurements first.
    ui.confirmations.insert(ui.confirmations.end(), {true, true});
    // Queues OK for the two description dialogs a first read opens, the recorder's and then the
    // measurement's.
    describeWithOk(2);
    main->Trigger(CommandId::Clear);
    EXPECT_TRUE(ui.allUsed());
    EXPECT_EQ(ui.questions.size(), 2);
    EXPECT_EQ(storedFiles(), QStringList{"00010001.VDT"});
    // After the read is stored the clear goes on: the count drops to zero and F is the last
    // request.
    EXPECT_EQ(simulator.state().Data.MeasCount, 0u);
    EXPECT_EQ(simulator.requests().last(), QStringLiteral("F"));

    // Measurements stored already are not offered again.
    simulator.state() = SmallRecorder();
    describeWithOk(1); // the recorder is known now: only the measurement's description
    main->Trigger(CommandId::Read);
    ui.questions.clear();
    ui.confirmations.push_back(true);
    main->Trigger(CommandId::ResetRecorder);
    EXPECT_TRUE(ui.allUsed());
    EXPECT_EQ(ui.questions.size(), 1);
    EXPECT_TRUE(sent("R"));
}

// After a read the recorder goes on counting into the same matrices: what a clear loses
// is only what came since, and the question says so with the recorder's total.
TEST_F(ServiceCommands, TheQuestionCountsWhatCameSinceTheLastStoredRead) {
    // A stored read first, then one single measurement that is left in the recorder, so exactly
    // one measurement has come since the read.
    describeWithOk(2);
    main->Trigger(CommandId::Read);
    ui.confirmations.push_back(false); // the single measurement stays in the recorder
    main->Trigger(CommandId::SingleMeasurement);
    const std::uint32_t held = simulator.state().Data.MeasCount;
    const QString total = QLocale(QLocale::English).toString(held);
    for (const ClearingCommand& c : ClearingCommands) {
        SCOPED_TRACE(c.name);
        const QStringList questions = declined(c);
        ASSERT_EQ(questions.size(), 3);
        // The count shown is the recorder's total held, while the loss is the one measurement
        // since the read.
        EXPECT_EQ(questions[1], OneSinceLastReadQuestion(held));
        EXPECT_EQ(questions[2], QStringLiteral("Clear the recorder and lose the measurement "
                                               "taken since its last stored read?"));
        for (const QString& letter : SettingCommands)
            EXPECT_FALSE(sent(letter)) << letter.toStdString();
    }

    // Without the stored file the number since is not known; the total still is.
    ASSERT_TRUE(QFile::remove(dataDir() + storedFiles().value(0)));
    // Only Clear is run here, with the same declined answers as above.
    const QStringList questions = declined(ClearingCommands[0]);
    ASSERT_EQ(questions.size(), 3);
    EXPECT_EQ(questions[1],
              QStringLiteral("The recorder holds %1 measurements; how many of them were taken "
                             "since its last stored read is not known.\nRead the recorder again "
                             "before it is cleared?")
                  .arg(total));
    EXPECT_FALSE(sent("F"));
}

// The recorder's statistics weighed against the reads of the same recording stored
// already: only what no stored read holds is lost, and only that is asked about. Each
// case's recording starts on a day of its own, so that the reads stored for the cases
// before it are of other recordings.
TEST_F(ServiceCommands, TheQuestionWeighsTheRecorderAgainstItsNewestStoredRead) {
    // What happens to each stored read's file after storing: it stays, it is removed, or it is
    // overwritten with text that is no measurement.
    enum class File { Kept, Missing, Garbled };
    struct StoredRead {
        std::uint32_t count; // measurements the recorder held then
        int before;          // measurements taken after it: its end lies that far back
    };
    struct Case {
        const char* name;
        std::uint32_t held;
        std::vector<StoredRead> reads; // in the order they were stored
        File files;
        QString question; // empty: cleared without one
    };
    // In all but the first case the recorder holds 100 measurements.
    const std::uint32_t held = 100;
    const Case cases[] = {
        {"one measurement never read",
         1,
         {},
         File::Kept,
         QStringLiteral("The recorder holds 1 measurement that has not been read.\nRead it "
                        "before the recorder is cleared?")},
        {"the last measurement stored", held, {{held, 0}}, File::Kept, {}},
        {"the last measurement stored, its file gone", held, {{held, 0}}, File::Missing, {}},
        {"the last measurement stored, its file garbled", held, {{held, 0}}, File::Garbled, {}},
        {"two reads, the newer stored last",
         held,
         {{held - 5, 5}, {held - 1, 1}},
         File::Kept,
         OneSinceLastReadQuestion(held)},
        {"two reads, the newer stored first",
         held,
         {{held - 1, 1}, {held - 5, 5}},
         File::Kept,
         OneSinceLastReadQuestion(held)},
    };
    // DateTime counts in days (day += 1 moves one day on), so this is ten minutes between
    // measurements.
    const DateTime cycle = 10.0 / (24 * 60);
    // Starting point only; the loop adds a day before the first case.
    DateTime day = *DateTimeFromFields(2003, 11, 1, 12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        day += 1;
        simulator.state() = SmallRecorder();
        MeasurementData& recorder = simulator.state().Data;
        recorder.MeasCount = c.held;
        recorder.LastMeas = day;
        // The first measurement lies held − 1 cycles before the last; for 100 measurements that is
        // 99 × 10 = 990 minutes earlier.
        recorder.FirstMeas = day - (c.held - 1) * cycle;
        for (const StoredRead& read : c.reads) {
            // Each stored read is the recorder's statistics cut short. For {95, 5}, it holds 95
            // measurements and ends 50 minutes before the recorder's last.
            MeasurementData stored = recorder;
            stored.MeasCount = read.count;
            stored.LastMeas = day - read.before * cycle;
            const QString path =
                dataDir() + data.StoreMeasurement(simulator.state().Setup, stored).FileName;
            if (c.files == File::Missing) {
                ASSERT_TRUE(QFile::remove(path));
            }
            if (c.files == File::Garbled) {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write("not a measurement\r\n");
            }
        }
        simulator.clearRequests();
        ui.questions.clear();
        ui.messages.clear();
        // Assigned rather than appended, so no answers are left over from the previous case.
        ui.confirmations = {true, false, false}; // clear; do not read first; do not lose them
        main->Trigger(CommandId::Clear);
        if (c.question.isEmpty()) {
            // The joined questions are shown if the count is wrong.
            EXPECT_EQ(ui.questions.size(), 1) << ui.questions.join(u'|').toStdString();
            EXPECT_TRUE(sent("F"));
            EXPECT_EQ(simulator.state().Data.MeasCount, 0u);
        } else {
            ASSERT_EQ(ui.questions.size(), 3);
            EXPECT_EQ(ui.questions[1], c.question) << ui.questions[1].toStdString();
            EXPECT_FALSE(sent("F"));
            EXPECT_EQ(simulator.state().Data.MeasCount, c.held);
        }
        // In the cases with no question, only the first answer was used; the rest is dropped here,
        // which is why allUsed() is not checked in this test.
        ui.confirmations.clear();
    }
}

// Statistics whose dates are no dates cannot say what was read already; clearing or
// resetting is the remedy for such a recorder, so the user may go on (Enter says No).
TEST_F(ServiceCommands, GarbledStatisticsDoNotLockTheUserOut) {
    SimulatorFaults faults;
    // Makes the simulator report statistics whose dates are invalid.
    faults.InvalidDates = true;
    simulator.restart(faults);
    const QString unknown =
        QStringLiteral("The recorder holds %1 measurements, but its statistics carry no valid "
                       "date: whether it holds measurements that have not been read cannot be "
                       "known.\nClear the recorder all the same?")
            .arg(QLocale(QLocale::English).toString(simulator.state().Data.MeasCount));
    // The administrator is asked for a corrected date first and gives none.
    const auto noCorrection = [](QDialog& dialog) {
        dialog.reject();
        return dialog.result();
    };
    struct Case {
        const char* name;
        CommandId item;
        bool withDialog;
        bool goOn;
        QStringList sentLast;
    };
    const Case cases[] = {
        {"reset, No", CommandId::ResetRecorder, false, false, {}},
        {"parameters, Yes", CommandId::RecorderParameters, true, true, {"N", "F"}},
        {"clear, Yes", CommandId::Clear, false, true, {"F"}},
    };
    const MeasurementData held = simulator.state().Data;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The statistics are restored, because the Yes cases clear the recorder.
        simulator.state().Data = held;
        ui.questions.clear();
        ui.messages.clear();
        simulator.clearRequests();
        if (c.withDialog) ui.dialogs.push_back(Ok());
        // Declines the date-correction dialog, after the parameters dialog when there is one.
        ui.dialogs.push_back(noCorrection);
        // Yes to the command's own question; then goOn answers the question about unknown unread
        // measurements.
        ui.confirmations.insert(ui.confirmations.end(), {true, c.goOn});
        main->Trigger(c.item);
        EXPECT_TRUE(ui.allUsed());
        ASSERT_EQ(ui.questions.size(), 2);
        EXPECT_EQ(ui.questions[1], unknown);
        QStringList requests = simulator.requests();
        // Empty entries are dropped before the last requests are compared.
        requests.removeAll(QString());
        if (c.goOn) {
            ASSERT_GE(requests.size(), c.sentLast.size());
            QStringList last = requests.mid(requests.size() - c.sentLast.size());
            // Only the leading letter of each request is compared.
            for (QString& r : last)
                r = r.left(1);
            EXPECT_EQ(last, c.sentLast);
        } else {
            // After No, the only request left is "xs".
            EXPECT_EQ(requests, QStringList{"xs"});
        }
        // Invalid dates must not surface as an "Incorrect data" message.
        for (const auto& m : ui.messages)
            EXPECT_NE(m.text, QStringLiteral("Incorrect data"));
    }
    // The last case, clear with Yes, leaves the recorder empty.
    EXPECT_EQ(simulator.state().Data.MeasCount, 0u);
}

TEST_F(ServiceCommands, TheClockIsSetOnStandardTime) {
    SummerTimeTable summer;
    // Summer time runs from spring to autumn, so month 7 falls inside it and month 1 outside.
    summer.read(QStringLiteral("SZ.TXT"), "2003:30.03/02:00-26.10/03:00\r\n");
    main->SetSummerTime(summer);
    simulator.setSummerTime(summer);
    // The recorder's clock stands; the dialog shows it in the time of its day.
    const struct {
        int month;
        int sentHour;
        QDateTime shown;
    } cases[] = {{7, 11, QDateTime(QDate(2003, 12, 1), QTime(10, 30), Qt::UTC)},
                 {1, 12, QDateTime(QDate(2003, 7, 15), QTime(12, 0), Qt::UTC)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month);
        DateTime shown = 0;
        ui.dialogs.push_back([&](QDialog& dialog) {
            auto& clock = dynamic_cast<TSetClockDlg&>(dialog);
            // Read before the fields are edited, so it is the clock as the dialog first showed it.
            shown = clock.Value();
            clock.DateField()->setDate(QDate(2003, c.month, 15));
            clock.TimeField()->setTime(QTime(12, 0));
            dialog.accept();
            return dialog.result();
        });
        main->Trigger(CommandId::RecorderDateTime);
        EXPECT_TRUE(ui.allUsed());
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(ToQDateTime(shown), c.shown);
        EXPECT_EQ(ToQDateTime(simulator.state().Clock),
                  QDateTime(QDate(2003, c.month, 15), QTime(c.sentHour, 0), Qt::UTC));
    }
}

TEST_F(ServiceCommands, ASilentRecorderGivesOnlyTheTimeoutMessage) {
    // The simulator answers nothing.
    simulator.restart(Silent());
    struct Case {
        const char* name;
        CommandId item;
        // Reset and clear ask before they look for the recorder, so they need a Yes first.
        bool confirmFirst;
        // The dump asks for a file name first; the file must never be created.
        bool fileFirst;
    };
    const Case cases[] = {
        {"display info", CommandId::DisplayInfo, false, false},
        {"single measurement", CommandId::SingleMeasurement, false, false},
        {"parameters", CommandId::RecorderParameters, false, false},
        {"date/time", CommandId::RecorderDateTime, false, false},
        {"reset", CommandId::ResetRecorder, true, false},
        {"clear", CommandId::Clear, true, false},
        {"dump", CommandId::ReadDump, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        simulator.clearRequests();
        if (c.confirmFirst) ui.confirmations.push_back(true);
        if (c.fileFirst) ui.fileNames.push_back(root.filePath(QStringLiteral("never.VDP")));
        main->Trigger(c.item);
        EXPECT_TRUE(ui.allUsed());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(ui.messages[0].text, TimeoutText);
        EXPECT_TRUE(ui.dialogTitles.isEmpty());
        // Each command sends six empty requests and then gives up with the timeout message alone,
        // opening no dialog.
        EXPECT_EQ(simulator.requests(), QStringList(6, QString()));
    }
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("never.VDP"))));
}

TEST_F(ServiceCommands, SingleMeasurementAnsweredWithYesReadsLikeRead) {
    const auto countBefore = simulator.state().Data.MeasCount;
    ui.confirmations.push_back(true);
    // OK for the recorder and measurement description dialogs of the read that follows.
    describeWithOk(2);
    main->Trigger(CommandId::SingleMeasurement);
    EXPECT_TRUE(ui.allUsed());
    EXPECT_EQ(ui.questions, QStringList{"Single measurement completed\nWould you like to read\n"
                                        "out the recorded data?"});
    EXPECT_TRUE(sent("X"));
    EXPECT_EQ(ui.dialogTitles, (QStringList{RecorderDescription, MeasurementDescription}));
    // The stored file must hold one more measurement than the recorder held before the single
    // measurement was taken.
    EXPECT_EQ(storedFiles(), QStringList{"00010001.VDT"});
    // The read opens one child window.
    EXPECT_EQ(main->Children().size(), 1);
    SettingTyp setup;
    MeasurementData stored;
    LoadMeasurementFile(dataDir() + QStringLiteral("00010001.VDT"), setup, stored);
    EXPECT_EQ(stored.MeasCount, countBefore + 1);

    // No: the measurement stays in the recorder.
    simulator.clearRequests();
    ui.confirmations.push_back(false);
    main->Trigger(CommandId::SingleMeasurement);
    EXPECT_TRUE(ui.allUsed());
    // After No, the read's "xs" request is never sent.
    EXPECT_FALSE(sent("xs"));
    EXPECT_EQ(storedFiles().size(), 1);
}

TEST_F(ServiceCommands, MeasurementDescriptionEditsTheChosenMeasurement) {
    describeWithOk(2);
    main->Trigger(CommandId::Read);
    ui.dialogTitles.clear();
    ui.dialogs.push_back([](QDialog& dialog) {
        auto& select = dynamic_cast<TfrmSelectMatrix&>(dialog);
        // Picks the first recorder and its first measurement, then accepts; the description dialog
        // follows and gets the queued Ok().
        EXPECT_TRUE(select.selectRecorder(1));
        EXPECT_TRUE(select.selectDetail(1));
        dialog.accept();
        return dialog.result();
    });
    ui.dialogs.push_back(Ok());
    main->Trigger(CommandId::MeasurementDescription);
    EXPECT_TRUE(ui.allUsed());
    EXPECT_EQ(ui.dialogTitles,
              (QStringList{"Edit measurement description", MeasurementDescription}));

    ui.dialogTitles.clear();
    ui.dialogs.push_back(Ok());
    // The recorder's description opens directly, without the selection dialog.
    main->Trigger(CommandId::RecorderDescription);
    EXPECT_TRUE(ui.allUsed());
    EXPECT_EQ(ui.dialogTitles, QStringList{RecorderDescription});
}

TEST_F(ServiceCommands, PortChoiceAndTerminalOpenFromTheirItems) {
    // Cancels the serial interface dialog; only its title is checked.
    ui.dialogs.push_back([](QDialog& dialog) {
        dialog.reject();
        return dialog.result();
    });
    main->Trigger(CommandId::SerialInterface);
    EXPECT_TRUE(ui.allUsed());
    EXPECT_EQ(ui.dialogTitles, QStringList{QStringLiteral("Setup serial interface")});

    main->Trigger(CommandId::Terminal);
    QWidget* terminal = nullptr;
    // The terminal is found among visible top-level windows by the " - Terminal" ending of its
    // title.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle().endsWith(QStringLiteral(" - Terminal")))
            terminal = w;
    ASSERT_NE(terminal, nullptr);
    terminal->close();
    EXPECT_FALSE(terminal->isVisible());
}

} // namespace
} // namespace talvero::test
