#include "ui/Interaction.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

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

QString FileDialogStart(const QString& given, const QString& lastFolder, const QString& documents) {
    const QFileInfo info(given);
    if (!given.isEmpty() && (info.isAbsolute() || given.contains(QLatin1Char('/')) ||
                             given.contains(QDir::separator())))
        return given;
    const QString folder = !lastFolder.isEmpty() ? lastFolder : documents;
    if (folder.isEmpty()) return given;
    return given.isEmpty() ? folder : QDir(folder).filePath(given);
}

QString DialogInteraction::start(const QString& given) const {
    return FileDialogStart(given, lastFolder_,
                           QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

void DialogInteraction::remember(const QString& chosen) {
    if (!chosen.isEmpty()) lastFolder_ = QFileInfo(chosen).absolutePath();
}

QString DialogInteraction::openFileName(const QString& caption, const QString& folder,
                                        const QString& filter) {
    const QString path = QFileDialog::getOpenFileName(parent_, caption, start(folder), filter);
    remember(path);
    return path;
}

QString DialogInteraction::saveFileName(const QString& caption, const QString& path,
                                        const QString& filter) {
    const QString chosen = QFileDialog::getSaveFileName(parent_, caption, start(path), filter);
    remember(chosen);
    return chosen;
}

int DialogInteraction::execDialog(QDialog& dialog) {
    return dialog.exec();
}

} // namespace talvero
