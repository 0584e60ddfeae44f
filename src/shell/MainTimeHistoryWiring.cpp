// The main window's side of the time-history commands: the link they use, the windows
// they open, and the menu items that start them.

#include "data/SummerTime.h"
#include "graphics/ChildTimeHist.h"
#include "shell/MainTimeHistories.h"
#include "shell/MainWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>

namespace talvero {

MainTimeHistories& TfrmMain::TimeHistoryParts() {
    if (!timeHistories_) {
        timeHistories_ = std::make_unique<MainTimeHistories>(
            this, ProgressDialog, ui_, [this](const QString& text) { SetStatusText(text); },
            ProgramSummerTime());
        timeHistories_->Link.setAdminMode(AdminMode);
    }
    return *timeHistories_;
}

RecorderLink& TfrmMain::Link() {
    return TimeHistoryParts().Link;
}

TimeHistoryCommands& TfrmMain::TimeHistories() {
    MainTimeHistories& parts = TimeHistoryParts();
    if (!parts.Commands) {
        parts.Commands = std::make_unique<TimeHistoryCommands>(
            parts.Link, *DataModule, ui_, parts.Progress,
            [this](const SettingTyp& setup, const TimeHistoryData& th, const QString& caption) {
                return NewTimeHistoryWindow(setup, th, caption);
            },
            this);
    }
    return *parts.Commands;
}

TfrmChildTimeHist* TfrmMain::NewTimeHistoryWindow(const SettingTyp& setup,
                                                  const TimeHistoryData& th,
                                                  const QString& caption) {
    ++WindowCounter;
    auto* window =
        new TfrmChildTimeHist(setup, th, FftWindowFromInt(WindowType), WindowCounter, &ui_);
    window->setWindowTitle(caption);
    CurrentTimeHistWindow = window;
    QMdiSubWindow* sub = MDIClient->addSubWindow(window);
    sub->show();
    window->setFocus();
    AppIdle();
    return window;
}

TfrmChildTimeHist* TfrmMain::ActiveTimeHistWindow() const {
    return qobject_cast<TfrmChildTimeHist*>(ActiveChild());
}

void TfrmMain::RunRecorderCommand(void (TimeHistoryCommands::*command)()) {
    RecorderLink& link = Link();
    if (link.busy()) return;
    if (!link.isOpen()) {
        if (!settingsFile_.isEmpty()) {
            QSettings settings(settingsFile_, QSettings::IniFormat);
            link.LoadPortSettings(settings);
        }
        // A port that cannot be opened is said by the link; the command then reports
        // that the recorder does not answer.
        link.OpenPort();
    }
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

void TfrmMain::ConnectTimeHistoryMenu() {
    connect(ReadTH1, &QAction::triggered, this, &TfrmMain::ReadTimeHistoryClick);
    connect(ReadAllTH1, &QAction::triggered, this, &TfrmMain::ReadAllTimeHistoriesClick);
    connect(OpenTH1, &QAction::triggered, this, &TfrmMain::OpenTimeHistoryClick);
    connect(ImportTH1, &QAction::triggered, this, &TfrmMain::ImportTimeHistoryClick);
    connect(ExportTH1, &QAction::triggered, this, &TfrmMain::ExportTimeHistoryClick);
    connect(DeleteTH1, &QAction::triggered, this, &TfrmMain::DeleteTimeHistoryClick);
}

} // namespace talvero
