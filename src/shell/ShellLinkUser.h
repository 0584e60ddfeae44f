#pragma once

// The program's answer to what the recorder link asks of the user: the status line with
// the wait cursor, the meter and Cancel of the progress dialog a transfer runs under,
// and warnings, notes and the administrator's correction box through the interaction
// interface, so that a test can script them.

#include "link/LinkUser.h"

#include <QPointer>
#include <functional>

class QWidget;

namespace talvero {

class Interaction;
class TProgressDlg;

class ShellLinkUser : public LinkUser {
public:
    using StatusLine = std::function<void(const QString&)>;
    ShellLinkUser(Interaction& ui, StatusLine statusLine, QWidget* dialogParent = nullptr);
    ~ShellLinkUser() override;
    ShellLinkUser(const ShellLinkUser&) = delete;
    ShellLinkUser& operator=(const ShellLinkUser&) = delete;

    void showStatus(const QString& text) override;
    void setProgress(int percent) override;
    bool cancelRequested() override;
    // On the progress dialog of the transfer; without one, in the status line.
    void noteRepeat(const QString& text) override;
    void warn(const QString& text) override;
    void inform(const QString& text) override;
    std::optional<QString> askText(const QString& caption, const QString& prompt,
                                   const QString& value) override;

    // The dialog whose meter shows the transfer and whose Cancel ends it; none between
    // transfers.
    void setProgressDialog(TProgressDlg* dialog);
    TProgressDlg* progressDialog() const;

private:
    void restoreCursor();
    template <typename F> auto withNormalCursor(F&& ask);

    Interaction& ui_;
    StatusLine statusLine_;
    QWidget* dialogParent_;
    QPointer<TProgressDlg> progress_;
    bool waitCursor_ = false;
};

// Hands a progress dialog to the link user for the length of a transfer.
class ProgressScope {
public:
    ProgressScope(ShellLinkUser& user, TProgressDlg& dialog) : user_(user) {
        user_.setProgressDialog(&dialog);
    }
    ~ProgressScope() { user_.setProgressDialog(nullptr); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    ShellLinkUser& user_;
};

} // namespace talvero
