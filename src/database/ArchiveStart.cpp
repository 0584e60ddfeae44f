/*
 * Opens the data module at start-up where the settings file points: directly on the embedded
 * folder, or on the server. A password is kept per server for the rest of the run, and the user is
 * asked for one only when the server wants it. If the server cannot be reached, a confirmation
 * offers the embedded folder instead. The settings file is only read here.
 */
#include "database/ArchiveStart.h"
#include "database/ArchiveSettings.h"
#include "ui/DialogButtons.h"
#include "ui/Interaction.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QVBoxLayout>

namespace talvero {

namespace {

// Passwords given in this run, by server; only in memory.
QMap<QString, QString>& RunPasswords() {
    // A function-local static is created on first use and shared by every call during the run. It
    // is keyed by the server's display text and is never written to disk.
    static QMap<QString, QString> passwords;
    return passwords;
}

// Empty when the user cancelled.
QString AskPassword(const ServerAddress& address, Interaction& ui, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("ArchivePasswordDlg"));
    dialog.setWindowTitle(QStringLiteral("Archive server password"));
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName(QStringLiteral("password"));
    edit->setEchoMode(QLineEdit::Password);
    const DialogButtons buttons = AddDialogButtons(dialog, nullptr, &ui);
    AddHelpKey(dialog, HelpTopic::ArchiveStore, &ui);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(
        new QLabel(QStringLiteral("Password of %1 for the archive server %2:")
                       .arg(address.User.isEmpty() ? QStringLiteral("your user") : address.User,
                            address.display()),
                   &dialog));
    layout->addWidget(edit);
    layout->addLayout(buttons.Row);
    // A cancelled dialog and an accepted empty field both return an empty string, and the caller
    // treats them the same way.
    if (ui.execDialog(dialog) != QDialog::Accepted) return {};
    return edit->text();
}

} // namespace

OpenStatus OpenArchiveAtStart(TDataModule1& dm, const QString& settingsFile, const QString& dataDir,
                              const QString& schema, Interaction& ui, QWidget* parent,
                              const TableSet& tables) {
    const ArchiveSettings settings = ReadArchiveSettings(settingsFile);
    if (!settings.Server) return dm.open(dataDir, tables);

    const ServerAddress address = settings.address(schema);
    // This is a reference into the map. The first lookup creates an empty entry, so the first
    // attempt uses an empty password, and assigning to it later stores the password for the rest
    // of the run.
    QString& password = RunPasswords()[address.display()];
    OpenStatus status = dm.openServer(address, tables, password);
    if (!status.ok() && status.passwordWanted()) {
        const QString given = AskPassword(address, ui, parent);
        // An empty answer means no second attempt, and the first failed status stands.
        if (!given.isEmpty()) {
            status = dm.openServer(address, tables, given);
            // Only a password that actually opened the server is remembered.
            if (status.ok()) password = given;
        }
    }
    // Every other outcome, including success, a wrong password or a cancelled prompt, is returned
    // as it is.
    if (status.Result != OpenResult::ServerUnreachable) return status;
    if (!ui.confirm(status.message() +
                    QStringLiteral("\n\nStart with the embedded tables of the data folder "
                                   "instead?\n(The settings stay as they are.)"))) {
        return status;
    }
    // The fallback opens the embedded folder and leaves the settings file untouched.
    return dm.open(dataDir, tables);
}

} // namespace talvero
