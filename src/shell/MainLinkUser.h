#pragma once

// The recorder link's user in the main window: status line with the wait cursor, the
// progress meter a command has opened with its Cancel, and message boxes.

#include "link/LinkUser.h"

#include <functional>

namespace talvero {

class CommandProgress;
class Interaction;

class MainLinkUser : public LinkUser {
public:
    MainLinkUser(Interaction& ui, CommandProgress& progress,
                 std::function<void(const QString&)> statusLine);
    ~MainLinkUser() override;

    void showStatus(const QString& text) override;
    void setProgress(int percent) override;
    bool cancelRequested() override;
    void warn(const QString& text) override;
    void inform(const QString& text) override;
    std::optional<QString> askText(const QString& caption, const QString& prompt,
                                   const QString& value) override;

private:
    Interaction& ui_;
    CommandProgress& progress_;
    std::function<void(const QString&)> statusLine_;
    bool waitCursor_ = false;
};

} // namespace talvero
