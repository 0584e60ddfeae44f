// talvero-file archive copy FROM TO: moves the tables and data files between an embedded
// data folder and a server, checks the result and may be run again.

#include "FileToolCommand.h"
#include "ToolFiles.h"
#include "ToolStore.h"
#include "database/ArchiveCopy.h"
#include "database/ArchiveSettings.h"
#include "database/DataModule.h"

namespace talvero::filetool {
namespace {

// Parses and checks the arguments, opens both stores, copies and then compares them. It returns 0
// only when the comparison finds no difference and no row was in conflict, refused or missing. A
// stopped copy, any difference, conflict or refused row, or any missing item gives 1. Bad usage or
// the same store on both sides throws a ConvertError.
int ArchiveCopyCommand(const QStringList& arguments, CommandIO& io) {
    QStringList args = arguments;
    // The program's own schema on the server; another only for a second archive (tests).
    const QString schema = ArchiveSchemaOf(
        TakeOption(args, {QStringLiteral("--schema")}).value_or(QStringLiteral("TALVERO")));
    // The option is taken out first, so "--schema X" may stand anywhere without breaking the count
    // of three words.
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
    // Compared after opening, so two addresses written differently for the same store are still
    // caught.
    if (from.location() == to.location()) {
        throw ConvertError(QStringLiteral("FROM and TO are the same store."));
    }
    io.out << "copying " << from.location() << " -> " << to.location() << "\n";
    // Each progress line is flushed at once, so a long copy shows how far it got even when output
    // is piped.
    const auto progress = [&io](const QString& line) {
        io.out << "  " << line << "\n";
        io.out.flush();
    };
    ArchiveCopyResult result;
    try {
        result = CopyArchive(from, to, progress);
    } catch (const ArchiveCopyStopped& stopped) {
        // Flushing stdout first keeps the progress lines ahead of the error lines when both go to
        // one terminal.
        io.out.flush();
        // Rows refused before the stop are reported too, since the stop leaves them uncopied.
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
    // The check runs even when some items were missing or refused, so every difference is listed
    // along with them.
    const QStringList differences = CompareArchives(from, to, progress);
    for (const QString& conflict : result.Conflicts)
        io.err << "conflict: " << conflict << "\n";
    for (const QString& difference : differences)
        io.err << "difference: " << difference << "\n";
    // Differences and conflicts win over refused rows. The refused rows are already listed above,
    // but the summary names only the first cause.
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
    // With only missing items, the success line is still printed, but the exit code is 1 so that a
    // script notices the "not copied" lines.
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
