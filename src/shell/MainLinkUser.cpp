/*
 * Serves the recorder link's requests in the main window. Status text goes to the status line,
 * with a wait cursor for as long as text is shown; progress and Cancel go to the command's
 * progress meter; warnings, notices and text questions go to dialogs.
 */
#include "shell/MainLinkUser.h"

#include "shell/CommandProgress.h"
#include "shell/Interaction.h"

#include <QApplication>
#include <QInputDialog>

namespace talvero {

MainLinkUser::MainLinkUser(Interaction& ui, CommandProgress& progress,
                           std::function<void(const QString&)> statusLine)
    : ui_(ui), progress_(progress), statusLine_(std::move(statusLine)) {}

MainLinkUser::~MainLinkUser() {
    if (waitCursor_) QApplication::restoreOverrideCursor();
}

// waitCursor_ pairs each setOverrideCursor with exactly one restoreOverrideCursor, since Qt stacks
// override cursors. Repeated non-empty texts set it once, and the destructor restores a cursor
// still set.
void MainLinkUser::showStatus(const QString& text) {
    if (statusLine_) statusLine_(text);
    const bool wait = !text.isEmpty();
    if (wait && !waitCursor_) QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!wait && waitCursor_) QApplication::restoreOverrideCursor();
    waitCursor_ = wait;
}

void MainLinkUser::setProgress(int percent) {
    progress_.setProgress(percent);
}

// Cancel counts only while a progress meter is open.
bool MainLinkUser::cancelRequested() {
    return progress_.isOpen() && progress_.cancelRequested();
}

void MainLinkUser::warn(const QString& text) {
    ui_.message(MessageKind::Warning, text);
}

void MainLinkUser::inform(const QString& text) {
    ui_.message(MessageKind::Information, text);
}

std::optional<QString> MainLinkUser::askText(const QString& caption, const QString& prompt,
                                             const QString& value) {
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), caption, prompt,
                                               QLineEdit::Normal, value, &ok);
    // A dismissed dialog gives nothing, while an accepted empty field gives an empty string.
    if (!ok) return std::nullopt;
    return text;
}

} // namespace talvero
