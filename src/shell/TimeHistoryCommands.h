#pragma once

// The commands of the "&Time histories" menu: read one or all time histories from the
// recorder, open, import, export and delete stored ones. They get what they work on
// from the main window: the recorder link, the tables, the person in front of the
// program, the progress meter and a way to open a time-history window.

#include "data/LinkResult.h"
#include "data/Records.h"
#include "data/TimeHistory.h"
#include "database/TableRows.h"
#include "edition/EditionHost.h"
#include "edition/TimeHistoryTexts.h"

#include <QMetaObject>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace talvero {

class CommandProgress;
class Interaction;
class RecorderLink;
class TDataModule1;
class TfrmChildTimeHist;

// A peak value of the recorder's list in micrometres, rounded: 97 is 1001, 255 is 2632.
int PeakMicrometres(std::uint8_t peakValue);
// One line of the selection list: date, time (none at midnight), "  |  ", the peak in µm.
QString TimeHistoryListLine(const TimeHistoryEntry& entry);
// What the meter of "Read all" says under it: how many are read and, from the time the
// ones read took, about how long the rest will take; before the first one is read the
// estimate is the wire time of a time history at 9600 baud.
QString ReadAllProgressText(int done, int count, qint64 elapsedMs);
// The confirmation after "Read all": how many were stored, of which recorder, and where
// (the data folder, or the database server) they went.
QString ReadAllDoneText(int stored, int count, std::uint16_t serialNo, const QString& location);
// Seconds one time history takes on a 9600-baud line: 16 requests of about six bytes,
// 16 blocks of 138 bytes, ten bits a byte.
inline constexpr double TimeHistoryWireSeconds = 16 * (138 + 6) * 10 / 9600.0;

class TimeHistoryCommands {
public:
    // Opens and shows a window on the records with the caption; the window takes copies.
    using WindowOpener = std::function<TfrmChildTimeHist*(
        const SettingTyp& setup, const TimeHistoryData& th, const QString& caption)>;

    // The list read last is forgotten whenever the link clears or resets the recorder.
    TimeHistoryCommands(RecorderLink& link, TDataModule1& data, Interaction& ui,
                        CommandProgress& progress, WindowOpener openWindow,
                        QWidget* dialogParent = nullptr);
    ~TimeHistoryCommands();
    TimeHistoryCommands(const TimeHistoryCommands&) = delete;
    TimeHistoryCommands& operator=(const TimeHistoryCommands&) = delete;

    // The file dialog filter of time histories (the program's own).
    void SetFileFilter(const QString& filter) { filter_ = filter; }
    void SetEditionHooks(TimeHistoryEditionHooks hooks) { hooks_ = std::move(hooks); }

    void Read();
    void ReadAll();
    void Open();
    void Import();
    void Export();
    void Delete();

    // The recorder's list into th; the list of the same recorder whose store numbers
    // have not changed since it was read is not asked for again.
    LinkResult GetTimeHistoryList(const SettingTyp& setup, TimeHistoryData& th);
    void ForgetCachedList() { cachedSerial_.reset(); }

private:
    // WaitForConnection, setup, version check and list: the common start of both reads.
    // False after the message of what failed.
    bool ReadListFromRecorder(SettingTyp& setup, TimeHistoryData& th);
    // Rows and file together, then the new recorder is announced and described.
    void AnnounceRecorder(std::uint16_t serialNo);
    // Runs a command; a file or table error ends it in the error box.
    void Run(const std::function<void()>& command);
    QString filter_ = QStringLiteral("QM560 time history (*.THS *.ths)");
    TimeHistoryEditionHooks hooks_;
    // Rows and file of a time history read from the recorder.
    AddedRow Store(const SettingTyp& setup, const TimeHistoryData& th);

    RecorderLink& link_;
    TDataModule1& data_;
    Interaction& ui_;
    CommandProgress& progress_;
    WindowOpener openWindow_;
    QWidget* parent_;

    TimeHistoryData cachedList_{};
    std::optional<std::uint16_t> cachedSerial_;
    QMetaObject::Connection clearedConnection_;
};

} // namespace talvero
