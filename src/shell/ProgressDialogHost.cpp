/*
 * Keeps at most one TProgressDlg for the main window. Open replaces any dialog with a fresh one at
 * zero and hands it to the link's user. Close takes it back and destroys it, and the other calls
 * reach the dialog only while it exists.
 */
#include "shell/ProgressDialogHost.h"

#include "shell/ProgressDlg.h"
#include "shell/ShellLinkUser.h"

#include <QApplication>
#include <QProgressBar>

namespace talvero {

ProgressDialogHost::ProgressDialogHost(QWidget* parent, ShellLinkUser& linkUser)
    : parent_(parent), linkUser_(linkUser) {}

ProgressDialogHost::~ProgressDialogHost() {
    close();
}

void ProgressDialogHost::open() {
    close();
    dialog_ = new TProgressDlg(parent_);
    dialog_->SetProgress(0);
    linkUser_.setProgressDialog(dialog_);
    dialog_->show();
    QApplication::processEvents();
}

void ProgressDialogHost::close() {
    if (linkUser_.progressDialog() == dialog_.data()) linkUser_.setProgressDialog(nullptr);
    if (dialog_) {
        dialog_->hide();
        delete dialog_.data();
    }
}

void ProgressDialogHost::setProgress(int percent) {
    if (dialog_) dialog_->SetProgress(percent);
}

void ProgressDialogHost::setDetail(const QString& text) {
    if (dialog_) dialog_->SetDetail(text);
}

bool ProgressDialogHost::cancelRequested() {
    if (!dialog_) return false;
    QApplication::processEvents();
    // dialog_ is checked again because the events just handled may have destroyed the dialog,
    // which nulls the QPointer.
    return dialog_ && dialog_->CancelFlag;
}

} // namespace talvero
