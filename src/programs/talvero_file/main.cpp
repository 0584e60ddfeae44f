// talvero-file: the program's file readers, writers and evaluation on the command line,
// for engineers who script and for checking files from outside the program.

#include "FileToolCommand.h"
#include "data/Errors.h"
#include "data/LoggingRules.h"
#include "data/VisibleText.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif
#include <algorithm>
#include <memory>

namespace talvero::filetool {

namespace {
QList<RegisteredCommand>& Registry() {
    static QList<RegisteredCommand> commands;
    return commands;
}
} // namespace

FileToolCommand::FileToolCommand(const char* name, const char* usage, bool needsGui,
                                 CommandFunction run) {
    Registry().append(
        {QString::fromLatin1(name), QString::fromUtf8(usage), needsGui, std::move(run)});
}

const QList<RegisteredCommand>& Commands() {
    return Registry();
}

} // namespace talvero::filetool

namespace {

// Qt wants a runtime folder for the offscreen platform and warns on every run when the
// environment names none (cron jobs, ssh sessions). The folder Qt would fall back to is
// set up here without the warning.
void EnsureRuntimeDir() {
#if defined(Q_OS_UNIX)
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    const QString path = QDir::tempPath() + QStringLiteral("/runtime-") +
                         qEnvironmentVariable("USER", QStringLiteral("talvero"));
    QDir().mkpath(path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink() && info.ownerId() == ::getuid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path));
#endif
}

// The list of commands: on standard output when asked for (--help), else on standard
// error with a failing exit code.
int Usage(QTextStream& stream, int exitCode = 2) {
    stream << "usage: talvero-file [--verbose] COMMAND [ARGS]\n\n"
              "--verbose also prints the program's log lines on stderr.\n\ncommands:\n";
    auto commands = talvero::filetool::Commands();
    std::sort(commands.begin(), commands.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const auto& command : commands)
        stream << "  " << command.usage << "\n";
    return exitCode;
}

} // namespace

int main(int argc, char* argv[]) {
    using namespace talvero::filetool;
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Options before the command name; Qt's own (-platform ...) come after it.
    int first = 1;
    const bool verbose = argc > 1 && QByteArrayView(argv[1]) == "--verbose";
    if (verbose) ++first;
    const QString name = argc > first ? QString::fromLocal8Bit(argv[first]) : QString();
    const RegisteredCommand* command = nullptr;
    for (const auto& candidate : Commands())
        if (candidate.name == name) command = &candidate;
    if (!command) {
        QCoreApplication app(argc, argv);
        if (name == QLatin1String("--help")) return Usage(out, 0);
        if (name == QLatin1String("--version")) {
            out << "talvero-file " << TALVERO_VERSION << "\n";
            return 0;
        }
        return Usage(err);
    }

    // Drawing commands need a GUI application, but never a display.
    std::unique_ptr<QCoreApplication> app;
    if (command->needsGui) {
        EnsureRuntimeDir();
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    talvero::SetLoggingRules(verbose);
    QStringList args = QCoreApplication::arguments().mid(first + 1);
    CommandIO io{out, err};
    try {
        const int rc = command->run(args, io);
        out.flush();
        return rc;
    } catch (const talvero::ConvertError& e) {
        out.flush();
        err << "talvero-file: " << talvero::VisibleText(e.text()) << "\n";
        return 1;
    } catch (const std::exception& e) {
        out.flush();
        err << "talvero-file: " << talvero::VisibleText(QString::fromLocal8Bit(e.what())) << "\n";
        return 1;
    }
}
