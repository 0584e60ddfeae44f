/*
 * Carries out what the recorder link asks of the user. Status text goes to the status-line
 * callback and, while a transfer has one, to the progress dialog. A non-empty status turns on the
 * application's wait cursor once, and an empty one takes it back. Warnings, notes and the text
 * prompt lift the wait cursor while they wait and put it back afterwards if it was on. The
 * progress dialog is held through a QPointer, so a dialog that has been destroyed reads as none.
 */
#include "shell/ShellLinkUser.h"

#include "shell/ProgressDlg.h"
#include "ui/Interaction.h"

#include <QApplication>
#include <QInputDialog>

namespace talvero {

namespace {

// The link joins the lines of its texts with a carriage return; the message boxes
// break lines at "\n".
QString BoxText(QString text) {
    // "\r\n" is replaced first so that a CR LF pair becomes one "\n"; in the other order "a\r\nb"
    // would become "a\n\nb", an empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

ShellLinkUser::ShellLinkUser(Interaction& ui, StatusLine statusLine, QWidget* dialogParent)
    : ui_(ui), statusLine_(std::move(statusLine)), dialogParent_(dialogParent) {}

ShellLinkUser::~ShellLinkUser() {
    // Qt keeps override cursors on a stack, so only a cursor this object pushed is popped, and one
    // left on is not stranded after it is gone.
    restoreCursor();
}

void ShellLinkUser::showStatus(const QString& text) {
    if (statusLine_) statusLine_(text);
    if (progress_) progress_->SetStep(text);
    if (text.isEmpty()) {
        restoreCursor();
    } else if (!waitCursor_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        waitCursor_ = true;
    }
}

void ShellLinkUser::restoreCursor() {
    if (!waitCursor_) return;
    QApplication::restoreOverrideCursor();
    waitCursor_ = false;
}

void ShellLinkUser::setProgressDialog(TProgressDlg* dialog) {
    progress_ = dialog;
}

TProgressDlg* ShellLinkUser::progressDialog() const {
    return progress_;
}

void ShellLinkUser::setProgress(int percent) {
    if (progress_) progress_->SetProgress(percent);
}

bool ShellLinkUser::cancelRequested() {
    // False with no dialog set and also after the dialog has been destroyed, because the QPointer
    // has then become null.
    return progress_ && progress_->CancelFlag;
}

void ShellLinkUser::noteRepeat(const QString& text) {
    if (progress_)
        progress_->NoteRepeat(text);
    else if (statusLine_)
        statusLine_(text);
}

template <typename F> auto ShellLinkUser::withNormalCursor(F&& ask) {
    // A box under the wait cursor would show the hourglass while it waits for the user.
    const bool waiting = waitCursor_;
    restoreCursor();
    // The guard's destructor runs when ask returns or throws. It brings the wait cursor back only
    // if it was on before and nothing during the box turned it on again, for example a showStatus
    // call.
    struct Again {
        ShellLinkUser& user;
        bool waiting;
        ~Again() {
            if (!waiting || user.waitCursor_) return;
            QApplication::setOverrideCursor(Qt::WaitCursor);
            user.waitCursor_ = true;
        }
    } again{*this, waiting};
    // The deduced return type follows ask: nothing for warn and inform, the dialog result for
    // askText.
    return ask();
}

void ShellLinkUser::warn(const QString& text) {
    withNormalCursor([&] { ui_.message(MessageKind::Warning, BoxText(text)); });
}

void ShellLinkUser::inform(const QString& text) {
    withNormalCursor([&] { ui_.message(MessageKind::Information, BoxText(text)); });
}

std::optional<QString> ShellLinkUser::askText(const QString& caption, const QString& prompt,
                                              const QString& value) {
    QInputDialog box(dialogParent_);
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setTextValue(value);
    const int result = withNormalCursor([&] { return ui_.execDialog(box); });
    // Cancel gives no text, even when the user changed it in the box.
    if (result != QDialog::Accepted) return std::nullopt;
    return box.textValue();
}

} // namespace talvero
