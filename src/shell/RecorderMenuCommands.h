#pragma once

// The main window's commands that talk to the recorder or describe what came from it:
// reading a measurement (live or from a dump file), dumping the recorder's memory, and
// the service commands of the "&Setup" menu and "&Clear...". They get what they need
// when they are made, and hand a measurement they obtained to the "store and show"
// step of the caller.

#include "data/LinkResult.h"
#include "data/Records.h"
#include "edition/EditionHost.h"

#include <QMetaObject>
#include <functional>
#include <optional>

class QWidget;

namespace talvero {

class Interaction;
class RecorderLink;
class ShellLinkUser;
class TDataModule1;

struct RecorderCommandContext {
    RecorderLink* Link = nullptr;
    ShellLinkUser* LinkUser = nullptr;
    Interaction* UI = nullptr;
    TDataModule1* DataModule = nullptr;
    QWidget* Parent = nullptr; // of the dialogs the commands open
    // Rows, file, descriptions and window of a measurement that was read.
    std::function<void(const SettingTyp&, const MeasurementData&)> StoreAndShow;
    // False while a command runs or the link exchanges anything: no second recorder
    // command may start then.
    std::function<void(bool enabled)> SetCommandsEnabled;
};

class RecorderMenuCommands : public RecorderCommandFrame {
public:
    explicit RecorderMenuCommands(RecorderCommandContext context);
    ~RecorderMenuCommands() override;
    RecorderMenuCommands(const RecorderMenuCommands&) = delete;
    RecorderMenuCommands& operator=(const RecorderMenuCommands&) = delete;

    // "&Data"
    void Read();
    void ImportDump();
    void ReadAndDump();
    void ClearData();
    void SetEditionHooks(RecorderEditionHooks hooks) { hooks_ = std::move(hooks); }

    // The frame another program's recorder commands run in. Run refuses a command while
    // another runs; a conversion or table error ends it and is shown in the error box.
    void Run(const std::function<void()>& command) override;
    // WaitForConnection; false after the message of link_result::Timeout.
    bool Connected() override;
    // Shows the message of a failed result; true when it failed.
    bool Failed(LinkResult result) override;
    // A recorder command under the wait window of the given caption.
    LinkResult UnderWaitWindow(const QString& caption,
                               const std::function<LinkResult()>& work) override;
    // A transfer under the progress dialog, whose Cancel ends it.
    LinkResult UnderProgress(const std::function<LinkResult()>& work) override;
    bool UnreadMeasurementsHandled(std::uint16_t serialNo) override {
        return checkUnreadMeasurements(&serialNo);
    }

    // "&Setup"
    void DisplayInfo();
    void SingleMeasurement();
    void RecorderParameters();
    void RecorderDateTime();
    void ResetRecorder();
    void RecorderDescription();
    void MeasurementDescription();

private:
    void linkBusyChanged(bool busy);
    void updateEnabled();
    // "&Read" after the connection check, shared with "Single &measurement..." and the
    // offer to read before clearing; true when the measurement was stored.
    bool readAndStore();
    // Before a command clears the recorder: when it holds measurements that are in no
    // MATRICES row yet, says how many (and how many in all, when an earlier read of the
    // same recording is stored) and offers to read them first; when that cannot be known
    // it says so and asks whether to go on. True when the command may go on; the serial
    // number is read from the recorder when not given.
    bool checkUnreadMeasurements(const std::uint16_t* knownSerialNo = nullptr);
    // The measurement count in a stored measurement's file; nothing when it does not read.
    std::optional<std::uint32_t> storedMeasCount(const MatrixRow& row) const;
    void prepare(SettingTyp& setup, MeasurementData& data) const;

    RecorderCommandContext c_;
    RecorderEditionHooks hooks_;
    bool running_ = false;
    bool linkBusy_ = false;
    QMetaObject::Connection busyConnection_;
};

} // namespace talvero
