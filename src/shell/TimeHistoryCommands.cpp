// "&Open...", "&Import...", "&Export..." and "&Delete..." of the "&Time histories" menu,
// on the time histories stored in the tables and the data folder.

#include "shell/TimeHistoryCommands.h"

#include "data/Errors.h"
#include "data/FileAccess.h"
#include "database/DataModule.h"
#include "database/EditRecDesc.h"
#include "database/SelectTimeHist.h"
#include "database/StoredNotice.h"
#include "link/RecorderLink.h"
#include "ui/Interaction.h"

#include <QFileInfo>
#include <memory>

namespace talvero {

TimeHistoryCommands::TimeHistoryCommands(RecorderLink& link, TDataModule1& data, Interaction& ui,
                                         CommandProgress& progress, WindowOpener openWindow,
                                         QWidget* dialogParent)
    : link_(link), data_(data), ui_(ui), progress_(progress), openWindow_(std::move(openWindow)),
      parent_(dialogParent) {
    // A cleared recorder numbers its time histories from the start again: a list cached
    // before would show old dates and peaks for the same store numbers.
    clearedConnection_ =
        QObject::connect(&link, &RecorderLink::recordedDataCleared, [this] { ForgetCachedList(); });
}

TimeHistoryCommands::~TimeHistoryCommands() {
    QObject::disconnect(clearedConnection_);
}

void TimeHistoryCommands::Run(const std::function<void()>& command) {
    try {
        command();
    } catch (const ConvertError& error) {
        ui_.message(MessageKind::Error, error.text());
    }
}

void TimeHistoryCommands::AnnounceRecorder(std::uint16_t serialNo) {
    ui_.message(MessageKind::Information,
                QStringLiteral("Recorder No. %1 was added to the database").arg(serialNo));
    data_.SetCurrentDevice(serialNo);
    TfrmEditRecDesc recorder(data_, &ui_, parent_);
    recorder.setRecorderListEnabled(false);
    ui_.execDialog(recorder);
}

void TimeHistoryCommands::Open() {
    Run([this] {
        std::optional<TimeHistRow> row;
        {
            TfrmSelectTimeHist select(data_, parent_);
            select.setWindowTitle(QStringLiteral("Select time history"));
            if (ui_.execDialog(select) != QDialog::Accepted) return;
            row = data_.CurrentTimeHist();
        }
        if (!row) return;
        SettingTyp setup;
        auto th = std::make_unique<TimeHistoryData>();
        ClearRecorderSetup(setup);
        data_.LoadTimeHistory(row->FileName, setup, *th);
        openWindow_(setup, *th, TimeHistoryCaption(row->SerialNo, row->MeasNo));
    });
}

void TimeHistoryCommands::Import() {
    Run([this] {
        const QString path =
            ui_.openFileName(QStringLiteral("Import time history"), QString(), filter_);
        if (path.isEmpty()) return;
        SettingTyp setup;
        auto th = std::make_unique<TimeHistoryData>();
        ClearRecorderSetup(setup);
        LoadTimeHistoryFile(path, setup, *th);
        ApplySetupCode(setup);
        // Rows and file are stored together before any dialog waits for the user.
        const AddedRow added = data_.StoreTimeHistory(setup, *th);
        if (added.RecorderAdded) AnnounceRecorder(added.SerialNo);
        // The window shows what was stored, read back from the store.
        SettingTyp stored;
        ClearRecorderSetup(stored);
        ClearTimeHistoryData(*th);
        data_.LoadTimeHistory(added.FileName, stored, *th);
        openWindow_(stored, *th, TimeHistoryCaption(added.SerialNo, added.MeasNo));
        TellStored(ui_, data_, added, StoredKind::TimeHistory);
    });
}

void TimeHistoryCommands::Export() {
    Run([this] {
        std::optional<TimeHistRow> row;
        {
            TfrmSelectTimeHist select(data_, parent_);
            if (ui_.execDialog(select) != QDialog::Accepted) return;
            row = data_.CurrentTimeHist();
        }
        if (!row) return;
        // A name that leads nowhere is refused before the user picks a target.
        CheckedDataFileName(row->FileName, TimeHistoryExtension);
        const QString path = ui_.saveFileName(QStringLiteral("Export time history"),
                                              ExportFileName(*row), filter_, QStringLiteral("THS"));
        if (path.isEmpty()) return;
        try {
            // Byte for byte; the target is replaced only once the copy is complete.
            WriteFileSafely(path, data_.TimeHistoryFileBytes(row->FileName));
        } catch (const ConvertError& e) {
            ui_.message(MessageKind::Warning, QStringLiteral("Exporting data to ") + path +
                                                  QStringLiteral(" failed.\n") + e.text());
            return;
        }
        ui_.notice(QStringLiteral("Data exported to: %1"), path);
    });
}

void TimeHistoryCommands::Delete() {
    TfrmSelectTimeHist select(data_, parent_);
    select.setWindowTitle(QStringLiteral("Delete time history"));
    while (ui_.execDialog(select) == QDialog::Accepted) {
        Run([&] {
            const std::optional<TimeHistRow> row = data_.CurrentTimeHist();
            if (!row) return;
            if (!ui_.confirm(QStringLiteral("Delete time history no. %1 of recorder no. %2")
                                 .arg(row->MeasNo)
                                 .arg(row->SerialNo)))
                return;
            const QString note = data_.DeleteTimeHistory(row->SerialNo, row->MeasNo);
            if (!note.isEmpty()) ui_.message(MessageKind::Information, note);
        });
        select.refresh();
    }
}

} // namespace talvero
