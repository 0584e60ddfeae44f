/*
 * Opens the archive stores the file tool's commands work on, and keeps the database drivers' own
 * messages off standard error while a command runs. OpenStore takes a parsable server address to
 * OpenServer and treats anything else as a data folder. OpenServer first tries without a password,
 * then asks on the terminal once per server and remembers the answer for the rest of the run.
 * Every failure ends as a ConvertError built from the open status. QuietDrivers installs Drop for
 * its own lifetime only when the user has set no QT_LOGGING_RULES.
 */
#include "ToolStore.h"

#include "TerminalPassword.h"
#include "data/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <cstdio>
#include <cstring>

namespace talvero::filetool {
namespace {

// Messages in a category starting with "talvero." (8 characters) are printed with their category
// whatever their type. Of all other categories only fatal and critical messages get through; their
// warnings, infos and debug lines vanish.
void Drop(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // The program's own categories speak as the logging rules (--verbose) say; what
    // ends or endangers the run is never swallowed.
    const bool ours = context.category && std::strncmp(context.category, "talvero.", 8) == 0;
    if (ours)
        std::fprintf(stderr, "%s: %s\n", context.category, qPrintable(text));
    else if (type == QtFatalMsg || type == QtCriticalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

// Opens a server store; a server that wants a password gets it asked once on the
// terminal (never written anywhere), else is told how to give it.
OpenStatus OpenServer(TDataModule1& dm, const ServerAddress& address, OpenMode mode) {
    // The first try passes no password, so a server that needs none, or finds one on its own,
    // opens without any prompt.
    OpenStatus status = dm.openServer(address, AllTables(), {}, mode);
    // Success, and every failure that is not about a password, goes back unchanged for OpenStore
    // to report.
    if (status.ok() || !status.passwordWanted()) return status;
    // Static, so a second store on the same server in one run reuses the answer instead of asking
    // again; keyed by the address's display text.
    static QMap<QString, QString> given; // this run's, by server
    QString& password = given[address.display()];
    // Empty means nothing typed yet in this run, or the last typed password was refused.
    if (password.isEmpty()) {
        const std::optional<QString> typed =
            AskPasswordOnTerminal(QStringLiteral("Password for %1: ").arg(address.display()));
        // When the terminal gives no password, the error lists the other ways to supply one and
        // quotes only the first line of the server's detail.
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
    // A refused password is forgotten, so the next open of that server asks again instead of
    // reusing it.
    if (!status.ok()) password.clear();
    return status;
}

} // namespace

QuietDrivers::QuietDrivers() {
    // With QT_LOGGING_RULES set, nothing is installed and previous_ stays null, so the destructor
    // restores nothing either.
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) previous_ = qInstallMessageHandler(Drop);
}

QuietDrivers::~QuietDrivers() {
    if (previous_) qInstallMessageHandler(previous_);
}

void OpenStore(TDataModule1& dm, const QString& where, const QString& schema, bool source) {
    // A source is opened ExistingOnly so nothing is created in it; a target may get its missing
    // tables created.
    const OpenMode mode = source ? OpenMode::ExistingOnly : OpenMode::CreateMissing;
    OpenStatus status;
    if (const std::optional<ServerAddress> address = ParseServerAddress(where, schema)) {
        status = OpenServer(dm, *address, mode);
    } else {
        const QFileInfo folder(where);
        // A source folder without the DEVICES table's file is refused before any table is opened.
        if (source && !QFileInfo::exists(
                          QDir(where).filePath(TableByName(QStringLiteral("DEVICES")).FileName))) {
            throw ConvertError(QStringLiteral("%1 holds no tables to copy.").arg(where));
        }
        // mkpath also creates missing parent folders of a target.
        if (!source && !folder.exists() && !QDir().mkpath(where)) {
            throw ConvertError(QStringLiteral("Cannot create the folder %1.").arg(where));
        }
        status = dm.open(where, AllTables(), mode);
    }
    // The detail is appended in parentheses, cut to 300 characters, unless it is empty, the server
    // was unreachable, or it only repeats Text. For example: "message (first 300 characters of
    // detail)".
    if (!status.ok()) {
        throw ConvertError(status.message() +
                           (status.Detail.isEmpty() ||
                                    status.Result == OpenResult::ServerUnreachable ||
                                    status.Detail == status.Text
                                ? QString()
                                : QStringLiteral(" (") + status.Detail.left(300) + u')'));
    }
}

} // namespace talvero::filetool
