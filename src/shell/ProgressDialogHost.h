#pragma once

// The main window's progress meter: a TProgressDlg with a line of detail, made when a
// command opens the meter and destroyed when it closes it. While it is open the link's
// user reports the link's steps on it and takes Cancel from it.

#include "shell/CommandProgress.h"
#include "shell/ProgressDlg.h"

#include <QPointer>

class QWidget;

namespace talvero {

class ShellLinkUser;

class ProgressDialogHost : public CommandProgress {
public:
    ProgressDialogHost(QWidget* parent, ShellLinkUser& linkUser);
    ~ProgressDialogHost() override;

    void open() override;
    void close() override;
    bool isOpen() const override { return !dialog_.isNull(); }
    void setProgress(int percent) override;
    void setDetail(const QString& text) override;
    // Hands pending events to the dialog first, so that a click on Cancel is seen.
    bool cancelRequested() override;

    TProgressDlg* dialog() const { return dialog_; }

private:
    QWidget* parent_;
    ShellLinkUser& linkUser_;
    QPointer<TProgressDlg> dialog_;
};

} // namespace talvero
