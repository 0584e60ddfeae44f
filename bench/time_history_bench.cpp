// Time histories: the FFT view of a 2048-sample history built and drawn (target under
// 20 ms), and "Read all" from the simulated recorder paced at 9600 baud over a
// pseudo-terminal, against the wire time of the bytes exchanged (target ratio <= 1.02).
// Usage: time_history_bench [--histories N]  (default 224, about nine minutes; fewer
// for a quick look)

#include "PtyRecorderServer.h"
#include "RecorderSimulator.h"
#include "data/SummerTime.h"
#include "database/DataModule.h"
#include "document/TimeHistoryGraph.h"
#include "graphics/DrawTimeHistory.h"
#include "graphics/GraphPage.h"
#include "link/LinkUser.h"
#include "link/RecorderLink.h"
#include "link/SerialTransport.h"
#include "shell/CommandProgress.h"
#include "shell/TimeHistoryCommands.h"
#include "ui/Interaction.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {
// The links here shift no dates.
const talvero::SummerTimeTable NoSummerTime;
} // namespace

using namespace talvero;

namespace {

// Says yes to everything and shows nothing.
class YesInteraction : public Interaction {
public:
    // Keeps every message the commands show; ReadAllPaced prints them after the read.
    void message(MessageKind, const QString& text) override { messages << text; }
    // Yes to every question and Accepted for every dialog, so Read all goes on without stopping at
    // any prompt.
    bool confirm(const QString&) override { return true; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&, const QString&) override {
        return {};
    }
    int execDialog(QDialog&) override { return QDialog::Accepted; }
    bool openUrl(const QUrl&) override { return false; }
    void notice(const QString&, const QString&) override {}
    QStringList messages;
};

// A progress meter that shows nothing and never asks to cancel; it only remembers whether it is
// open, so isOpen answers the way the calls to open and close left it.
class NoMeter : public CommandProgress {
public:
    void open() override { open_ = true; }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    void setProgress(int) override {}
    void setDetail(const QString&) override {}
    bool cancelRequested() override { return false; }

private:
    bool open_ = false;
};

// Times the FFT view of one synthetic history 30 times; each round builds a new page and graph, so
// the time covers building as well as drawing.
void SpectrumView() {
    SettingTyp setup;
    setup.SerialNo = 815;
    setup.HistDuration = 10;
    TimeHistoryData th;
    // Taking i·10/2048 s as the time of sample i in the 10 s history, the sine is at 12 Hz; 128 ±
    // 90 keeps every value between 38 and 218, within a byte.
    for (int i = 0; i < TimeHistorySamples; ++i)
        th.Samples[std::size_t(i)] = std::uint8_t(
            std::lround(128 + 90 * std::sin(2 * std::numbers::pi * 12.0 * i * 10 / 2048.0)));
    std::vector<double> ms;
    for (int round = 0; round < 30; ++round) {
        QElapsedTimer timer;
        timer.start();
        GraphPage page(
            QStringLiteral("pPage1"), QStringLiteral("pGraph1"),
            TimeHistoryPageCallback(BuildTimeHistoryGraph(setup, th, true, FftWindow::Hamming)),
            false);
        // Drawn off screen, so no window appears even where a display exists.
        page.setAttribute(Qt::WA_DontShowOnScreen);
        page.resize(870, 600);
        page.ToImage(); // builds the graph and draws it
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    // With 30 rounds, index 15 is the upper of the two middle values.
    std::sort(ms.begin(), ms.end());
    std::printf("FFT view of 2048 samples built and drawn: median %.1f ms, worst %.1f ms "
                "(target < 20)\n",
                ms[ms.size() / 2], ms.back());
    std::fflush(stdout);
}

// Reads the given number of histories from a simulated recorder through the serial transport on a
// paced pseudo-terminal, and returns 0 only when the data module then holds exactly that many for
// the recorder's serial number.
int ReadAllPaced(int histories) {
    QTemporaryDir folder;
    TDataModule1 data;
    // The data module works in a temporary folder that is removed on return.
    if (!data.open(folder.path()).ok()) return 1;
    RecorderShape shape;
    shape.TimeHistories = histories;
    RecorderSimulator simulator(DemoRecorder(shape));
    if (histories == TimeHistorySlots) {
        // A full ring: both store numbers equal, every slot once.
        simulator.state().StoreFirst = 1;
        simulator.state().StoreSecond = 1;
    }
    PtyRecorderServer server(simulator, true);
    QString error;
    if (!server.open(error)) {
        std::printf("no pseudo-terminal: %s\n", qPrintable(error));
        return 1;
    }
    server.start();
    SilentLinkUser user;
    RecorderLink link(user, NoSummerTime);
    link.SetTransport(std::make_unique<SerialTransport>(server.devicePath()));
    if (!link.OpenPort()) return 1;
    YesInteraction ui;
    NoMeter meter;
    TimeHistoryCommands commands(link, data, ui, meter, {});

    QElapsedTimer timer;
    timer.start();
    commands.ReadAll();
    const double seconds = timer.nsecsElapsed() / 1e9;
    // The server is stopped once the read has ended, before its byte count is taken.
    server.stop();
    const auto stored = data.TimeHists(simulator.state().Setup.SerialNo).size();
    // Bytes in both directions count toward the wire time; the ratio then compares the elapsed
    // time with it.
    const qint64 bytes = simulator.bytesReceived() + server.bytesSent();
    const double wire = bytes * PtyRecorderServer::ByteSeconds;
    std::printf("Read all, %lld time histories stored, paced 9600 baud: %.1f s for %lld bytes, "
                "wire time %.1f s, ratio %.4f (target <= 1.02)\n",
                static_cast<long long>(stored), seconds, static_cast<long long>(bytes), wire,
                seconds / wire);
    for (const QString& m : ui.messages)
        std::printf("  said: %s\n", qPrintable(m));
    data.close();
    // A read that stores a different number of histories than asked fails the benchmark even when
    // the timing met its target.
    return stored == static_cast<qsizetype>(histories) ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    int histories = TimeHistorySlots;
    const QStringList args = app.arguments();
    const auto n = args.indexOf(QStringLiteral("--histories"));
    // Without --histories, or with it as the last argument, all slots are read; a value that is
    // not a number gives 0 and is clamped up to 1.
    if (n >= 0 && n + 1 < args.size())
        histories = std::clamp(args[n + 1].toInt(), 1, int(TimeHistorySlots));
    SpectrumView();
    // The spectrum timing is only printed; the exit code comes from Read all alone.
    return ReadAllPaced(histories);
}
