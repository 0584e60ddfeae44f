// talvero-file archive copy FROM TO: moves the tables and data files between an embedded
// data folder and a server, checks the result and may be run again.

#include "FileToolCommand.h"
#include "TerminalPassword.h"
#include "ToolFiles.h"
#include "database/ArchiveCopy.h"
#include "database/ArchiveSettings.h"
#include "database/DataModule.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <cstdio>
#include <cstring>

namespace talvero::filetool {
namespace {

// The database drivers speak to standard error on their own ("Unable to free
// statement", "rollbackTransaction: Database not open") when a server goes away; the
// tool's message says what happened. They speak again when logging is asked for.
class QuietDrivers {
public:
    QuietDrivers() {
        if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
            previous_ = qInstallMessageHandler(Drop);
    }
    ~QuietDrivers() {
        if (previous_) qInstallMessageHandler(previous_);
    }
    QuietDrivers(const QuietDrivers&) = delete;
    QuietDrivers& operator=(const QuietDrivers&) = delete;

private:
    static void Drop(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        // The program's own categories speak as the logging rules (--verbose) say; what
        // ends or endangers the run is never swallowed.
        const bool ours = context.category && std::strncmp(context.category, "talvero.", 8) == 0;
        if (ours)
            std::fprintf(stderr, "%s: %s\n", context.category, qPrintable(text));
        else if (type == QtFatalMsg || type == QtCriticalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    QtMessageHandler previous_ = nullptr;
};

// Opens a server store; a server that wants a password gets it asked once on the
// terminal (never written anywhere), else is told how to give it.
OpenStatus OpenServer(TDataModule1& dm, const ServerAddress& address, OpenMode mode) {
    OpenStatus status = dm.openServer(address, AllTables(), {}, mode);
    if (status.ok() || !status.passwordWanted()) return status;
    static QMap<QString, QString> given; // this run's, by server
    QString& password = given[address.display()];
    if (password.isEmpty()) {
        const std::optional<QString> typed =
            AskPasswordOnTerminal(QStringLiteral("Password for %1: ").arg(address.display()));
        if (!typed) {
            throw ConvertError(
                QStringLiteral("The archive server %1 wants a password (%2). Keep it in "
                               "PostgreSQL's password file (~/.pgpass, or the file PGPASSFILE "
                               "names), give it in PGPASSWORD, or run the command on a terminal "
                               "to be asked for it.")
                    .arg(address.display(), status.Detail.section(u'\n', 0, 0)));
        }
        password = *typed;
    }
    status = dm.openServer(address, AllTables(), password, mode);
    if (!status.ok()) password.clear();
    return status;
}

// A server address or a data folder. The source is only read: it must hold the whole
// table set, and nothing is created in it. The target folder is created with empty
// tables when it has none.
void OpenStore(TDataModule1& dm, const QString& where, const QString& schema, bool source) {
    const OpenMode mode = source ? OpenMode::ExistingOnly : OpenMode::CreateMissing;
    OpenStatus status;
    if (const std::optional<ServerAddress> address = ParseServerAddress(where, schema)) {
        status = OpenServer(dm, *address, mode);
    } else {
        const QFileInfo folder(where);
        if (source && !QFileInfo::exists(
                          QDir(where).filePath(TableByName(QStringLiteral("DEVICES")).FileName))) {
            throw ConvertError(QStringLiteral("%1 holds no tables to copy.").arg(where));
        }
        if (!source && !folder.exists() && !QDir().mkpath(where)) {
            throw ConvertError(QStringLiteral("Cannot create the folder %1.").arg(where));
        }
        status = dm.open(where, AllTables(), mode);
    }
    if (!status.ok()) {
        throw ConvertError(status.message() +
                           (status.Detail.isEmpty() ||
                                    status.Result == OpenResult::ServerUnreachable ||
                                    status.Detail == status.Text
                                ? QString()
                                : QStringLiteral(" (") + status.Detail.left(300) + u')'));
    }
}

int ArchiveCopyCommand(const QStringList& arguments, CommandIO& io) {
    QStringList args = arguments;
    // The program's own schema on the server; another only for a second archive (tests).
    const QString schema = ArchiveSchemaOf(
        TakeOption(args, {QStringLiteral("--schema")}).value_or(QStringLiteral("TALVERO")));
    if (args.size() != 3 || args[0] != QLatin1String("copy")) {
        throw ConvertError(QStringLiteral("usage: talvero-file archive copy FROM TO"));
    }
    // A malformed address is refused before anything is opened or created.
    ParseServerAddress(args[1], schema);
    ParseServerAddress(args[2], schema);
    const QuietDrivers quiet;
    TDataModule1 from;
    TDataModule1 to;
    OpenStore(from, args[1], schema, true);
    OpenStore(to, args[2], schema, false);
    if (from.location() == to.location()) {
        throw ConvertError(QStringLiteral("FROM and TO are the same store."));
    }
    io.out << "copying " << from.location() << " -> " << to.location() << "\n";
    const auto progress = [&io](const QString& line) {
        io.out << "  " << line << "\n";
        io.out.flush();
    };
    ArchiveCopyResult result;
    try {
        result = CopyArchive(from, to, progress);
    } catch (const ArchiveCopyStopped& stopped) {
        io.out.flush();
        for (const QString& refused : stopped.done().Refused)
            io.err << "refused: " << refused << "\n";
        io.err << "talvero-file: " << stopped.text() << "\n";
        return 1;
    }
    io.out << "copied " << result.RowsCopied << " rows and " << result.FilesCopied
           << " data files; " << result.RowsPresent << " rows and " << result.FilesPresent
           << " data files were there already\n";
    for (const QString& missing : result.Missing)
        io.err << "not copied: " << missing << "\n";
    for (const QString& refused : result.Refused)
        io.err << "refused: " << refused << "\n";

    io.out << "checking\n";
    const QStringList differences = CompareArchives(from, to, progress);
    for (const QString& conflict : result.Conflicts)
        io.err << "conflict: " << conflict << "\n";
    for (const QString& difference : differences)
        io.err << "difference: " << difference << "\n";
    if (!differences.isEmpty() || !result.Conflicts.isEmpty()) {
        io.err << "talvero-file: the target does not hold the whole archive\n";
        return 1;
    }
    if (!result.Refused.isEmpty()) {
        io.err << "talvero-file: " << result.Refused.size()
               << " rows with a file name that leads out of the data folder were not copied\n";
        return 1;
    }
    io.out << "the target holds every row and data file of the source\n";
    return result.Missing.isEmpty() ? 0 : 1;
}

const FileToolCommand archive(
    "archive",
    "archive copy FROM TO    copy the tables and data files of an archive between a data\n"
    "                          folder and a server (postgresql://user@host:port/database,\n"
    "                          a socket folder as %2F-encoded host); checks the copy and can\n"
    "                          be run again; --schema NAME: another schema than \"talvero\";\n"
    "                          the password from ~/.pgpass, PGPASSFILE or PGPASSWORD, or asked\n"
    "                          on the terminal",
    false, ArchiveCopyCommand);

} // namespace
} // namespace talvero::filetool
