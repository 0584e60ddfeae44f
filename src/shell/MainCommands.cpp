// The first program's command of every menu item and toolbar button, by id; a program
// whose records are its own replaces some of them when the window is built.

#include "database/ArchiveStoreDlg.h"
#include "graphics/GraphExport.h"
#include "graphics/GraphWindow.h"
#include "link/TerminalWindow.h"
#include "shell/MainWindow.h"
#include "shell/RecorderMenuCommands.h"

#include <QAction>
#include <utility>

namespace talvero {

namespace {

// The items of the "&FFT-Window" menu and the kinds they choose.
constexpr std::pair<CommandId, FftWindow> FftChoices[] = {
    {CommandId::NoFftWindow, FftWindow::None},      {CommandId::ParzenWindow, FftWindow::Parzen},
    {CommandId::HanningWindow, FftWindow::Hanning}, {CommandId::WelchWindow, FftWindow::Welch},
    {CommandId::HammingWindow, FftWindow::Hamming},
};

} // namespace

// Builds the map from ids to parameterless commands. onRecorder binds a member of the recorder
// commands object and own binds a member of this window. The recorder pointer is read once here,
// so the recorder entries call the object recorderCommands_ holds at the time of this call.
TfrmMain::CommandMap TfrmMain::StandardCommands() {
    RecorderMenuCommands* recorder = recorderCommands_.get();
    const auto onRecorder = [recorder](void (RecorderMenuCommands::*command)()) {
        return [recorder, command] { (recorder->*command)(); };
    };
    const auto own = [this](void (TfrmMain::*command)()) {
        return [this, command] { (this->*command)(); };
    };
    // An id that the menu or toolbar table uses but that has no entry here makes BuildMenus or
    // BuildToolbar stop the program through CommandOf.
    CommandMap commands{
        {CommandId::Read, onRecorder(&RecorderMenuCommands::Read)},
        {CommandId::Clear, onRecorder(&RecorderMenuCommands::ClearData)},
        {CommandId::Open, own(&TfrmMain::OpenClick)},
        {CommandId::Import, own(&TfrmMain::ImportClick)},
        {CommandId::Export, own(&TfrmMain::ExportClick)},
        {CommandId::Delete, own(&TfrmMain::DeleteClick)},
        {CommandId::Print, own(&TfrmMain::PrintClick)},
        {CommandId::ImportDump, onRecorder(&RecorderMenuCommands::ImportDump)},
        {CommandId::ReadDump, onRecorder(&RecorderMenuCommands::ReadAndDump)},
        {CommandId::Edit, own(&TfrmMain::EditClick)},
        {CommandId::Exit, [this] { close(); }},

        {CommandId::DisplayInfo, onRecorder(&RecorderMenuCommands::DisplayInfo)},
        {CommandId::SingleMeasurement, onRecorder(&RecorderMenuCommands::SingleMeasurement)},
        {CommandId::RecorderParameters, onRecorder(&RecorderMenuCommands::RecorderParameters)},
        {CommandId::RecorderDateTime, onRecorder(&RecorderMenuCommands::RecorderDateTime)},
        {CommandId::ResetRecorder, onRecorder(&RecorderMenuCommands::ResetRecorder)},
        {CommandId::RecorderDescription, onRecorder(&RecorderMenuCommands::RecorderDescription)},
        {CommandId::MeasurementDescription,
         onRecorder(&RecorderMenuCommands::MeasurementDescription)},
        {CommandId::SerialInterface, own(&TfrmMain::SerialInterfaceClick)},

        {CommandId::EvaluationSetup, own(&TfrmMain::EvaluationSetupClick)},
        {CommandId::Report, own(&TfrmMain::ReportClick)},
        {CommandId::CampaignSummary, own(&TfrmMain::CampaignSummaryClick)},

        {CommandId::ReadTimeHistory, own(&TfrmMain::ReadTimeHistoryClick)},
        {CommandId::ReadAllTimeHistories, own(&TfrmMain::ReadAllTimeHistoriesClick)},
        {CommandId::OpenTimeHistory, own(&TfrmMain::OpenTimeHistoryClick)},
        {CommandId::ImportTimeHistory, own(&TfrmMain::ImportTimeHistoryClick)},
        {CommandId::ExportTimeHistory, own(&TfrmMain::ExportTimeHistoryClick)},
        {CommandId::DeleteTimeHistory, own(&TfrmMain::DeleteTimeHistoryClick)},

        {CommandId::TileVertical, own(&TfrmMain::TileVerticalClick)},
        {CommandId::TileHorizontal, own(&TfrmMain::TileHorizontalClick)},
        {CommandId::Cascade, own(&TfrmMain::CascadeClick)},
        {CommandId::ArrangeIcons, own(&TfrmMain::ArrangeIconsClick)},
        {CommandId::CloseAll, own(&TfrmMain::CloseAllClick)},
        {CommandId::CloseWindow, own(&TfrmMain::CloseWindowClick)},

        {CommandId::Terminal, [this] { terminal_->ShowTerminal(); }},
        {CommandId::ArchiveStore,
         [this] { RunCommand([this] { ShowArchiveStoreDialog(settingsFile_, ui_, this); }); }},
        {CommandId::Help, own(&TfrmMain::HelpClick)},
        {CommandId::About, own(&TfrmMain::AboutClick)},

        {CommandId::PrintGraph, own(&TfrmMain::PrintGraphClick)},
        {CommandId::PrintAsShown, own(&TfrmMain::PrintAsShownClick)},
        {CommandId::ResetAxes,
         [this] {
             // ActiveGraph is null when the active child is no graph window, and then the item
             // does nothing.
             if (GraphWindow* window = ActiveGraph()) window->ResetAxes();
         }},
        {CommandId::CountAxisScale,
         [this] {
             if (GraphWindow* window = ActiveGraph()) window->ToggleCountAxis();
             // AppIdle reruns the enabling rules right after the toggle, rather than waiting for
             // the next time a menu opens.
             AppIdle();
         }},
    };
    // A generic lambda: command may be a lambda or a function pointer that takes a GraphPage&. The
    // command does nothing when no graph page is active.
    const auto onPage = [this](auto command) {
        return [this, command] {
            if (GraphPage* page = ActiveGraphPage()) command(*page);
        };
    };
    // Export needs the interaction, this window and the settings file, so it is wrapped in a
    // lambda; the other two page commands are passed as free functions.
    commands[CommandId::ExportPage] =
        onPage([this](GraphPage& page) { ExportPageCommand(page, ui_, this, settingsFile_); });
    commands[CommandId::ExportPageData] = onPage(&ExportDataCommand);
    commands[CommandId::CopyPage] = onPage(&CopyPageCommand);
    // Each FFT item stores its kind, which also moves the check mark, and then redraws every child
    // so all pages use the new kind.
    for (const auto& [id, kind] : FftChoices)
        commands[id] = [this, kind] {
            SetWindowType(kind);
            RedrawAllPages();
        };
    return commands;
}

// The kind is kept as an int, and CheckWindowType compares it with the int of each kind.
void TfrmMain::SetWindowType(FftWindow type) {
    windowType_ = static_cast<int>(type);
    CheckWindowType();
}

// Checks only the item whose kind equals windowType_ and unchecks the rest. An id without a built
// item is skipped, and a value that matches no kind leaves every item unchecked.
void TfrmMain::CheckWindowType() {
    for (const auto& [id, kind] : FftChoices)
        if (QAction* item = Action(id)) item->setChecked(static_cast<int>(kind) == windowType_);
}

} // namespace talvero
