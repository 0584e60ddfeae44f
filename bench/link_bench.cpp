// A full measurement read (266 blocks) from the simulated recorder: paced at 9600 baud
// over a pseudo-terminal with the real serial port, against the wire time of the bytes
// exchanged; and unpaced, to show the link's own cost per block.

#include "PtyRecorderServer.h"
#include "RecorderSimulator.h"
#include "data/SummerTime.h"
#include "link/LinkUser.h"
#include "link/RecorderLink.h"
#include "link/SerialTransport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

namespace {
// The links here shift no dates.
const talvero::SummerTimeTable NoSummerTime;
} // namespace

using namespace talvero;

namespace {

constexpr int FullReadBlocks = 267; // statistics, 256 peak-valley, 8 rainflow, wind, temperature

struct Timed {
    double seconds = 0;
    LinkResult result = 0;
};

Timed Read(RecorderLink& link) {
    SettingTyp setup;
    MeasurementData data;
    QElapsedTimer timer;
    timer.start();
    Timed t;
    t.result = link.ReadMeasurementData(setup, data);
    t.seconds = timer.nsecsElapsed() / 1e9;
    return t;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const bool quick = app.arguments().contains(QStringLiteral("--unpaced-only"));
    SilentLinkUser user;

    {
        // In-process: no line at all, only the link and the simulator.
        RecorderSimulator simulator;
        RecorderLink link(user, NoSummerTime);
        link.SetTransport(ConnectInProcess(simulator));
        link.OpenPort();
        constexpr int Rounds = 20;
        double total = 0;
        for (int i = 0; i < Rounds; ++i) {
            const Timed t = Read(link);
            if (t.result) return 1;
            total += t.seconds;
        }
        out << "in-process read:       " << QString::number(total / Rounds * 1e3, 'f', 2)
            << " ms per read, " << QString::number(total / Rounds / FullReadBlocks * 1e3, 'f', 4)
            << " ms per block (target < 0.2)\n";
        out.flush();
    }

    for (const bool paced : {false, true}) {
        if (paced && quick) break;
        RecorderSimulator simulator;
        PtyRecorderServer server(simulator, paced);
        QString error;
        if (!server.open(error)) {
            out << "no pseudo-terminal: " << error << "\n";
            return 1;
        }
        server.start();
        RecorderLink link(user, NoSummerTime);
        link.SetTransport(std::make_unique<SerialTransport>(server.devicePath()));
        if (!link.OpenPort()) return 1;
        const Timed t = Read(link);
        server.stop();
        if (t.result) {
            out << "read failed: " << t.result << " " << link.LastError() << "\n";
            return 1;
        }
        const qint64 bytes = simulator.bytesReceived() + server.bytesSent();
        const double wire = bytes * PtyRecorderServer::ByteSeconds;
        if (paced)
            out << "paced 9600 baud, pty:  " << QString::number(t.seconds, 'f', 3) << " s for "
                << bytes << " bytes, wire time " << QString::number(wire, 'f', 3) << " s, ratio "
                << QString::number(t.seconds / wire, 'f', 4) << " (target <= 1.02)\n";
        else
            out << "unpaced, pty:          " << QString::number(t.seconds * 1e3, 'f', 2)
                << " ms per read, " << QString::number(t.seconds / FullReadBlocks * 1e3, 'f', 4)
                << " ms per block\n";
        out.flush();
    }
    return 0;
}
