// The main window's recorder link: made with the window (with the recorder commands and
// the terminal that use it), its port opened when the window is first shown and closed at
// program end.

#include "data/SummerTime.h"
#include "document/MeasurementDocument.h"
#include "link/ByteTransport.h"
#include "link/RecorderLink.h"
#include "link/SerSelDlg.h"
#include "link/TerminalWindow.h"
#include "shell/MainWindow.h"
#include "shell/RecorderMenuCommands.h"
#include "shell/ShellLinkUser.h"

#include <QLabel>
#include <QSettings>

namespace talvero {

void TfrmMain::CreateRecorderLink(const StartOptions& options) {
    linkUser_ = std::make_unique<ShellLinkUser>(
        ui_, [this](const QString& text) { SetStatusText(text); }, this);
    link_ = std::make_unique<RecorderLink>(*linkUser_, summerTime_);
    link_->SetAdminMode(adminMode_);
    if (options.RecorderLine) link_->SetTransport(options.RecorderLine());
    const auto showLinkState = [this] { linkState_->setText(link_->StateText()); };
    connect(link_.get(), &RecorderLink::stateChanged, this, showLinkState);
    showLinkState();

    RecorderCommandContext context;
    context.Link = link_.get();
    context.LinkUser = linkUser_.get();
    context.UI = &ui_;
    context.DataModule = dataModule_;
    context.Parent = this;
    // A measurement read or imported from a dump is not stored yet: no key until "store
    // and show" gives it one; the filter switch of this run holds.
    context.StoreAndShow = [this](const SettingTyp& setup, const MeasurementData& data) {
        StoreAndShowMeasurement(MeasurementDocument(std::nullopt, setup, data, {}, filterOn_));
    };
    context.SetCommandsEnabled = [this](bool enabled) { SetRecorderCommandsEnabled(enabled); };
    recorderCommands_ = std::make_unique<RecorderMenuCommands>(std::move(context));

    terminal_ = new TerminalWindow(*link_, this);
}

QString TfrmMain::PortSettingsPath(bool forWriting) const {
    if (!edition_.PortSettingsFile || settingsFile_.isEmpty()) return settingsFile_;
    return edition_.PortSettingsFile(programDir_, baseDir_, forWriting);
}

void TfrmMain::SerialInterfaceClick() {
    const QString path = PortSettingsPath(true);
    if (path.isEmpty()) return;
    QSettings settings(path, QSettings::IniFormat);
    TSerSelDlg::Choose(ui_, *link_, settings, this);
}

RecorderCommandFrame& TfrmMain::RecorderCommands() {
    return *recorderCommands_;
}

void TfrmMain::OpenRecorderPort() {
    if (const QString path = PortSettingsPath(false); !path.isEmpty()) {
        QSettings settings(path, QSettings::IniFormat);
        link_->LoadPortSettings(settings);
    }
    // A port that cannot be opened is reported by the link; the program goes on without.
    link_->OpenPort();
}

void TfrmMain::CloseRecorderPort() {
    if (link_) link_->ClosePort();
}

RecorderLink& TfrmMain::Link() {
    return *link_;
}

QString TfrmMain::LinkStateShown() const {
    return linkState_->text();
}

TProgressDlg* TfrmMain::ProgressDialog() const {
    return linkUser_->progressDialog();
}

} // namespace talvero
