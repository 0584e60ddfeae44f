// The time-history commands against the simulated recorder in the same process, with
// scripted answers for the dialogs and a meter that records what it was told.

#include "CommandFixture.h"
#include "PtyRecorderServer.h"
#include "RecorderSimulator.h"

#include "data/SummerTime.h"
#include "database/SelTimeHist.h"
#include "graphics/ChildTimeHist.h"
#include "link/LinkUser.h"
#include "link/RecorderLink.h"
#include "shell/CommandProgress.h"
#include "shell/TimeHistoryCommands.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

namespace {
// The links here shift no dates.
const talvero::SummerTimeTable NoSummerTime;
} // namespace

namespace talvero::test {
namespace {

// The meter of a command: what it was set to, and Cancel pressed once it reaches a value.
class ScriptedProgress : public CommandProgress {
public:
    // Each opening clears the values and the cancel flag and counts itself, so cancelInOpening can
    // point at one particular meter of a command.
    void open() override {
        open_ = true;
        ++opened;
        values.clear();
        cancelled = false;
    }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    void setProgress(int percent) override {
        values << percent;
        // Cancel is latched once this opening reaches cancelAt, and it stays set until the next
        // open().
        if (opened == cancelInOpening && percent >= cancelAt) cancelled = true;
    }
    void setDetail(const QString& text) override { details << text; }
    bool cancelRequested() override { return cancelled; }

    // The details are kept across openings, unlike the values.
    QList<int> values; // of the meter opened last
    QStringList details;
    int opened = 0;
    // Cancel is pressed once the meter of this opening (counted from 1) reaches cancelAt.
    int cancelInOpening = -1;
    int cancelAt = 0;
    bool cancelled = false;

private:
    bool open_ = false;
};

// The link's side of the same meter, as the main window's link user forwards it.
class MeterLinkUser : public SilentLinkUser {
public:
    explicit MeterLinkUser(ScriptedProgress& meter) : meter_(meter) {}
    void setProgress(int percent) override { meter_.setProgress(percent); }
    // The link sees Cancel only while the meter is open, so a flag left over from a closed meter
    // cannot stop later link work.
    bool cancelRequested() override { return meter_.isOpen() && meter_.cancelRequested(); }

private:
    ScriptedProgress& meter_;
};

constexpr std::uint16_t Serial = 4711;

// The simulated recorder, with a look at every request as it arrives.
class WatchedRecorder : public RecorderSimulator {
public:
    using RecorderSimulator::RecorderSimulator;
    std::function<void(const QString&)> onRequest;

protected:
    // The callback sees each request before the simulator answers it, so a test can press Cancel
    // at one exact request.
    QByteArray answer(const QString& request) override {
        if (onRequest) onRequest(request);
        return RecorderSimulator::answer(request);
    }
};

// A recorder whose every slot holds a time history of its own: the samples of slot s are
// s, its peak value s, its date one hour after the one before.
RecorderState RingRecorder(int first, int second) {
    // A demo recorder with no time histories, given a setup code that ends in Serial and applied
    // to its setup. Each slot s then gets its own data: slot 2 has samples of 2, peak value 2 and
    // date 46200 + 2/24. The two store numbers place the ring.
    RecorderShape shape;
    shape.TimeHistories = 0;
    RecorderState state = DemoRecorder(shape);
    state.Setup.SetupCode = QStringLiteral("4203000000") + QString::number(Serial);
    ApplySetupCode(state.Setup);
    state.Setup.HistDuration = 10;
    for (int s = 0; s < TimeHistorySlots; ++s) {
        auto& e = state.Entries[std::size_t(s)];
        e.Slot = std::uint8_t(s);
        e.PeakValue = std::uint8_t(s);
        e.DateTime = 46200.0 + s / 24.0;
        state.Samples[std::size_t(s)].fill(std::uint8_t(s));
    }
    state.StoreFirst = std::uint8_t(first);
    state.StoreSecond = std::uint8_t(second);
    return state;
}

class TimeHistoryCommandsTest : public CommandFixture {
protected:
    void SetUp() override {
        // The fixture's SetUp runs first. The link is then joined to the in-process simulator
        // before the port is opened.
        CommandFixture::SetUp();
        link.SetTiming({2.0, 100});
        link.SetTransport(ConnectInProcess(simulator));
        ASSERT_TRUE(link.OpenPort());
        // New time-history windows are opened through the main window, which the lambda reads when
        // it is called.
        commands = std::make_unique<TimeHistoryCommands>(
            link, data, ui, meter,
            [this](const SettingTyp& s, const TimeHistoryData& th, const QString& caption) {
                return main->NewTimeHistoryWindow(s, th, caption);
            });
    }
    void TearDown() override {
        // The commands are released first, while the fixture parts they were given still exist.
        commands.reset();
        CommandFixture::TearDown();
    }

    void ring(int first, int second) {
        // The simulator is restarted so that it serves the replaced state.
        simulator.state() = RingRecorder(first, second);
        simulator.restart();
    }
    // Counts the requests since the last clearRequests() whose text begins with prefix.
    int requestsNamed(const QString& prefix) const {
        int n = 0;
        for (const QString& r : simulator.requests())
            n += r.startsWith(prefix) ? 1 : 0;
        return n;
    }
    // Chooses the line of the selection list, and OK; the lines shown are kept.
    void chooseLine(int line) {
        // Queues one scripted selection dialog. It keeps the lines shown and the row first
        // selected, then chooses the given line and accepts.
        ui.dialogs.push_back([this, line](QDialog& dialog) {
            auto& select = dynamic_cast<TfrmSelTimeHist&>(dialog);
            listed.clear();
            for (int i = 0; i < select.listBox()->count(); ++i)
                listed << select.listBox()->item(i)->text();
            firstSelected = select.selectedIndex();
            select.listBox()->setCurrentRow(line);
            return int(QDialog::Accepted);
        });
    }
    void answerRecorderDescription() {
        ui.dialogs.push_back([](QDialog&) { return int(QDialog::Accepted); });
    }
    QList<TfrmChildTimeHist*> windows() const {
        QList<TfrmChildTimeHist*> found;
        // Only the time-history windows among the main window's MDI children.
        for (QMdiSubWindow* sub : main->Children())
            if (auto* w = qobject_cast<TfrmChildTimeHist*>(sub->widget())) found << w;
        return found;
    }
    QStringList messageTexts() const {
        QStringList texts;
        for (const auto& m : ui.messages)
            texts << m.text;
        return texts;
    }
    QStringList dataFiles() const {
        return QDir(dataDir()).entryList({QStringLiteral("*.THS")}, QDir::Files);
    }

    // The members are declared in dependency order: the user refers to the meter, and the link
    // refers to the user, so each is built after the member it refers to.
    WatchedRecorder simulator{RingRecorder(17, 0)};
    ScriptedProgress meter;
    MeterLinkUser user{meter};
    RecorderLink link{user, NoSummerTime};
    std::unique_ptr<TimeHistoryCommands> commands;
    QStringList listed;
    int firstSelected = -1;
};

TEST(TimeHistoryText, PeakValuesInMicrometres) {
    struct Case {
        int peak, microns;
    } cases[] = {{97, 1001}, {255, 2632}, {0, 0}, {1, 10}};
    for (const Case c : cases)
        EXPECT_EQ(PeakMicrometres(std::uint8_t(c.peak)), c.microns) << c.peak;
}

// The arguments are the number done, the total, and the milliseconds elapsed. Before any history
// is read, the remaining time comes from the wire time. Afterwards it comes from the time per
// history so far: 20000 ms for 10 is 2 s each, and 10 left gives 20 s. Once all are read, the text
// has no time part.
TEST(TimeHistoryText, ReadAllSaysHowManyAreDoneAndAboutHowLongTheRestTakes) {
    // Before the first one the wire time at 9600 baud: about nine minutes for 224.
    EXPECT_EQ(ReadAllProgressText(0, 224, 0),
              QStringLiteral("0 of 224 time histories read, about 9 min left"));
    // Then the time the ones read took: 2 s each, 10 left.
    EXPECT_EQ(ReadAllProgressText(10, 20, 20000),
              QStringLiteral("10 of 20 time histories read, about 20 s left"));
    EXPECT_EQ(ReadAllProgressText(20, 20, 40000), QStringLiteral("20 of 20 time histories read"));
}

TEST_F(TimeHistoryCommandsTest, ReadStoresTheChosenOneAndShowsIt) {
    chooseLine(2);
    answerRecorderDescription();
    commands->Read();
    EXPECT_TRUE(ui.allUsed());
    ASSERT_EQ(listed.size(), 17);
    EXPECT_EQ(firstSelected, 0);
    EXPECT_TRUE(listed[2].endsWith(QStringLiteral("  |  21"))) << listed[2].toStdString();
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral("Recorder No. 4711 was added to the database")});

    const auto rows = data.TimeHists(Serial);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_DOUBLE_EQ(rows[0].Date, simulator.state().Entries[2].DateTime);
    SettingTyp setup;
    TimeHistoryData stored;
    data.LoadTimeHistory(rows[0].FileName, setup, stored);
    EXPECT_EQ(stored.Samples, simulator.state().Samples[2]);
    EXPECT_EQ(stored.PeakValue, 2);
    EXPECT_EQ(setup.SerialNo, Serial);

    ASSERT_EQ(windows().size(), 1);
    EXPECT_EQ(windows()[0]->windowTitle(),
              QStringLiteral("Recorder No.: 4711 / Meas. no.: %1").arg(rows[0].MeasNo));
    EXPECT_EQ(windows()[0]->TimeHistory().Samples, simulator.state().Samples[2]);
    EXPECT_FALSE(meter.isOpen());
}

// The queue holds two selections and one description, because only the first Read meets a new
// recorder. The second Read asks for no list entries but does send one "xB" request. A changed
// store number makes the list be read in full again, 18 entries. So does a different recorder with
// the same store numbers.
TEST_F(TimeHistoryCommandsTest, TheListIsAskedForOnceUntilTheRecorderOrItsStoreChanges) {
    chooseLine(0);
    answerRecorderDescription();
    chooseLine(0);
    commands->Read();
    simulator.clearRequests();
    commands->Read();
    EXPECT_EQ(requestsNamed(QStringLiteral("xh")), 0) << "same recorder, same store numbers";
    EXPECT_EQ(requestsNamed(QStringLiteral("xB")), 1);

    // A new time history was recorded: the store numbers changed.
    simulator.state().StoreFirst = 18;
    simulator.clearRequests();
    chooseLine(17);
    commands->Read();
    EXPECT_EQ(requestsNamed(QStringLiteral("xh")), 18);
    EXPECT_EQ(listed.size(), 18);

    // Another recorder with the same store numbers.
    simulator.state().Setup.SetupCode = QStringLiteral("42030000004712");
    ApplySetupCode(simulator.state().Setup);
    simulator.clearRequests();
    chooseLine(0);
    answerRecorderDescription();
    commands->Read();
    EXPECT_EQ(requestsNamed(QStringLiteral("xh")), 18);
    EXPECT_TRUE(ui.allUsed());
    EXPECT_EQ(data.TimeHists(Serial).size(), 3);
    EXPECT_EQ(data.TimeHists(4712).size(), 1);
}

TEST_F(TimeHistoryCommandsTest, AWrappedRingStoresEachWithItsOwnEntry) {
    ring(5, 6); // slots 6..223, then 0..4
    chooseLine(0);
    answerRecorderDescription();
    chooseLine(218);
    commands->Read();
    commands->Read();
    EXPECT_TRUE(ui.allUsed());
    ASSERT_EQ(listed.size(), 223);
    const auto rows = data.TimeHists(Serial); // newest first
    ASSERT_EQ(rows.size(), 2);
    struct Expected {
        int row, slot;
    } expected[] = {{1, 6}, {0, 0}};
    // Each row's date, its stored date, its peak and its samples must come from its own slot's
    // entry, not from a neighbour in the ring.
    for (const Expected e : expected) {
        SettingTyp setup;
        TimeHistoryData stored;
        const auto& row = rows[e.row];
        data.LoadTimeHistory(row.FileName, setup, stored);
        const auto& entry = simulator.state().Entries[std::size_t(e.slot)];
        EXPECT_DOUBLE_EQ(row.Date, entry.DateTime) << e.slot;
        EXPECT_DOUBLE_EQ(stored.DateTime, entry.DateTime) << e.slot;
        EXPECT_EQ(stored.PeakValue, entry.PeakValue) << e.slot;
        EXPECT_EQ(stored.Samples, simulator.state().Samples[std::size_t(e.slot)]) << e.slot;
    }
}

TEST_F(TimeHistoryCommandsTest, ReadAllMovesOneMeterAndStoresEveryOne) {
    // Ten histories move the meter of the read-all in steps of 10 percent. No window is opened.
    // Because every sample of slot s equals s, the first sample tells which slot each stored file
    // came from.
    ring(10, 0);
    ui.confirmations.push_back(true);
    answerRecorderDescription();
    commands->ReadAll();
    EXPECT_TRUE(ui.allUsed());
    EXPECT_EQ(ui.questions,
              QStringList{QStringLiteral("All time-history data will be read\nfrom the "
                                         "recorder!\nContinue?")});
    EXPECT_EQ(meter.values, (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(meter.details.last(), QStringLiteral("10 of 10 time histories read"));
    EXPECT_FALSE(meter.isOpen());
    EXPECT_TRUE(windows().isEmpty());

    const auto rows = data.TimeHists(Serial);
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(dataFiles().size(), 10);
    for (const auto& row : rows) {
        SettingTyp setup;
        TimeHistoryData stored;
        data.LoadTimeHistory(row.FileName, setup, stored);
        const int slot = stored.Samples[0];
        EXPECT_DOUBLE_EQ(row.Date, simulator.state().Entries[std::size_t(slot)].DateTime);
        EXPECT_EQ(stored.PeakValue, slot);
    }
    EXPECT_EQ(messageTexts(),
              (QStringList{QStringLiteral("Recorder No. 4711 was added to the database"),
                           ReadAllDoneText(10, 10, Serial, data.location())}));
}

TEST_F(TimeHistoryCommandsTest, CancelKeepsWhatWasStoredBefore) {
    ring(10, 0);
    ui.confirmations.push_back(true);
    answerRecorderDescription();
    // Opening 1 is the list's meter, so opening 2 is the read-all. At 30 percent, after the third
    // of ten histories, Cancel keeps three.
    meter.cancelInOpening = 2; // the list has a meter of its own
    meter.cancelAt = 30;
    commands->ReadAll();
    EXPECT_TRUE(ui.allUsed());
    // What was kept is said last, with where it went.
    EXPECT_EQ(messageTexts(), (QStringList{QStringLiteral("Function aborted"),
                                           QStringLiteral("Recorder No. 4711 was added to "
                                                          "the database"),
                                           ReadAllDoneText(3, 10, Serial, data.location())}));
    EXPECT_EQ(data.TimeHists(Serial).size(), 3);
    EXPECT_EQ(dataFiles().size(), 3);
    EXPECT_FALSE(meter.isOpen());

    // "&Read" cancelled in the middle of the samples: nothing stored, no window.
    ui.messages.clear();
    // The list is cached now, so the Read opens only the sample meter, as opening 3. Cancel at 50
    // percent stops it in the middle of the samples.
    meter.cancelInOpening = 3; // the list is known already
    meter.cancelAt = 50;
    chooseLine(4);
    commands->Read();
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Function aborted")});
    EXPECT_EQ(data.TimeHists(Serial).size(), 3);
    EXPECT_EQ(dataFiles().size(), 3);
    EXPECT_TRUE(windows().isEmpty());
}

// Cancel pressed while the last part of a time history comes in ends "Read all" after
// that one: it is whole, and it is stored.
TEST_F(TimeHistoryCommandsTest, CancelRightAfterACompleteTimeHistoryKeepsIt) {
    ring(10, 0);
    ui.confirmations.push_back(true);
    answerRecorderDescription();
    // Cancel is pressed at the request for slot 2's last part. That history is whole, so it is
    // stored. Slots 0 to 2 took 48 part requests, and none follow.
    simulator.onRequest = [this](const QString& request) {
        if (request == QLatin1String("xH47")) meter.cancelled = true; // slot 2, part 15
    };
    commands->ReadAll();
    EXPECT_TRUE(ui.allUsed());
    EXPECT_EQ(messageTexts(), (QStringList{QStringLiteral("Function aborted"),
                                           QStringLiteral("Recorder No. 4711 was added to "
                                                          "the database"),
                                           ReadAllDoneText(3, 10, Serial, data.location())}));
    const auto rows = data.TimeHists(Serial);
    ASSERT_EQ(rows.size(), 3);
    SettingTyp setup;
    TimeHistoryData stored;
    data.LoadTimeHistory(rows[0].FileName, setup, stored);
    EXPECT_EQ(stored.Samples, simulator.state().Samples[2]);
    EXPECT_EQ(requestsNamed(QStringLiteral("xH")), 48) << "nothing asked for after Cancel";
}

// A cleared or reset recorder fills its ring anew: the list read before is not shown
// again, even when the store numbers come back the same.
TEST_F(TimeHistoryCommandsTest, AClearedRecorderIsAskedForItsListAgain) {
    chooseLine(0);
    answerRecorderDescription();
    commands->Read();
    // Clearing and resetting are run through member pointers. Each must make the next Read ask for
    // all 17 entries again, although the store numbers stay at 17 and 0.
    const struct {
        const char* name;
        LinkResult (RecorderLink::*command)();
    } cases[] = {{"clear", &RecorderLink::ClearRecordedData},
                 {"reset", &RecorderLink::ResetRecorder}};
    int hour = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ((link.*c.command)(), link_result::Ok);
        simulator.state().StoreFirst = 17;
        simulator.state().StoreSecond = 0;
        // Each round gives slot 0 a new date, so rows[0] shows that the list was read afresh.
        simulator.state().Entries[0].DateTime = 46300.0 + ++hour / 24.0;
        simulator.clearRequests();
        chooseLine(0);
        commands->Read();
        EXPECT_EQ(requestsNamed(QStringLiteral("xh")), 17);
        const auto rows = data.TimeHists(Serial); // newest first
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_DOUBLE_EQ(rows[0].Date, simulator.state().Entries[0].DateTime);
    }
    EXPECT_TRUE(ui.allUsed());
}

TEST_F(TimeHistoryCommandsTest, ReadsThatCannotBeginSayWhyAndLeaveNothing) {
    // Each case is run for both Read and ReadAll, from a freshly restarted ring recorder and with
    // the cached list forgotten. Exactly one message must follow, and no window, recorder or file
    // may be left behind.
    struct Case {
        const char* name;
        std::function<void(RecorderSimulator&)> prepare;
        QString message;
    } cases[] = {
        {"version 41",
         [](RecorderSimulator& s) {
             RecorderShape shape;
             shape.SWVersion = 41;
             s.state() = DemoRecorder(shape);
         },
         QStringLiteral("This function is not supported with your recorder,\nplease contact "
                        "your QM560 supplier for further information")},
        {"empty list", [](RecorderSimulator& s) { s.state() = RingRecorder(0, 0); },
         QStringLiteral("No time history data available")},
        {"silent recorder",
         [](RecorderSimulator& s) {
             SimulatorFaults silent;
             // With SilentAfter at 0 the simulator gives no answer at all, so the link times out.
             silent.SilentAfter = 0;
             s.restart(silent);
         },
         QStringLiteral("Timeout ERROR\nPlease check cables and\npower supply of recorder")},
    };
    for (const Case& c : cases) {
        for (const bool all : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (all ? " (read all)" : " (read)"));
            simulator.state() = RingRecorder(17, 0);
            simulator.restart();
            c.prepare(simulator);
            commands->ForgetCachedList();
            ui.messages.clear();
            if (all) {
                // Only ReadAll asks for a confirmation first.
                ui.confirmations.push_back(true);
                commands->ReadAll();
            } else {
                commands->Read();
            }
            EXPECT_TRUE(ui.allUsed());
            EXPECT_EQ(messageTexts(), QStringList{c.message});
            EXPECT_TRUE(windows().isEmpty());
            EXPECT_TRUE(data.Devices().isEmpty());
            EXPECT_TRUE(dataFiles().isEmpty());
        }
    }
}

// A rejected selection requests no sample parts and adds no recorder, so the recorder is added
// only after a history has been chosen.
TEST_F(TimeHistoryCommandsTest, SelectionCancelledLeavesNoWindowAndNoRow) {
    ui.dialogs.push_back([](QDialog&) { return int(QDialog::Rejected); });
    commands->Read();
    EXPECT_TRUE(ui.allUsed());
    EXPECT_TRUE(windows().isEmpty());
    EXPECT_TRUE(data.Devices().isEmpty());
    EXPECT_EQ(requestsNamed(QStringLiteral("xH")), 0);
}

} // namespace
} // namespace talvero::test
