// "&Read", "Import dump file..." and "Read and d&ump recorder data...": a measurement
// out of the recorder or out of a dump of its memory, and the dump itself. A
// measurement is stored only when it came in whole; the recorder keeps its data in
// every case.

#include "data/Errors.h"
#include "link/RecorderLink.h"
#include "shell/DispError.h"
#include "shell/ProgressDlg.h"
#include "shell/RecorderMenuCommands.h"
#include "shell/ShellLinkUser.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace talvero {

namespace {
const QString DumpFilter = QStringLiteral("QM560 dump file (*.VDP *.vdp)");
} // namespace

RecorderMenuCommands::RecorderMenuCommands(RecorderCommandContext context)
    : c_(std::move(context)) {
    busyConnection_ = QObject::connect(c_.Link, &RecorderLink::busyChanged, c_.Link,
                                       [this](bool busy) { linkBusyChanged(busy); });
}

RecorderMenuCommands::~RecorderMenuCommands() {
    QObject::disconnect(busyConnection_);
}

void RecorderMenuCommands::linkBusyChanged(bool busy) {
    linkBusy_ = busy;
    updateEnabled();
}

void RecorderMenuCommands::updateEnabled() {
    if (c_.SetCommandsEnabled) c_.SetCommandsEnabled(!running_ && !linkBusy_);
}

void RecorderMenuCommands::Run(const std::function<void()>& command) {
    if (running_ || c_.Link->Busy()) return;
    running_ = true;
    updateEnabled();
    try {
        command();
    } catch (const ConvertError& error) {
        c_.UI->message(MessageKind::Error, error.text());
    }
    running_ = false;
    updateEnabled();
}

bool RecorderMenuCommands::Connected() {
    // A line lost to a pulled cable or an unplugged adapter is opened again once the
    // user has put it right; the link says so when it cannot be.
    if (!c_.Link->IsOpen() && !c_.Link->OpenPort()) return false;
    if (c_.Link->WaitForConnection()) return true;
    DispError(*c_.UI, link_result::Timeout);
    return false;
}

bool RecorderMenuCommands::Failed(LinkResult result) {
    if (result == link_result::Ok) return false;
    DispError(*c_.UI, result);
    return true;
}

LinkResult RecorderMenuCommands::UnderProgress(const std::function<LinkResult()>& work) {
    TProgressDlg progress(c_.Parent);
    ProgressScope scope(*c_.LinkUser, progress);
    progress.FollowTransfer();
    progress.show();
    const LinkResult result = work();
    // Events of the transfer's last moments (a late Cancel click) go to the dialog, not
    // to the window after it.
    QApplication::processEvents();
    return result;
}

void RecorderMenuCommands::prepare(SettingTyp& setup, MeasurementData& data) const {
    ClearMeasurementData(data);
    ClearRecorderSetup(setup);
}

void RecorderMenuCommands::Read() {
    Run([this] {
        if (Connected()) readAndStore();
    });
}

bool RecorderMenuCommands::readAndStore() {
    if (hooks_.ReadAndStore) return hooks_.ReadAndStore();
    SettingTyp setup;
    MeasurementData data;
    prepare(setup, data);
    const LinkResult result =
        UnderProgress([&] { return c_.Link->ReadMeasurementData(setup, data); });
    if (Failed(result)) return false;
    c_.StoreAndShow(setup, data);
    return true;
}

void RecorderMenuCommands::ImportDump() {
    Run([this] {
        const QString path =
            c_.UI->openFileName(QStringLiteral("Import dump file"), QString(), DumpFilter);
        if (path.isEmpty()) return;
        SettingTyp setup;
        MeasurementData data;
        prepare(setup, data);
        if (Failed(c_.Link->ImportDumpFile(setup, data, path))) return;
        // The import starts from empty records; the switch of this run still holds.
        c_.StoreAndShow(setup, data);
    });
}

void RecorderMenuCommands::ReadAndDump() {
    Run([this] {
        const QString path = c_.UI->saveFileName(QStringLiteral("Read and dump recorder data"),
                                                 QString(), DumpFilter, QStringLiteral("VDP"));
        if (path.isEmpty()) return;
        if (!Connected()) return;
        const LinkResult result = UnderProgress([&] { return c_.Link->DumpRecorderData(path); });
        if (result != link_result::Ok && !c_.Link->UnreadableDump().isEmpty()) {
            // The dump came whole but would not import: the box says why and where it is.
            const auto shown = MessageOfLinkResult(result);
            c_.UI->message(shown ? shown->Kind : MessageKind::Error,
                           (shown ? shown->Text + QStringLiteral("\n\n") : QString()) +
                               c_.Link->LastError());
            return;
        }
        if (Failed(result)) return;
        c_.UI->message(MessageKind::Information,
                       QStringLiteral("Recorder data was dumped to file: ") +
                           QDir::toNativeSeparators(path));
    });
}

} // namespace talvero
