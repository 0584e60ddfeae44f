#pragma once

// What the main window keeps for the time-history commands: their progress meter and the
// commands themselves (made on first use, when the tables are there). They talk to the
// recorder over the main window's link.

#include "shell/ProgressDialogHost.h"
#include "shell/TimeHistoryCommands.h"

#include <memory>

namespace talvero {

struct MainTimeHistories {
    MainTimeHistories(QWidget* parent, ShellLinkUser& linkUser) : Progress(parent, linkUser) {}

    ProgressDialogHost Progress;
    std::unique_ptr<TimeHistoryCommands> Commands;
};

} // namespace talvero
