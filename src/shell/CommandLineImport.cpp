/*
 * Turns command-line file names into absolute paths and passes each, in order, to the menu command
 * that imports its kind. For each file it checks that the file exists and maps its kind to a
 * command. It then asks that command's action whether it exists, is visible and is enabled, and
 * names the first failing reason in an error box. A usable file is handed to the interaction
 * before the command is triggered, and any unused handoff is withdrawn afterwards.
 */
#include "shell/CommandLineImport.h"

#include "data/DataFileKind.h"
#include "data/StartSwitches.h"
#include "data/VisibleText.h"
#include "shell/MainWindow.h"
#include "ui/GivenFileInteraction.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

namespace talvero {

namespace {

CommandId ImportCommandOf(DataFileKind kind) {
    // Measurement and Matrix files leave the switch and reach the general Import command; any kind
    // not listed does too.
    switch (kind) {
    case DataFileKind::Measurement:
    case DataFileKind::Matrix:
        break;
    case DataFileKind::TimeHistory:
        return CommandId::ImportTimeHistory;
    case DataFileKind::Dump:
        return CommandId::ImportDump;
    }
    return CommandId::Import;
}

// Why the command for the file cannot run; empty when it can.
QString Unavailable(const TfrmMain& window, DataFileKind kind, const QAction* item) {
    // The checks run in this order: a null action means this program has no such command, a hidden
    // one means admin mode is needed, and a disabled one means the link is busy.
    const QString program = window.Edition().Title;
    if (!item)
        return QStringLiteral("%1 does not import %2 files.").arg(program, DataFileKindName(kind));
    if (!item->isVisible())
        return QStringLiteral("%1 imports %2 files in admin mode only: start it with /admin.")
            .arg(program, DataFileKindName(kind));
    if (!item->isEnabled())
        return QStringLiteral("%1 cannot import %2 files while the recorder link is busy.")
            .arg(program, DataFileKindName(kind));
    return {};
}

} // namespace

CommandLineImport::CommandLineImport(const QStringList& arguments) {
    for (const QString& file : ParseStartSwitches(arguments).Files)
        files_ << QDir::cleanPath(QDir::current().absoluteFilePath(file));
}

void CommandLineImport::run(TfrmMain& window, GivenFileInteraction& ui) const {
    for (const QString& file : files_) {
        // Ends the whole loop, not just this file, once start-up has failed or the window is no
        // longer visible.
        if (window.StartFailed() || !window.isVisible()) return;
        const QString shown = QDir::toNativeSeparators(VisibleText(file));
        if (!QFileInfo(file).isFile()) {
            ui.message(MessageKind::Error,
                       QStringLiteral("Cannot open %1: there is no such file.").arg(shown));
            continue;
        }
        const DataFileKind kind = KindOfDataFile(file);
        const CommandId command = ImportCommandOf(kind);
        const QString why = Unavailable(window, kind, window.Action(command));
        if (!why.isEmpty()) {
            ui.message(MessageKind::Error, QStringLiteral("Cannot open %1:\n%2").arg(shown, why));
            continue;
        }
        ui.giveFile(file);
        window.Trigger(command);
        // A command that stopped before its file dialog has said why; the file must not
        // answer a dialog the user opens later.
        ui.takeBackUnused();
    }
}

} // namespace talvero
