// "&Read" and "Read &all" of the "&Time histories" menu: the recorder's list, one time
// history chosen from it or every one, each stored as a row and a file.

#include "data/DateTimeText.h"
#include "data/Errors.h"
#include "database/DataModule.h"
#include "database/SelTimeHist.h"
#include "database/StoredNotice.h"
#include "link/RecorderLink.h"
#include "shell/CommandProgress.h"
#include "shell/DispError.h"
#include "shell/ProgressDlg.h"
#include "shell/TimeHistoryCommands.h"
#include "ui/Interaction.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <cmath>
#include <memory>

namespace talvero {

int PeakMicrometres(std::uint8_t peakValue) {
    // std::lround rounds halves away from zero.
    return static_cast<int>(std::lround(peakValue * TimeHistoryMicrons));
}

QString TimeHistoryListLine(const TimeHistoryEntry& entry) {
    // The plain peak number in micrometres is used here; the edition's ListLine hook replaces this
    // whole line in Read.
    return TimeHistoryListLine(entry, QString::number(PeakMicrometres(entry.PeakValue)));
}

QString ReadAllProgressText(int done, int count, qint64 elapsedMs) {
    QString text = QStringLiteral("%1 of %2 time histories read").arg(done).arg(count);
    if (done >= count) return text;
    // At done = 2, count = 10 and 6000 ms, each takes 3 s, so 24 s is passed on; at done = 0 each
    // is assumed to take 16 * 144 * 10 / 9600 = 2.4 s.
    const double each = done > 0 ? elapsedMs / 1000.0 / done : TimeHistoryWireSeconds;
    return text + QStringLiteral(", ") + AboutDurationText(each * (count - done)) +
           QStringLiteral(" left");
}

QString ReadAllDoneText(int stored, int count, std::uint16_t serialNo, const QString& location) {
    return QStringLiteral("%1 of %2 time histories were read from recorder No. %3 and stored "
                          "with their files in:\n%4")
        .arg(stored)
        .arg(count)
        .arg(serialNo)
        .arg(location);
}

AddedRow TimeHistoryCommands::Store(const SettingTyp& setup, const TimeHistoryData& th) {
    // A Store hook replaces the table store completely and gets only the time history, not the
    // setup.
    return hooks_.Store ? hooks_.Store(th) : data_.StoreTimeHistory(setup, th);
}

LinkResult TimeHistoryCommands::GetTimeHistoryList(const SettingTyp& setup, TimeHistoryData& th) {
    std::uint8_t first = 0, second = 0;
    // The markers are read from the recorder on every call; a result that tests true here ends the
    // call unchanged, before the cache is looked at.
    if (const LinkResult r = link_.ReadTimeHistoryMarkers(first, second)) return r;
    // A forgotten cache holds no serial number, so it never matches.
    if (cachedSerial_ == setup.SerialNo && cachedList_.StoreFirst == first &&
        cachedList_.StoreSecond == second) {
        th = cachedList_;
        return link_result::Ok;
    }
    LinkResult result = link_result::Ok;
    {
        MeterScope meter(progress_);
        result = link_.ReadTimeHistoryList(th);
        QApplication::processEvents();
    }
    if (result != link_result::Ok) return result;
    // The list's own "xB" reply keeps the store numbers of the state the list shows.
    cachedList_ = th;
    cachedSerial_ = setup.SerialNo;
    return link_result::Ok;
}

bool TimeHistoryCommands::ReadListFromRecorder(SettingTyp& setup, TimeHistoryData& th) {
    if (!link_.WaitForConnection()) {
        DispError(ui_, link_result::Timeout);
        return false;
    }
    ClearRecorderSetup(setup);
    ClearTimeHistoryData(th);
    LinkResult result = link_result::Ok;
    if (hooks_.ReadRecorder) {
        bool keeps = false;
        result = hooks_.ReadRecorder(setup.SerialNo, keeps);
        // With the hook, the recorder's own answer about keeping time histories replaces the
        // software-version check.
        if (result == link_result::Ok && !keeps) result = link_result::NotSupported;
    } else {
        result = link_.ReadRecorderSetup(setup);
        if (result == link_result::Ok && !KeepsTimeHistories(setup.SWVersion))
            result = link_result::NotSupported;
    }
    if (result == link_result::Ok) result = GetTimeHistoryList(setup, th);
    // An empty list counts as a failure, so neither read ever opens an empty selection.
    if (result == link_result::Ok && th.EntryCount == 0) result = link_result::NoTimeHistoryData;
    if (result == link_result::Ok) return true;
    // Each failing step after the connection ends here in one error message.
    DispError(ui_, result);
    return false;
}

void TimeHistoryCommands::Read() {
    Run([this] {
        SettingTyp setup;
        auto th = std::make_unique<TimeHistoryData>();
        if (!ReadListFromRecorder(setup, *th)) return;

        TimeHistoryEntry entry;
        {
            // The dialog lives in its own block so it is closed and destroyed before the transfer
            // starts.
            TfrmSelTimeHist select(parent_);
            QStringList lines;
            for (int i = 0; i < th->EntryCount; ++i) {
                const TimeHistoryEntry& e = th->Entries[std::size_t(i)];
                lines << (hooks_.ListLine ? hooks_.ListLine(e) : TimeHistoryListLine(e));
            }
            select.setLines(lines);
            if (!hooks_.PeakHeading.isEmpty()) select.setPeakHeading(hooks_.PeakHeading);
            if (ui_.execDialog(select) != QDialog::Accepted) return;
            const int index = select.selectedIndex();
            // A selection outside the list ends the command without a message.
            if (index < 0 || index >= th->EntryCount) return;
            entry = th->Entries[std::size_t(index)];
        }
        LinkResult result = link_result::Ok;
        {
            MeterScope meter(progress_);
            result = link_.ReadTimeHistory(*th, entry.Slot);
            QApplication::processEvents();
            // Cancel pressed for the one time history asked for: nothing is stored.
            if (result == link_result::Ok && progress_.cancelRequested())
                result = link_result::Aborted;
        }
        if (result != link_result::Ok) {
            DispError(ui_, result);
            return;
        }
        // Peak and date are taken from the list entry, not from what the transfer returned.
        th->PeakValue = entry.PeakValue;
        th->DateTime = entry.DateTime;

        // Rows and file are stored together before any dialog waits for the user.
        const AddedRow added = Store(setup, *th);
        // The store comes first, so the description dialog for a new recorder opens only after
        // rows and file are written.
        if (added.RecorderAdded) AnnounceRecorder(added.SerialNo);
        const QString caption = TimeHistoryCaption(added.SerialNo, added.MeasNo);
        if (hooks_.Show)
            hooks_.Show(*th, caption);
        else
            openWindow_(setup, *th, caption);
        TellStored(ui_, data_, added, StoredKind::TimeHistory);
    });
}

void TimeHistoryCommands::ReadAll() {
    Run([this] {
        if (!ui_.confirm(QStringLiteral("All time-history data will be read\nfrom the "
                                        "recorder!\nContinue?")))
            return;
        SettingTyp setup;
        auto list = std::make_unique<TimeHistoryData>();
        if (!ReadListFromRecorder(setup, *list)) return;
        // A separate buffer keeps the list intact while each time history is read.
        auto th = std::make_unique<TimeHistoryData>();

        const int count = list->EntryCount;
        std::optional<std::uint16_t> newRecorder;
        LinkResult result = link_result::Ok;
        std::optional<ConvertError> failure;
        int stored = 0;
        {
            MeterScope meter(progress_);
            progress_.setDetail(ReadAllProgressText(0, count, 0));
            QElapsedTimer clock;
            clock.start();
            for (int p = 0; p < count; ++p) {
                // Each pass copies the list into th before reading, so it never starts from what
                // the previous transfer left behind.
                const TimeHistoryEntry& entry = list->Entries[std::size_t(p)];
                *th = *list;
                // The command drives the meter over all of them.
                result = link_.ReadTimeHistory(*th, entry.Slot, false);
                QApplication::processEvents();
                // A link failure stops the loop; it is reported only after the meter has closed.
                if (result != link_result::Ok) break;
                th->PeakValue = entry.PeakValue;
                th->DateTime = entry.DateTime;
                // A store error is caught inside the loop so that the time histories stored before
                // it stay counted and no more are read.
                try {
                    const AddedRow added = Store(setup, *th);
                    // Only the last new recorder is kept; it is announced once, after the meter
                    // has closed.
                    if (added.RecorderAdded) newRecorder = added.SerialNo;
                    ++stored;
                } catch (const ConvertError& error) {
                    failure = error;
                    break;
                }
                // With count = 3, the first pass shows lround(33.3) = 33 and the last shows 100.
                progress_.setProgress(static_cast<int>(std::lround((p + 1) * 100.0 / count)));
                progress_.setDetail(ReadAllProgressText(p + 1, count, clock.elapsed()));
                // A time history read whole is kept; Cancel ends the run before the next.
                if (p + 1 < count && progress_.cancelRequested()) {
                    result = link_result::Aborted;
                    break;
                }
            }
        }
        if (result != link_result::Ok) DispError(ui_, result);
        if (failure) ui_.message(MessageKind::Error, failure->text());
        // The time histories stored before a failure stay; their new recorder still
        // gets its description.
        if (newRecorder) AnnounceRecorder(*newRecorder);
        // The summary appears when anything was stored or the run ended cleanly. If Cancel is
        // pressed after 3 of 10, the abort message comes first and then "3 of 10"; a failure on
        // the very first one shows only its error.
        if (stored > 0 || (result == link_result::Ok && !failure))
            ui_.message(MessageKind::Information,
                        ReadAllDoneText(stored, count, setup.SerialNo, data_.location()));
    });
}

} // namespace talvero
