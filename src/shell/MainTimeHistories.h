#pragma once

// What the main window keeps for the time-history commands: the progress meter, the
// recorder link with its user, and the commands themselves (made on first use, when the
// tables are there).

#include "link/RecorderLink.h"
#include "shell/MainLinkUser.h"
#include "shell/ProgressDialogHost.h"
#include "shell/TimeHistoryCommands.h"

#include <memory>

namespace talvero {

struct MainTimeHistories {
    MainTimeHistories(QWidget* parent, TProgressDlg*& slot, Interaction& ui,
                      std::function<void(const QString&)> statusLine,
                      const SummerTimeTable& summerTime)
        : Progress(parent, slot), User(ui, Progress, std::move(statusLine)),
          Link(User, summerTime) {}

    ProgressDialogHost Progress;
    MainLinkUser User;
    RecorderLink Link;
    std::unique_ptr<TimeHistoryCommands> Commands;
};

} // namespace talvero
