// The main window's side of the time-history commands: the link they use, the windows
// they open, and the commands of the menu items that start them.

#include "data/SummerTime.h"
#include "graphics/ChildTimeHist.h"
#include "link/RecorderLink.h"
#include "shell/MainTimeHistories.h"
#include "shell/MainWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace talvero {

MainTimeHistories& TfrmMain::TimeHistoryParts() {
    if (!timeHistories_) timeHistories_ = std::make_unique<MainTimeHistories>(this, *linkUser_);
    return *timeHistories_;
}

TimeHistoryCommands& TfrmMain::TimeHistories() {
    MainTimeHistories& parts = TimeHistoryParts();
    if (!parts.Commands) {
        parts.Commands = std::make_unique<TimeHistoryCommands>(
            *link_, *dataModule_, ui_, parts.Progress,
            [this](const SettingTyp& setup, const TimeHistoryData& th, const QString& caption) {
                return NewTimeHistoryWindow(setup, th, caption);
            },
            this);
        parts.Commands->SetFileFilter(edition_.TimeHistoryFilter);
        parts.Commands->SetEditionHooks(timeHistoryHooks_);
    }
    return *parts.Commands;
}

TfrmChildTimeHist* TfrmMain::NewTimeHistoryWindow(const SettingTyp& setup,
                                                  const TimeHistoryData& th,
                                                  const QString& caption) {
    auto* window = new TfrmChildTimeHist(setup, th, WindowType(), NextWindowNumber(), &ui_);
    window->setWindowTitle(caption);
    ShowChild(window);
    return window;
}

TfrmChildTimeHist* TfrmMain::ActiveTimeHistWindow() const {
    return qobject_cast<TfrmChildTimeHist*>(ActiveChild());
}

void TfrmMain::RunRecorderCommand(void (TimeHistoryCommands::*command)()) {
    RecorderLink& link = Link();
    if (link.Busy()) return;
    // The port settings were loaded at start-up; a line lost since is opened again, and
    // the link says so when it cannot be.
    if (!link.IsOpen()) link.OpenPort();
    (TimeHistories().*command)();
}

void TfrmMain::ReadTimeHistoryClick() {
    RunRecorderCommand(&TimeHistoryCommands::Read);
}

void TfrmMain::ReadAllTimeHistoriesClick() {
    RunRecorderCommand(&TimeHistoryCommands::ReadAll);
}

void TfrmMain::OpenTimeHistoryClick() {
    TimeHistories().Open();
}

void TfrmMain::ImportTimeHistoryClick() {
    TimeHistories().Import();
}

void TfrmMain::ExportTimeHistoryClick() {
    TimeHistories().Export();
}

void TfrmMain::DeleteTimeHistoryClick() {
    TimeHistories().Delete();
}

} // namespace talvero
