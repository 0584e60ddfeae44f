#pragma once

// The link's questions and progress on a terminal: status and a progress bar on
// stderr when it is a terminal, messages and repeated requests always, Ctrl+C as Cancel (it ends a
// wait too), and corrections typed on stdin.

#include "link/LinkUser.h"

namespace talvero {

class TerminalLinkUser : public LinkUser {
public:
    TerminalLinkUser();
    ~TerminalLinkUser() override;

    void showStatus(const QString& text) override;
    void setProgress(int percent) override;
    bool cancelRequested() override;
    void noteRepeat(const QString& text) override;
    void warn(const QString& text) override;
    void inform(const QString& text) override;
    std::optional<QString> askText(const QString& caption, const QString& prompt,
                                   const QString& value) override;

private:
    void endBar();
    bool terminal_;
    bool barShown_ = false;
    QString status_;
};

} // namespace talvero
