// talvero-recorder-sim: a simulated recorder on a pseudo-terminal, so that the program
// and the link tool can be tried without a recorder. It prints the device to open.

#include "PtyRecorderServer.h"
#include "RecorderSimulator.h"
#include "Zk3RecorderSimulator.h"
#include "data/Errors.h"
#include "data/ProgramFolders.h"
#include "data/SummerTime.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <csignal>
#include <memory>

namespace {

// Lets the signal handler reach the server. It stays null until the server is open.
talvero::PtyRecorderServer* Server = nullptr;

// Installed for SIGINT and SIGTERM only after Server is set, so a signal that arrives earlier uses
// the default action.
void Stop(int) {
    if (Server) Server->drop();
}

// Returns the fallback when the option is absent. A value that is not an integer throws
// ConvertError, which main reports on stderr before exiting with 1.
int IntOption(const QCommandLineParser& parser, const QString& name, int fallback) {
    if (!parser.isSet(name)) return fallback;
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok) throw talvero::ConvertError(QStringLiteral("--%1 wants a number.").arg(name));
    return value;
}

} // namespace

int main(int argc, char* argv[]) {
    using namespace talvero;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("talvero-recorder-sim"));
    QTextStream out(stdout), err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A simulated recorder on a pseudo-terminal. Point the program's serial "
                       "interface (settings COM/Device<n>) or talvero-recorder at the device "
                       "it prints."));
    parser.addHelpOption();
    // Passing a value name makes the option take an argument. Without one it is a plain switch.
    const auto option = [&](const char* name, const char* help, const char* value = nullptr) {
        parser.addOption(
            value ? QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(help),
                                       QString::fromLatin1(value))
                  : QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(help)));
    };
    option("zk3", "Be a QM560-ZK3 subspan recorder (10 amplitude classes; frequency classes "
                  "from --frequency-classes, default 8).");
    option("default-command",
           "With --zk3: the text that saves the settings as default "
           "(default S).",
           "text");
    option("vdt", "Hold the measurement of this .VDT file.", "file");
    option("version", "Software version of the recorder (39, 41, 42...). Default 42.", "n");
    option("frequency-classes", "Frequency classes of the generated setup (default 32).", "n");
    option("wind-classes", "Wind classes of the generated setup (default 8).", "n");
    option("no-wind", "The generated recorder has no wind sensor.");
    option("no-temperature", "The generated recorder has no temperature sensor.");
    option("time-histories", "Time histories held (default 17).", "n");
    option("paced", "Send and receive at the pace of a 9600-baud line.");
    option("silent-after", "Answer this many requests, then nothing.", "n");
    option("drop-after", "Answer this many requests, then drop the line.", "n");
    option("bad-crc-block", "Send block number n (from 1) with a wrong CRC.", "n");
    option("cut-block", "Cut block number n (from 1) after 100 bytes.", "n");
    option("garble-text", "Garble text reply number n (from 1).", "n");
    option("stray-byte",
           "One \"$\" more after the reply to request n (from 1), as a probe answered late "
           "leaves it; 0: waiting on the line before the first request.",
           "n");
    option("reject", "Reject these commands (comma-separated, e.g. P,xs).", "list");
    option("repeat-faults",
           "The reply that --bad-crc-block, --cut-block or --garble-text damaged comes the same "
           "way each time its request is asked again.");
    option("line-noise",
           "Damage each reply with this chance (0.02 or 2%) by one fault at a random byte: a "
           "flipped bit, a byte dropped, inserted or doubled, or a pause of 1.5 s.",
           "rate");
    option("seed", "Seed of the line noise's draws (default 1), to repeat a run.", "n");
    option("invalid-date", "Statistics and clock carry month 13.");
    option("lower-case-start", "Blocks start with \"bodp\".");
    // Handles --help, and stops on unknown options, before any state is built.
    parser.process(app);

    try {
        // The recorder's clock keeps standard time; the dates it holds are shown as the
        // program shows them, with the table that ships with the programs.
        SummerTimeTable summer;
        summer.load(CompanionFile(QStringLiteral("SZ.TXT")));
        const bool zk3 = parser.isSet(QStringLiteral("zk3"));
        // A .VDT file loads into the first model's state only, so the two options are refused
        // together.
        if (zk3 && parser.isSet(QStringLiteral("vdt")))
            throw ConvertError(QStringLiteral("--vdt holds a measurement of the first recorder "
                                              "model, not of the QM560-ZK3."));
        std::unique_ptr<RecorderSimulator> recorder;
        if (zk3) {
            Zk3RecorderShape shape;
            // Only --frequency-classes shapes a ZK3 (default 8). The version, wind, temperature
            // and time-history options are not read on this path.
            shape.FrequencyClasses = IntOption(parser, QStringLiteral("frequency-classes"), 8);
            RecorderState common = Zk3CommonState();
            // Set on the common state before it moves into the simulator, which then owns it.
            common.ClockRuns = true;
            auto zk3Recorder =
                std::make_unique<Zk3RecorderSimulator>(Zk3DemoRecorder(shape), std::move(common));
            if (parser.isSet(QStringLiteral("default-command")))
                zk3Recorder->setDefaultCommand(parser.value(QStringLiteral("default-command")));
            recorder = std::move(zk3Recorder);
        } else {
            RecorderShape shape;
            shape.SWVersion = IntOption(parser, QStringLiteral("version"), 42);
            shape.FrequencyClasses = IntOption(parser, QStringLiteral("frequency-classes"), 32);
            shape.WindClasses = IntOption(parser, QStringLiteral("wind-classes"), 8);
            shape.Wind = !parser.isSet(QStringLiteral("no-wind"));
            shape.Temperature = !parser.isSet(QStringLiteral("no-temperature"));
            shape.TimeHistories = IntOption(parser, QStringLiteral("time-histories"), 17);
            // A .VDT file replaces the generated demo, so the shape options read above have no
            // effect then.
            RecorderState state = parser.isSet(QStringLiteral("vdt"))
                                      ? RecorderFromFile(parser.value(QStringLiteral("vdt")))
                                      : DemoRecorder(shape);
            state.ClockRuns = true;
            recorder = std::make_unique<RecorderSimulator>(std::move(state));
        }
        RecorderSimulator& simulator = *recorder;
        simulator.setSummerTime(summer);
        SimulatorFaults& f = simulator.faults();
        // Each fault option takes -1 when not given.
        f.SilentAfter = IntOption(parser, QStringLiteral("silent-after"), -1);
        f.DropAfter = IntOption(parser, QStringLiteral("drop-after"), -1);
        f.BadCrcBlock = IntOption(parser, QStringLiteral("bad-crc-block"), -1);
        f.CutBlock = IntOption(parser, QStringLiteral("cut-block"), -1);
        f.GarbledText = IntOption(parser, QStringLiteral("garble-text"), -1);
        f.StrayAfter = IntOption(parser, QStringLiteral("stray-byte"), -1);
        if (parser.isSet(QStringLiteral("reject")))
            f.Rejected = parser.value(QStringLiteral("reject")).split(QLatin1Char(','));
        f.FaultsRepeat = parser.isSet(QStringLiteral("repeat-faults"));
        if (parser.isSet(QStringLiteral("line-noise"))) {
            QString rate = parser.value(QStringLiteral("line-noise")).trimmed();
            const bool percent = rate.endsWith(QLatin1Char('%'));
            if (percent) rate.chop(1);
            bool ok = false;
            // "2%" loses its sign and becomes 2 / 100 = 0.02, while "0.02" stays 0.02. The range
            // check runs after the division, so "150%" (1.5) is refused.
            f.LineNoise = rate.toDouble(&ok) / (percent ? 100.0 : 1.0);
            if (!ok || f.LineNoise < 0 || f.LineNoise > 1)
                throw ConvertError(
                    QStringLiteral("--line-noise wants a chance from 0 to 1 (or 0% to 100%)."));
        }
        // A negative seed wraps to a large unsigned value.
        f.Seed = static_cast<quint32>(IntOption(parser, QStringLiteral("seed"), 1));
        f.InvalidDates = parser.isSet(QStringLiteral("invalid-date"));
        f.LowerCaseStart = parser.isSet(QStringLiteral("lower-case-start"));
        // Counts from the first request, the noise drawn from the seed.
        simulator.restart(SimulatorFaults(f));

        // With --paced the server sends and receives at the pace of a 9600-baud line.
        PtyRecorderServer server(simulator, parser.isSet(QStringLiteral("paced")));
        QString error;
        if (!server.open(error)) {
            err << "talvero-recorder-sim: cannot create a pseudo-terminal: " << error << "\n";
            return 1;
        }
        // Flushed at once so that a script reading stdout gets the device path before serve()
        // blocks.
        out << server.devicePath() << "\n";
        out.flush();
        Server = &server;
        std::signal(SIGINT, Stop);
        std::signal(SIGTERM, Stop);
        // Runs until the server stops serving. The process then exits with 0.
        server.serve();
        return 0;
    } catch (const ConvertError& e) {
        err << "talvero-recorder-sim: " << e.text() << "\n";
        return 1;
    }
}
