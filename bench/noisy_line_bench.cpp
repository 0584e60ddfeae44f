// Full measurement reads over a noisy line. The simulated recorder damages each reply
// with a chance of 2 % and of 10 % (one fault at a random byte: a flipped bit, a byte
// dropped, inserted or doubled, or a pause). For 100 reads at each rate it counts the
// reads that end with the measurement of the clean read, the reads that end well with
// another one (must be none), and the failed reads whose message names a rejection (the
// recorder rejects nothing here: must be none). These reads run in the same process with
// every time-out scaled down alike (a tick of 2 ms instead of 55 ms, the pause with it),
// so that they take minutes, not hours. Then one clean read at 9600 baud on a
// pseudo-terminal, against the wire time of its bytes and what the confirming reads of
// the text replies add to it.
//
// noisy_line_bench [--reads N] [--unpaced-only]

#include "PtyRecorderServer.h"
#include "RecorderSimulator.h"
#include "data/SummerTime.h"
#include "link/LinkUser.h"
#include "link/RecorderLink.h"
#include "link/SerialTransport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QTextStream>
#include <memory>

using namespace talvero;

namespace {

const SummerTimeTable NoSummerTime;

class CountingUser : public SilentLinkUser {
public:
    void noteRepeat(const QString&) override { ++repeats; }
    int repeats = 0;
};

bool SameRecordedPart(const MeasurementData& a, const MeasurementData& b) {
    return a.PV == b.PV && a.RF == b.RF && a.WindCounts == b.WindCounts &&
           a.TemprCounts == b.TemprCounts && a.MeasCount == b.MeasCount &&
           a.FirstMeas == b.FirstMeas && a.LastMeas == b.LastMeas;
}

struct Figures {
    int clean = 0;      // ended with the clean read's measurement
    int wrong = 0;      // ended well with another one
    int failed = 0;     // ended with a message
    int rejections = 0; // ... that names a rejection
    long long damaged = 0;
    long long repeats = 0;
    double seconds = 0;
    QMap<QString, int> why; // the failed reads' messages, shortened
};

Figures NoisyReads(double rate, int reads, const SettingTyp& cleanSetup,
                   const MeasurementData& cleanData) {
    Figures f;
    RecorderSimulator simulator;
    CountingUser user;
    RecorderLink link(user, NoSummerTime);
    const LinkTiming timing{2.0, 2184, 19};
    link.SetTiming(timing);
    link.SetTransport(ConnectInProcess(simulator));
    link.OpenPort();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < reads; ++i) {
        SimulatorFaults faults;
        faults.LineNoise = rate;
        faults.Seed = static_cast<quint32>(1000 + i);
        // 1.5 s at 55 ms a tick, in the scaled ticks
        faults.PauseMs = static_cast<int>(1500 / (1000.0 / 18.2) * timing.TickMs);
        simulator.restart(faults);
        SettingTyp setup;
        auto data = std::make_unique<MeasurementData>();
        const LinkResult result = link.ReadMeasurementData(setup, *data);
        f.damaged += simulator.repliesDamaged();
        if (result == link_result::Ok) {
            if (setup == cleanSetup && SameRecordedPart(*data, cleanData))
                ++f.clean;
            else
                ++f.wrong;
            continue;
        }
        ++f.failed;
        if (result == link_result::Rejected ||
            link.LastError().contains(QLatin1String("rejected"), Qt::CaseInsensitive))
            ++f.rejections;
        f.why[QStringLiteral("%1: %2").arg(result).arg(link.LastError().left(90))]++;
    }
    f.seconds = timer.nsecsElapsed() / 1e9;
    f.repeats = user.repeats;
    return f;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    const int readsAt = static_cast<int>(args.indexOf(QStringLiteral("--reads")));
    const int reads = readsAt > 0 ? args.value(readsAt + 1).toInt() : 100;
    const bool unpacedOnly = args.contains(QStringLiteral("--unpaced-only"));

    // The clean read every noisy one is held against.
    SettingTyp cleanSetup;
    auto cleanData = std::make_unique<MeasurementData>();
    {
        RecorderSimulator simulator;
        SilentLinkUser user;
        RecorderLink link(user, NoSummerTime);
        link.SetTransport(ConnectInProcess(simulator));
        link.OpenPort();
        if (link.ReadMeasurementData(cleanSetup, *cleanData) != link_result::Ok) {
            out << "the clean read failed: " << link.LastError() << "\n";
            return 1;
        }
    }

    for (const double rate : {0.02, 0.10}) {
        const Figures f = NoisyReads(rate, reads, cleanSetup, *cleanData);
        out << "line noise " << QString::number(rate * 100, 'f', 0) << " %, " << reads
            << " reads: " << f.clean << " with the clean measurement, " << f.wrong
            << " ended well with another (must be 0), " << f.failed << " failed, " << f.rejections
            << " of them naming a rejection (must be 0)\n"
            << "    " << f.damaged << " replies damaged, " << f.repeats << " requests asked again, "
            << QString::number(f.seconds, 'f', 1) << " s in scaled ticks\n";
        for (auto it = f.why.begin(); it != f.why.end(); ++it)
            out << "    " << it.value() << " x " << it.key() << "\n";
        out.flush();
    }
    if (unpacedOnly) return 0;

    // The clean read at the pace of the line, against the wire time of its bytes; the
    // confirming reads of the setup's text replies are half the setup read's bytes.
    RecorderSimulator simulator;
    PtyRecorderServer server(simulator, true);
    QString error;
    if (!server.open(error)) {
        out << "no pseudo-terminal: " << error << "\n";
        return 1;
    }
    server.start();
    SilentLinkUser user;
    RecorderLink link(user, NoSummerTime);
    link.SetTransport(std::make_unique<SerialTransport>(server.devicePath()));
    if (!link.OpenPort()) return 1;
    SettingTyp setup;
    if (link.ReadRecorderSetup(setup) != link_result::Ok) return 1;
    const qint64 setupBytes = simulator.bytesReceived() + server.bytesSent();
    const qint64 before = setupBytes;
    auto data = std::make_unique<MeasurementData>();
    QElapsedTimer timer;
    timer.start();
    const LinkResult result = link.ReadMeasurementData(setup, *data);
    const double seconds = timer.nsecsElapsed() / 1e9;
    server.stop();
    if (result != link_result::Ok) {
        out << "the paced read failed: " << link.LastError() << "\n";
        return 1;
    }
    const qint64 bytes = simulator.bytesReceived() + server.bytesSent() - before;
    const double wire = bytes * PtyRecorderServer::ByteSeconds;
    const double confirming = setupBytes / 2.0 * PtyRecorderServer::ByteSeconds;
    const double today = 1.003 * (wire - confirming);
    out << "clean read, 9600 baud on a pty: " << QString::number(seconds, 'f', 3) << " s for "
        << bytes << " bytes; wire time " << QString::number(wire, 'f', 3) << " s (ratio "
        << QString::number(seconds / wire, 'f', 4) << "), of which the confirming text reads "
        << QString::number(confirming, 'f', 3) << " s (must be < 1 s);\n"
        << "    1.003 x the wire time without them " << QString::number(today, 'f', 3)
        << " s, plus the confirming reads " << QString::number(today + confirming, 'f', 3)
        << " s (the read must take no longer)\n";
    return 0;
}
