// The main window's recorder link: made with the window, its port opened when the
// window is first shown and closed at program end, and the menu items and toolbar
// buttons of the recorder commands, which stay disabled while an exchange runs.

#include "data/SummerTime.h"
#include "link/ByteTransport.h"
#include "link/RecorderLink.h"
#include "shell/LinkUserShell.h"
#include "shell/MainWindow.h"
#include "shell/RecorderMenuCommands.h"

#include <QAction>
#include <QLabel>
#include <QSettings>
#include <QToolButton>

namespace talvero {

void TfrmMain::CreateRecorderLink(const StartOptions& options) {
    linkUser_ = std::make_unique<ShellLinkUser>(
        ui_, [this](const QString& text) { SetStatusText(text); }, this);
    link_ = std::make_unique<RecorderLink>(*linkUser_, ProgramSummerTime());
    link_->setAdminMode(AdminMode);
    if (options.RecorderLine) link_->setTransport(options.RecorderLine());

    RecorderCommandContext context;
    context.Link = link_.get();
    context.LinkUser = linkUser_.get();
    context.UI = &ui_;
    context.DataModule = DataModule;
    context.Parent = this;
    context.FilterOn = FilterOn;
    context.StoreAndShow = [this](const SettingTyp& setup, const MeasurementData& data) {
        CurrentSetup = setup;
        CurrentMeasurement = data;
        StoreAndShowMeasurement();
    };
    context.SetCommandsEnabled = [this](bool enabled) { SetRecorderCommandsEnabled(enabled); };
    recorderCommands_ = std::make_unique<RecorderMenuCommands>(std::move(context));

    RecorderMenuCommands* commands = recorderCommands_.get();
    const struct {
        QAction* item;
        void (RecorderMenuCommands::*command)();
    } items[] = {{Read1, &RecorderMenuCommands::Read},
                 {Clear1, &RecorderMenuCommands::ClearData},
                 {ImportDump1, &RecorderMenuCommands::ImportDump},
                 {ReadDump1, &RecorderMenuCommands::ReadAndDump},
                 {DisplayInfo1, &RecorderMenuCommands::DisplayInfo},
                 {SingleMeasurement1, &RecorderMenuCommands::SingleMeasurement},
                 {RecorderParameters1, &RecorderMenuCommands::RecorderParameters},
                 {RecorderDateTime1, &RecorderMenuCommands::RecorderDateTime},
                 {ResetRecorder1, &RecorderMenuCommands::ResetRecorder},
                 {RecorderDescription1, &RecorderMenuCommands::RecorderDescription},
                 {MeasurementDescription1, &RecorderMenuCommands::MeasurementDescription}};
    for (const auto& i : items)
        connect(i.item, &QAction::triggered, this, [commands, c = i.command] { (commands->*c)(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [commands] { commands->Read(); });
    connect(SpeedButton1, &QToolButton::clicked, this,
            [commands] { commands->RecorderParameters(); });

    // Until they are built these say so rather than doing nothing.
    for (QAction* item : {SerialInterface1, Terminal1, ReadTH1, ReadAllTH1, OpenTH1, ImportTH1,
                          ExportTH1, DeleteTH1})
        connect(item, &QAction::triggered, this, [this, item] { NotAvailableYet(item); });
}

void TfrmMain::NotAvailableYet(const QAction* item) {
    QString name = item->text();
    name.remove(QLatin1Char('&'));
    while (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    ui_.message(MessageKind::Information,
                QStringLiteral("\"%1\" is not available yet in this version.").arg(name));
}

void TfrmMain::OpenRecorderPort() {
    if (!settingsFile_.isEmpty()) {
        QSettings settings(settingsFile_, QSettings::IniFormat);
        link_->LoadPortSettings(settings);
    }
    // A port that cannot be opened is reported by the link; the program goes on without.
    link_->OpenPort();
}

void TfrmMain::CloseRecorderPort() {
    if (link_) link_->ClosePort();
}

void TfrmMain::SetRecorderCommandsEnabled(bool enabled) {
    for (QAction* item :
         {Read1, Clear1, ImportDump1, ReadDump1, DisplayInfo1, SingleMeasurement1,
          RecorderParameters1, RecorderDateTime1, ResetRecorder1, RecorderDescription1,
          MeasurementDescription1, SerialInterface1, Terminal1, ReadTH1, ReadAllTH1})
        item->setEnabled(enabled);
    SpeedButton2->setEnabled(enabled);
    SpeedButton1->setEnabled(enabled);
}

RecorderLink& TfrmMain::Link() {
    return *link_;
}

} // namespace talvero
