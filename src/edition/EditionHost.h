#pragma once

// What the main window offers the commands of a program whose records are its own (the
// second program): its user interaction, tables, recorder link and child windows, the
// frame its recorder commands run in, the menu items those commands may take over, and
// hooks into the shared recorder and time-history commands. The shell implements it;
// an edition's commands see only this, never the shell itself.

#include "data/LinkResult.h"
#include "data/TimeHistory.h"
#include "database/TableRows.h"
#include "edition/EditionDescription.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace talvero {

class Interaction;
class RecorderLink;
class TDataModule1;

// What a program whose recorder sends other records does instead of the first program's
// setup read and measurement transfer. Empty members keep the first program's way.
struct RecorderEditionHooks {
    // Reads the recorder's measurement after the connection check and stores and shows
    // it; true when it was stored. Used by "&Read", "Single &measurement..." and the
    // offer to read before clearing.
    std::function<bool()> ReadAndStore;
    // The recorder's serial number, for the unread-measurements check.
    std::function<LinkResult(std::uint16_t& serialNo)> ReadSerialNo;
    // The measurement count in a stored measurement's file, for the same check; nothing
    // when the file does not read.
    std::function<std::optional<std::uint32_t>(const MatrixRow& row)> StoredMeasCount;
};

// The same for time histories read from the recorder: setup read, store and window.
struct TimeHistoryEditionHooks {
    // The recorder's serial number and whether it keeps time histories.
    std::function<LinkResult(std::uint16_t& serialNo, bool& keepsTimeHistories)> ReadRecorder;
    // Rows and file of a time history read, with the setup ReadRecorder read.
    std::function<AddedRow(const TimeHistoryData& th)> Store;
    // A window on it.
    std::function<void(const TimeHistoryData& th, const QString& caption)> Show;
    // A line of the recorder's list, and the heading above the peak values.
    std::function<QString(const TimeHistoryEntry& entry)> ListLine;
    QString PeakHeading;
};

// The frame every recorder command runs in.
class RecorderCommandFrame {
public:
    virtual ~RecorderCommandFrame() = default;
    // Refused while another runs; a conversion or table error ends it in the error box.
    virtual void Run(const std::function<void()>& command) = 0;
    // WaitForConnection; false after the message of code 2.
    virtual bool Connected() = 0;
    // Shows the message of a failed result; true when it failed.
    virtual bool Failed(LinkResult result) = 0;
    virtual LinkResult UnderWaitWindow(const QString& caption,
                                       const std::function<LinkResult()>& work) = 0;
    virtual LinkResult UnderProgress(const std::function<LinkResult()>& work) = 0;
    // When the recorder holds measurements not yet stored, says how many and offers to
    // read them first; true when the command may go on clearing it.
    virtual bool UnreadMeasurementsHandled(std::uint16_t serialNo) = 0;
};

// The menu items (with their toolbar buttons) another program's commands may take over.
enum class EditionCommand {
    Open,
    Import,
    Edit,
    DisplayInfo,
    RecorderParameters,
    NullBalance,
    EvaluationSetup,
    Report,
    OpenTimeHistory,
    ImportTimeHistory,
};

class EditionHost {
public:
    virtual ~EditionHost() = default;

    virtual const EditionDescription& Edition() const = 0;
    virtual Interaction& UI() = 0;
    virtual TDataModule1* DataModule() const = 0;
    virtual RecorderLink& Link() = 0;
    virtual bool AdminMode() const = 0;
    virtual int WindowType() const = 0;
    // The program's settings file; empty when the base folder could not be made.
    virtual QString SettingsFile() const = 0;
    // The parent of the dialogs the commands open (the main window).
    virtual QWidget* DialogParent() = 0;

    // Child windows: the active one, the number the next one gets, showing one.
    virtual QWidget* ActiveChild() const = 0;
    virtual int NextWindowNumber() = 0;
    virtual void ShowChild(QWidget* window) = 0;
    // Runs a command; a conversion or table error ends it and is shown in the error box.
    virtual void RunCommand(const std::function<void()>& command) = 0;

    virtual RecorderCommandFrame& RecorderCommands() = 0;
    // The item (and its toolbar button) runs the command from now on.
    virtual void TakeOver(EditionCommand item, std::function<void()> command) = 0;
    virtual void SetRecorderHooks(RecorderEditionHooks hooks) = 0;
    virtual void SetTimeHistoryHooks(TimeHistoryEditionHooks hooks) = 0;
};

} // namespace talvero
