#include "ui/Interaction.h"

#include "ui/NoticeLine.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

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

QString DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString FilterSuffix(const QString& filter) {
    static const QRegularExpression firstPattern(QStringLiteral("\\(\\s*\\*\\.(\\w+)[\\s)]"));
    const QRegularExpressionMatch match = firstPattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString DialogInteraction::start(const QString& given) const {
    return FileDialogStart(given, lastFolder_, DocumentsFolder());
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
                                        const QString& filter, const QString& defaultSuffix) {
    QFileDialog dialog(parent_, caption);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts));
    dialog.setDefaultSuffix(defaultSuffix);
    // Another filter chosen, another suffix added ("PNG images" after "PDF files").
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, defaultSuffix](const QString& selected) {
                         const QString suffix = FilterSuffix(selected);
                         dialog.setDefaultSuffix(suffix.isEmpty() ? defaultSuffix : suffix);
                     });
    const QFileInfo first(start(path));
    if (first.isDir()) {
        dialog.setDirectory(first.absoluteFilePath());
    } else {
        dialog.setDirectory(first.absolutePath());
        dialog.selectFile(first.fileName());
    }
    if (dialog.exec() != QDialog::Accepted) return QString();
    QString chosen = dialog.selectedFiles().value(0);
    // A platform dialog that left the suffix out did not ask about the name written.
    const QString suffix = dialog.defaultSuffix();
    if (!chosen.isEmpty() && !suffix.isEmpty() && QFileInfo(chosen).suffix().isEmpty()) {
        chosen += QLatin1Char('.') + suffix;
        if (QFileInfo::exists(chosen) &&
            QMessageBox::warning(parent_, caption,
                                 QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                     .arg(QFileInfo(chosen).fileName()),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) != QMessageBox::Yes)
            return QString();
    }
    remember(chosen);
    return chosen;
}

int DialogInteraction::execDialog(QDialog& dialog) {
    return dialog.exec();
}

bool DialogInteraction::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

QString NoticeText(const QString& text, const QString& path) {
    if (path.isEmpty()) return text;
    const QString shown = QDir::toNativeSeparators(path);
    return text.contains(QStringLiteral("%1")) ? text.arg(shown) : text + QLatin1Char(' ') + shown;
}

void DialogInteraction::notice(const QString& text, const QString& path) {
    QList<NoticeLine*> lines;
    const auto add = [&lines](const QWidget* widget) {
        NoticeLine* line = NoticeLineOf(widget);
        if (line && !lines.contains(line)) lines << line;
    };
    // The window in front (a preview) says it where the user looks; the main window keeps
    // it for when that closes.
    add(QApplication::activeModalWidget());
    add(parent_);
    if (lines.isEmpty()) {
        message(MessageKind::Information, NoticeText(text, path));
        return;
    }
    for (NoticeLine* line : lines)
        line->ShowNotice(text, path);
}

} // namespace talvero
