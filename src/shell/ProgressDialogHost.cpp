#include "shell/ProgressDialogHost.h"

#include "shell/ProgressDlg.h"
#include "shell/ShellLinkUser.h"

#include <QApplication>
#include <QLabel>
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
    detail_ = new QLabel(dialog_);
    detail_->setAlignment(Qt::AlignCenter);
    detail_->setGeometry(10, 60, dialog_->width() - 20, 34);
    detail_->setWordWrap(true);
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
    detail_ = nullptr;
}

void ProgressDialogHost::setProgress(int percent) {
    if (dialog_) dialog_->SetProgress(percent);
}

void ProgressDialogHost::setDetail(const QString& text) {
    if (detail_) detail_->setText(text);
}

bool ProgressDialogHost::cancelRequested() {
    if (!dialog_) return false;
    QApplication::processEvents();
    return dialog_ && dialog_->CancelFlag;
}

} // namespace talvero
