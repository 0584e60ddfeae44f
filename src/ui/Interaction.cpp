#include "ui/Interaction.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace talvero {

void DialogInteraction::message(MessageKind kind, const QString& text) {
    const QString title = QApplication::applicationDisplayName();
    switch (kind) {
    case MessageKind::Error:
        QMessageBox::critical(parent_, title, text);
        break;
    case MessageKind::Warning:
        QMessageBox::warning(parent_, title, text);
        break;
    case MessageKind::Information:
        QMessageBox::information(parent_, title, text);
        break;
    }
}

bool DialogInteraction::confirm(const QString& text) {
    // No is the default: every confirmation guards something that cannot be undone, and
    // Enter must never delete or clear.
    return QMessageBox::question(parent_, QApplication::applicationDisplayName(), text,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

QString DialogInteraction::openFileName(const QString& caption, const QString& folder,
                                        const QString& filter) {
    return QFileDialog::getOpenFileName(parent_, caption, folder, filter);
}

QString DialogInteraction::saveFileName(const QString& caption, const QString& path,
                                        const QString& filter) {
    return QFileDialog::getSaveFileName(parent_, caption, path, filter);
}

int DialogInteraction::execDialog(QDialog& dialog) {
    return dialog.exec();
}

} // namespace talvero
