// talvero-recorder: the recorder link on the command line, for field engineers who
// script their downloads: talvero-recorder [--log FILE] [--admin] [--zk3] [--verbose]
// DEVICE COMMAND [ARGS].

#include "RecorderToolCommands.h"
#include "TerminalLinkUser.h"
#include "Zk3RecorderToolCommands.h"
#include "data/Errors.h"
#include "data/LoggingRules.h"
#include "data/ProgramFolders.h"
#include "data/SummerTime.h"
#include "data/VisibleText.h"
#include "link/PortSettings.h"
#include "link/RecorderLink.h"
#include "link/SerialTransport.h"

#include <QCoreApplication>

namespace {

// On standard output when asked for (--help), else on standard error with a failing exit
// code.
int Usage(QTextStream& stream, int exitCode = 2) {
    // Lists the usage lines of both tables; --help sends this to stdout and returns exit code 0.
    stream << "usage: talvero-recorder [--log FILE] [--admin] [--zk3] [--verbose] DEVICE COMMAND "
              "[ARGS]\n\n"
              "DEVICE is a device path (/dev/ttyUSB0, COM3) or a port number (1 = the first "
              "USB serial adapter).\n--verbose also prints the program's log lines on stderr.\n\n"
              "commands:\n"
           << talvero::RecorderCommandsUsage()
           << "\ncommands with --zk3 (the subspan recorder QM560-ZK3):\n"
           << talvero::Zk3RecorderCommandsUsage();
    return exitCode;
}

} // namespace

int main(int argc, char* argv[]) {
    using namespace talvero;
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    QStringList args = app.arguments().mid(1);

    QString logPath;
    bool admin = false;
    bool zk3 = false;
    bool verbose = false;
    // Options are read only before DEVICE: the first argument without "--" ends them. An unknown
    // option, or --log with nothing after it, gives the usage and exit code 2.
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--log") && !args.isEmpty()) {
            logPath = args.takeFirst();
        } else if (option == QLatin1String("--admin")) {
            admin = true;
        } else if (option == QLatin1String("--zk3")) {
            zk3 = true;
        } else if (option == QLatin1String("--verbose")) {
            verbose = true;
        } else if (option == QLatin1String("--help")) {
            return Usage(out, 0);
        } else if (option == QLatin1String("--version")) {
            out << "talvero-recorder " << TALVERO_VERSION << "\n";
            return 0;
        } else {
            return Usage(err);
        }
    }
    SetLoggingRules(verbose);
    // DEVICE and COMMAND must both be present.
    if (args.size() < 2) return Usage(err);
    const QString device = DeviceFromArgument(args.takeFirst());
    const QString command = args.takeFirst();
    // --zk3 picks the pair of functions once. The argument check runs before the port is opened,
    // so a wrong command never touches the device.
    const auto fits = zk3 ? Zk3RecorderCommandFits : RecorderCommandFits;
    const auto run = zk3 ? RunZk3RecorderCommand : RunRecorderCommand;
    if (!fits(command, args.size())) return Usage(err);
    if (device.isEmpty()) {
        err << "talvero-recorder: no serial device has that number\n";
        return 1;
    }

    // A missing or unreadable SZ.TXT only warns, and the tool goes on with the table as it was
    // constructed.
    SummerTimeTable summer;
    try {
        summer.load(CompanionFile(QStringLiteral("SZ.TXT")));
    } catch (const ConvertError& e) {
        err << "talvero-recorder: warning: " << VisibleText(e.text()) << "\n";
    }

    // Constructing the user installs the Ctrl+C handler; its destructor puts back the default one.
    TerminalLinkUser user;
    RecorderLink link(user, summer);
    link.SetAdminMode(admin);
    // The log is opened before the port, so an unwritable path fails without opening the device.
    if (!logPath.isEmpty()) {
        QString error;
        if (!link.OpenTrafficLog(logPath, error)) {
            err << "talvero-recorder: cannot write the log " << logPath << ": " << error << "\n";
            return 1;
        }
    }
    auto serial = std::make_unique<SerialTransport>(device);
    // Keeps a plain pointer because ownership moves into the link, which keeps the port alive.
    SerialTransport* port = serial.get();
    link.SetTransport(std::move(serial));
    QString error;
    if (!port->open(error)) {
        err << "talvero-recorder: cannot open " << VisibleText(device) << ": " << error << "\n";
        if (!port->openAdvice().isEmpty())
            err << "talvero-recorder: " << port->openAdvice() << "\n";
        return 1;
    }

    ToolContext context{link, args, out};
    LinkResult result = link_result::Ok;
    try {
        // If the wait fails, Ctrl+C gives Aborted and anything else gives Timeout; both take the
        // failure path below.
        if (!link.WaitForConnection()) {
            result = user.cancelRequested() ? link_result::Aborted : link_result::Timeout;
        } else if (!run(command, context, result)) {
            return Usage(err);
        }
    } catch (const ConvertError& e) {
        err << "talvero-recorder: " << VisibleText(e.text()) << "\n";
        return 1;
    }
    // Flushes stdout first, so everything a command printed is out before the error line on
    // stderr.
    out.flush();
    if (result == link_result::Ok) return 0;
    err << "talvero-recorder: " << LinkResultText(result);
    if (!link.LastError().isEmpty()) err << " (" << VisibleText(link.LastError()) << ")";
    err << "\n";
    return 1;
}
