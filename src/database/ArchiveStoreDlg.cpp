/*
 * Edits the archive settings in a dialog. Two radio buttons choose between the embedded store and
 * a server, and the server fields are enabled only while the server is chosen. Settings() reads
 * the fields back, trimmed. accept() keeps the dialog open while a server is chosen without a
 * database. ShowArchiveStoreDialog reads the file, shows the dialog, and writes only when the
 * accepted values differ from those it read.
 */
#include "database/ArchiveStoreDlg.h"
#include "ui/DialogButtons.h"
#include "ui/Interaction.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace talvero {

TArchiveStoreDlg::TArchiveStoreDlg(const ArchiveSettings& settings, Interaction* ui,
                                   QWidget* parent)
    : QDialog(parent), ui_(ui) {
    // Each widget gets an object name so that it can be found by that name with findChild.
    setObjectName(QStringLiteral("TArchiveStoreDlg"));
    setWindowTitle(QStringLiteral("Archive store"));

    embedded_ = new QRadioButton(QStringLiteral("&Embedded tables in the data folder"), this);
    embedded_->setObjectName(QStringLiteral("embedded"));
    server_ = new QRadioButton(QStringLiteral("&PostgreSQL server shared by the team"), this);
    server_->setObjectName(QStringLiteral("server"));
    host_ = new QLineEdit(settings.Host, this);
    host_->setObjectName(QStringLiteral("host"));
    host_->setPlaceholderText(QStringLiteral("host name, or the folder of the server's socket"));
    // Wide enough for its hint, which says what may be entered.
    host_->setMinimumWidth(host_->fontMetrics().horizontalAdvance(host_->placeholderText()) +
                           4 * host_->fontMetrics().averageCharWidth());
    port_ = new QSpinBox(this);
    port_->setObjectName(QStringLiteral("port"));
    // This is the same range that ReadArchiveSettings accepts, so any stored port is shown
    // unchanged.
    port_->setRange(1, 65535);
    port_->setValue(settings.Port);
    database_ = new QLineEdit(settings.Database, this);
    database_->setObjectName(QStringLiteral("database"));
    user_ = new QLineEdit(settings.User, this);
    user_->setObjectName(QStringLiteral("user"));
    (settings.Server ? server_ : embedded_)->setChecked(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Host:"), host_);
    form->addRow(QStringLiteral("P&ort:"), port_);
    form->addRow(QStringLiteral("&Database:"), database_);
    form->addRow(QStringLiteral("&User:"), user_);
    auto* note = new QLabel(
        QStringLiteral("The password is never stored by the program: keep it in PostgreSQL's "
                       "password file (~/.pgpass), or the program asks for it once per run.\n"
                       "The choice is used from the next start of the program."),
        this);
    note->setWordWrap(true);

    const DialogButtons buttons = AddDialogButtons(*this, nullptr, ui_);
    AddHelpKey(*this, HelpTopic::ArchiveStore, ui_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(embedded_);
    layout->addWidget(server_);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addLayout(buttons.Row);

    // Only server_ is connected. Radio buttons that share a parent are auto-exclusive, so choosing
    // embedded also toggles server_ off and runs this slot.
    connect(server_, &QRadioButton::toggled, this, [this] { updateEnabled(); });
    // The direct call sets the initial enabled state, because the setChecked call above ran before
    // this connection existed.
    updateEnabled();
}

void TArchiveStoreDlg::updateEnabled() {
    // While embedded is chosen the fields are disabled but keep their text, and Settings() still
    // returns it.
    for (QWidget* w : std::initializer_list<QWidget*>{host_, port_, database_, user_})
        w->setEnabled(server_->isChecked());
}

ArchiveSettings TArchiveStoreDlg::Settings() const {
    // The text fields are trimmed in the same way ReadArchiveSettings trims them, so retyping " db
    // " as "db" still compares equal to the settings read.
    return {server_->isChecked(), host_->text().trimmed(), port_->value(),
            database_->text().trimmed(), user_->text().trimmed()};
}

void TArchiveStoreDlg::accept() {
    // Only the database is required, and only for a server; host and user may stay empty.
    // Returning without calling QDialog::accept keeps the dialog open with the cursor in that
    // field. The warning appears only when an Interaction was given.
    if (server_->isChecked() && database_->text().trimmed().isEmpty()) {
        const QString text = QStringLiteral("Please enter the database of the server.");
        if (ui_) ui_->message(MessageKind::Warning, text);
        database_->setFocus();
        return;
    }
    QDialog::accept();
}

void ShowArchiveStoreDialog(const QString& settingsFile, Interaction& ui, QWidget* parent) {
    const ArchiveSettings before = ReadArchiveSettings(settingsFile);
    TArchiveStoreDlg dialog(before, &ui, parent);
    if (ui.execDialog(dialog) != QDialog::Accepted) return;
    const ArchiveSettings after = dialog.Settings();
    // The comparison covers all five fields, so editing the disabled host while embedded is chosen
    // still counts as a change. Unchanged settings cause no write and no message.
    if (after == before) return;
    WriteArchiveSettings(settingsFile, after);
    ui.message(MessageKind::Information,
               QStringLiteral("The archive store is used from the next start of the program."));
}

} // namespace talvero
