/*
 * Carries out this recorder edition's own menu commands and the hooks the shared shell calls, each
 * installed as a lambda that captures this object. Measurements come from the recorder link or a
 * file into SettingTyp and MeasurementData, are stored as database rows plus a file through
 * StoreDataFile, and are then shown in a TfrmChild2DGraphs window; stored ones are reread from
 * their file by OpenStored. Time histories take the same route into a Zk3TimeHistWindow. The
 * ReadRecorder hook fills timeHistorySetup_, which the Store and Show hooks then use, so
 * ReadRecorder must run before them. Database commands run inside host_.RunCommand and recorder
 * commands inside RecorderCommandFrame::Run.
 */
#include "edition_zk3/Zk3MainCommands.h"

#include "data/Errors.h"
#include "data/MeasurementKey.h"
#include "data/TextLines.h"
#include "data/TimeHistory.h"
#include "database/DataModule.h"
#include "database/EditMeasDesc.h"
#include "database/EditRecDesc.h"
#include "database/SelectMatrix.h"
#include "database/SelectTimeHist.h"
#include "database/StoredNotice.h"
#include "edition/EditionHost.h"
#include "edition/TimeHistoryTexts.h"
#include "edition_zk3/Zk3Child2DGraphs.h"
#include "edition_zk3/Zk3Correction.h"
#include "edition_zk3/Zk3DataFileFacts.h"
#include "edition_zk3/Zk3EditEval.h"
#include "edition_zk3/Zk3EditMatrix.h"
#include "edition_zk3/Zk3EvalTables.h"
#include "edition_zk3/Zk3FileFormat.h"
#include "edition_zk3/Zk3LinkSettings.h"
#include "edition_zk3/Zk3MeasurementFile.h"
#include "edition_zk3/Zk3ReportOutput.h"
#include "edition_zk3/Zk3SetupParas.h"
#include "edition_zk3/Zk3TimeHistWindow.h"
#include "edition_zk3/Zk3TimeHistoryFile.h"
#include "evaluation/TimeHistoryCurve.h"
#include "link/RecorderLink.h"
#include "setup/DispInfo.h"
#include "setup/SetupSent.h"
#include "ui/Interaction.h"

#include <QApplication>
#include <QSettings>
#include <memory>
#include <optional>

namespace talvero::zk3 {

namespace {

// The three lines of the display-info dialog, each filled from the setup just read from the
// recorder.
QStringList DisplayInfoLines(const SettingTyp& setup) {
    return {QStringLiteral("Recorder serial no.: %1").arg(setup.SerialNo),
            QStringLiteral("Software version: %1").arg(setup.SWVersion),
            QStringLiteral("Sensor version: %1").arg(setup.SensorVersion)};
}

} // namespace

// The dialog parent becomes the QObject parent, so Qt deletes this object with that widget. The
// set-default command is taken from the INI settings file only when the host names one; otherwise
// it is not set here.
Zk3MainCommands::Zk3MainCommands(EditionHost& host)
    : QObject(host.DialogParent()), host_(host), link_(host.Link()) {
    if (!host.SettingsFile().isEmpty()) {
        QSettings settings(host.SettingsFile(), QSettings::IniFormat);
        link_.setSetDefaultCommand(ReadSetDefaultCommand(settings));
    }
}

Zk3MainCommands::~Zk3MainCommands() = default;

// Builds the table the shell uses: the recorder hooks, the time-history hooks, a replacement for
// each listed command id, and the OpenStored hook. Every lambda captures this, so the object must
// outlive the returned EditionCommands; MakeZk3Commands ties that to the parent window's lifetime.
EditionCommands Zk3MainCommands::Commands() {
    EditionCommands own;
    RecorderEditionHooks& hooks = own.Recorder;
    hooks.ReadAndStore = [this] { return ReadAndStore(); };
    // The serial number is handed back even when the read failed, and then it is whatever a
    // default SettingTyp holds, so callers should look at the result first.
    hooks.ReadSerialNo = [this](std::uint16_t& serialNo) {
        SettingTyp setup;
        const LinkResult result = link_.ReadRecorderSetup(setup);
        serialNo = setup.SerialNo;
        return result;
    };
    // Counts a row's measurements by parsing its whole stored file. A ConvertError while reading
    // gives nullopt instead of propagating; other exceptions still escape.
    hooks.StoredMeasCount = [this](const MatrixRow& row) -> std::optional<std::uint32_t> {
        try {
            SettingTyp setup;
            auto data = std::make_unique<MeasurementData>();
            TextLineReader lines(row.FileName,
                                 host_.DataModule()->MeasurementFileBytes(row.FileName));
            ReadMeasurementFile(lines, setup, *data);
            return data->MeasCount;
        } catch (const ConvertError&) {
            return std::nullopt;
        }
    };

    // "&Read" and "Read &all" of the time histories: the shell's commands on this
    // recorder's setup, files and window; peaks in millimetres.
    TimeHistoryEditionHooks& histories = own.TimeHistories;
    // The shared setup is reset before the read, so a failed read leaves no fields from an earlier
    // recorder. The software version decides whether this recorder keeps time histories.
    histories.ReadRecorder = [this](std::uint16_t& serialNo, bool& keeps) {
        timeHistorySetup_ = SettingTyp{};
        const LinkResult result = link_.ReadRecorderSetup(timeHistorySetup_);
        serialNo = timeHistorySetup_.SerialNo;
        keeps = KeepsTimeHistories(timeHistorySetup_.SWVersion);
        return result;
    };
    // Stores one time history under the setup from the last ReadRecorder, passing false and 0
    // where StoreAndShow passes true and the last measurement time. The file content is handed
    // over as a callback.
    histories.Store = [this](const TimeHistoryData& th) {
        return host_.DataModule()->StoreDataFile(
            Zk3RecorderFacts(timeHistorySetup_), false, th.DateTime, 0,
            [&] { return TimeHistoryFileContent(timeHistorySetup_, th); });
    };
    histories.Show = [this](const TimeHistoryData& th, const QString& caption) {
        NewTimeHistoryWindow(timeHistorySetup_, th, caption);
    };
    histories.ListLine = [](const TimeHistoryEntry& entry) {
        // The peak is listed multiplied by 2.4 with one decimal, to match the millimetre heading;
        // for example, a peak of 10 is listed as "24.0".
        return TimeHistoryListLine(entry, QString::number(entry.PeakValue * 2.4, 'f', 1));
    };
    histories.PeakHeading = QStringLiteral("Max. amplitude [mm]");

    // Each command id is paired with a member-function pointer, so that one loop installs them
    // all.
    const struct {
        CommandId id;
        void (Zk3MainCommands::*command)();
    } items[] = {{CommandId::Open, &Zk3MainCommands::Open},
                 {CommandId::Import, &Zk3MainCommands::Import},
                 {CommandId::Edit, &Zk3MainCommands::Edit},
                 {CommandId::DisplayInfo, &Zk3MainCommands::DisplayInfo},
                 {CommandId::RecorderParameters, &Zk3MainCommands::RecorderParameters},
                 {CommandId::NullBalance, &Zk3MainCommands::NullBalance},
                 {CommandId::EvaluationSetup, &Zk3MainCommands::EvaluationSetup},
                 {CommandId::Report, &Zk3MainCommands::Report},
                 {CommandId::OpenTimeHistory, &Zk3MainCommands::OpenTimeHistory},
                 {CommandId::ImportTimeHistory, &Zk3MainCommands::ImportTimeHistory}};
    // Each lambda copies its member pointer, so it never refers to this local array after Commands
    // returns.
    for (const auto& i : items)
        own.Replacements[i.id] = [this, c = i.command] { (this->*c)(); };
    own.OpenStored = [this](const MatrixRow& row) { OpenStored(row); };
    return own;
}

// The object is never deleted here; its QObject parent, set in the constructor, owns it.
EditionCommands MakeZk3Commands(EditionHost& host) {
    // A child of the main window, which it serves as long as the window lives.
    return (new Zk3MainCommands(host))->Commands();
}

// Null when no child is active or the active child is another kind of window, such as a
// time-history window; callers then do nothing.
TfrmChild2DGraphs* Zk3MainCommands::ActiveMatrixWindow() const {
    return qobject_cast<TfrmChild2DGraphs*>(host_.ActiveChild());
}

// ---- measurements

std::optional<MatrixRow> Zk3MainCommands::storedRow(const TfrmChild2DGraphs& window) {
    // The measurement is looked up by serial and measurement number. If its row was deleted while
    // the window stayed open, an error is shown and nullopt is returned, so callers simply stop.
    const MeasurementKey key = window.Key();
    std::optional<MatrixRow> row = host_.DataModule()->FindMatrix(key.SerialNo, key.MeasNo);
    if (!row)
        host_.UI().message(MessageKind::Error,
                           QStringLiteral("Measurement no. %1 of recorder no. %2 no longer "
                                          "exists in the database.")
                               .arg(key.MeasNo)
                               .arg(key.SerialNo));
    return row;
}

TfrmChild2DGraphs* Zk3MainCommands::NewMatrixWindow(MeasurementKey key, const SettingTyp& setup,
                                                    const MeasurementData& data) {
    TDataModule1& tables = *host_.DataModule();
    // Makes sure the measurement has an evaluations row before the window asks for its bundle
    // inputs.
    FindOrAppendEvalsRow(tables.database(), key.EvalNo());
    GraphSources sources;
    // The window calls this for any evaluation key. With no row, all four inputs stay zero.
    // TakeBundleData fills a scratch MeasurementData so that only the four bundle fields are
    // passed on. The data module is captured by reference, so it must outlive the window.
    sources.BundleInputsOf = [&tables](std::int64_t evalKey) {
        BundleInputs inputs;
        if (const std::optional<EvalsRow> row = ReadEvalsRow(tables.database(), evalKey)) {
            MeasurementData bundle;
            TakeBundleData(*row, bundle);
            inputs.TensionForce = bundle.TensionForce;
            inputs.ConductorWeight = bundle.ConductorWeight;
            inputs.SpacerDist = bundle.SpacerDist;
            inputs.SubspanLength = bundle.SubspanLength;
        }
        return inputs;
    };
    sources.Correct = [](const SettingTyp& s, MeasurementData& d) { CorrectSubspanMatrix(s, d); };
    auto* window = new TfrmChild2DGraphs(key, setup, data, std::move(sources),
                                         host_.NextWindowNumber(), &host_.UI());
    // The child is shown before the host is told that the measurement is open.
    host_.ShowChild(window);
    host_.MeasurementOpened(key);
    return window;
}

void Zk3MainCommands::describeNewRows(bool recorderAdded, std::uint16_t serialNo) {
    TDataModule1& tables = *host_.DataModule();
    // Only a newly added recorder gets a message and the recorder description dialog, opened with
    // its recorder list disabled. serialNo is used only in the message.
    if (recorderAdded) {
        host_.UI().message(
            MessageKind::Information,
            QStringLiteral("Recorder No. %1 was added to the database").arg(serialNo));
        TfrmEditRecDesc recorder(tables, &host_.UI(), host_.DialogParent());
        recorder.setRecorderListEnabled(false);
        host_.UI().execDialog(recorder);
    }
}

TfrmChild2DGraphs* Zk3MainCommands::StoreAndShow(const SettingTyp& setup,
                                                 const MeasurementData& data) {
    TDataModule1& tables = *host_.DataModule();
    // Rows and file together, before any dialog waits for the user.
    const AddedRow added =
        tables.StoreDataFile(Zk3RecorderFacts(setup), true, data.FirstMeas, data.LastMeas,
                             [&] { return MeasurementFileContent(setup, data); });
    describeNewRows(added.RecorderAdded, added.SerialNo);
    {
        // The measurement description dialog lives in its own block, so it is destroyed before the
        // window opens.
        TfrmEditMeasDesc measurement(tables, host_.DialogParent());
        host_.UI().execDialog(measurement);
    }
    TfrmChild2DGraphs* window =
        NewMatrixWindow(MeasurementKey{added.SerialNo, added.MeasNo}, setup, data);
    // The user is told about the stored rows only after the window exists.
    TellStored(host_.UI(), tables, added, StoredKind::Measurement);
    return window;
}

bool Zk3MainCommands::ReadAndStore() {
    SettingTyp setup;
    MeasurementData data;
    RecorderCommandFrame& commands = host_.RecorderCommands();
    const LinkResult result =
        commands.UnderProgress([&] { return link_.ReadMeasurementData(setup, data); });
    // On a failed read, nothing is stored and false goes back to the shell; true means the
    // measurement was stored and shown.
    if (commands.Failed(result)) return false;
    StoreAndShow(setup, data);
    return true;
}

void Zk3MainCommands::Open() {
    // A cancelled selection returns quietly. A chosen recorder without measurements throws
    // ConvertError out of the lambda to RunCommand. The selection dialog is destroyed at the end
    // of its block, before OpenStored runs.
    host_.RunCommand([this] {
        TDataModule1& tables = *host_.DataModule();
        std::optional<MatrixRow> row;
        {
            TfrmSelectMatrix select(tables, &host_.UI(), host_.DialogParent());
            select.setWindowTitle(QStringLiteral("Select measurement"));
            if (host_.UI().execDialog(select) != QDialog::Accepted) return;
            row = tables.CurrentMatrix();
            if (!row)
                throw ConvertError(QStringLiteral("The selected recorder has no measurements."));
        }
        OpenStored(*row);
    });
}

// Only reads and shows; nothing is stored. Unlike StoredMeasCount, errors from ReadMeasurementFile
// are not caught here but go to the caller.
void Zk3MainCommands::OpenStored(const MatrixRow& row) {
    SettingTyp setup;
    MeasurementData data;
    TextLineReader lines(row.FileName, host_.DataModule()->MeasurementFileBytes(row.FileName));
    ReadMeasurementFile(lines, setup, data);
    NewMatrixWindow(MeasurementKey{row.SerialNo, row.MeasNo}, setup, data);
}

void Zk3MainCommands::Import() {
    host_.RunCommand([this] {
        const QString path = host_.UI().openFileName(QStringLiteral("Import"), QString(),
                                                     host_.Edition().MeasurementFilter);
        // An empty path means the file dialog was cancelled.
        if (path.isEmpty()) return;
        SettingTyp setup;
        MeasurementData data;
        LoadMeasurementFile(path, setup, data);
        // The imported file is stored as new rows, just like data read from the recorder.
        StoreAndShow(setup, data);
    });
}

void Zk3MainCommands::Edit() {
    host_.RunCommand([this] {
        TfrmChild2DGraphs* window = ActiveMatrixWindow();
        if (!window) return;
        TDataModule1& tables = *host_.DataModule();
        const std::optional<MatrixRow> row = storedRow(*window);
        if (!row) return;
        // The edit works on a copy of the window's data, so a cancelled edit changes neither the
        // file nor the window.
        MeasurementData data = window->Data();
        if (!EditMeasuredMatrix(window->Setup(), data, host_.UI(), host_.DialogParent())) return;
        // The file first: the window shows only what is stored.
        tables.PutDataFile(row->FileName, MeasurementFileContent(window->Setup(), data));
        // Only the PV counts go back into the window.
        window->ReplaceCounts(data.PV);
    });
}

// ---- evaluation

void Zk3MainCommands::EvaluationSetup() {
    host_.RunCommand([this] {
        TfrmChild2DGraphs* window = ActiveMatrixWindow();
        // Needs both a matrix window and a stored row. The graph is redrawn afterwards, once the
        // setup dialog has returned.
        if (!window || !storedRow(*window)) return;
        ShowEvaluationSetup(host_.DataModule()->database(), window->EvalKey(), host_.UI(),
                            host_.DialogParent());
        window->RedrawGraph();
    });
}

void Zk3MainCommands::Report() {
    host_.RunCommand([this] {
        TfrmChild2DGraphs* window = ActiveMatrixWindow();
        if (!window) return;
        TDataModule1& tables = *host_.DataModule();
        const std::optional<MatrixRow> row = storedRow(*window);
        if (!row) return;
        window->RedrawGraph(); // the bundle data as they are now
        ReportInput input;
        input.Key = window->Key();
        input.Setup = window->Setup();
        input.Data = window->Data();
        // FindOrAppendEvalsRow returns the measurement's row and appends one first when it is
        // missing.
        input.Evals = FindOrAppendEvalsRow(tables.database(), window->EvalKey());
        input.DataFileName = row->FileName;
        ShowEvaluationReport(host_.DialogParent(), host_.UI(), input, AllPagesPdfOf(*window));
    });
}

// ---- the recorder

void Zk3MainCommands::DisplayInfo() {
    RecorderCommandFrame& commands = host_.RecorderCommands();
    commands.Run([&] {
        // Without a connection the command does nothing.
        if (!commands.Connected()) return;
        SettingTyp setup;
        const LinkResult result = link_.ReadRecorderSetup(setup);
        // Pending events are processed after the blocking read, before any failure is reported or
        // the dialog opens.
        QApplication::processEvents();
        if (commands.Failed(result)) return;
        TfrmDispInfo info(host_.DialogParent());
        info.SetLines(DisplayInfoLines(setup));
        host_.UI().execDialog(info);
    });
}

void Zk3MainCommands::RecorderParameters() {
    RecorderCommandFrame& commands = host_.RecorderCommands();
    // Steps in order: read the current setup, edit it in the dialog, confirm the clearing, handle
    // unread measurements, then send and clear. Any of them can stop the command before anything
    // is sent.
    commands.Run([&] {
        if (!commands.Connected()) return;
        SettingTyp setup;
        LinkResult result = link_.ReadRecorderSetup(setup);
        QApplication::processEvents();
        if (commands.Failed(result)) return;
        TfrmSetupParas parameters(setup, host_.UI(), host_.AdminMode(), host_.DialogParent());
        if (host_.UI().execDialog(parameters) != QDialog::Accepted) return;
        const bool asDefault = parameters.AsDefault();
        if (!host_.UI().confirm(QStringLiteral("All recorded data will be cleared,\nwhen sending "
                                               "the setup to the recorder!\nContinue?")))
            return;
        if (!commands.UnreadMeasurementsHandled(setup.SerialNo)) return;
        result = commands.UnderWaitWindow(QStringLiteral("Send parameters"), [&] {
            const LinkResult sent = link_.SendRecorderSetup(setup, asDefault);
            // Clearing runs only after a successful send, and the first result that is not Ok is
            // the one reported.
            return sent != link_result::Ok ? sent : host_.Link().ClearRecordedData();
        });
        if (commands.Failed(result)) return;
        host_.UI().message(MessageKind::Information, SetupSentText(setup.SerialNo, asDefault));
    });
}

void Zk3MainCommands::NullBalance() {
    RecorderCommandFrame& commands = host_.RecorderCommands();
    commands.Run([&] {
        // The user confirms before the connection is checked, so the question comes even when no
        // recorder is connected.
        if (!host_.UI().confirm(
                QStringLiteral("Are you sure that you want\nto do a null balance?")))
            return;
        if (!commands.Connected()) return;
        const LinkResult result = commands.UnderWaitWindow(QStringLiteral("Null balance"),
                                                           [&] { return link_.NullBalance(); });
        if (commands.Failed(result)) return;
        host_.UI().message(MessageKind::Information,
                           QStringLiteral("Null balance successfully done"));
    });
}

// ---- time histories

Zk3TimeHistWindow* Zk3MainCommands::NewTimeHistoryWindow(const SettingTyp& setup,
                                                         const TimeHistoryData& th,
                                                         const QString& caption) {
    auto* window =
        new Zk3TimeHistWindow(setup, th, host_.WindowType(), host_.NextWindowNumber(), &host_.UI());
    // The caption is set before the window is shown.
    window->setWindowTitle(caption);
    host_.ShowChild(window);
    return window;
}

void Zk3MainCommands::OpenTimeHistory() {
    host_.RunCommand([this] {
        TDataModule1& tables = *host_.DataModule();
        std::optional<TimeHistRow> row;
        {
            TfrmSelectTimeHist select(tables, host_.DialogParent());
            select.setWindowTitle(QStringLiteral("Select time history"));
            if (host_.UI().execDialog(select) != QDialog::Accepted) return;
            row = tables.CurrentTimeHist();
        }
        // With no current row after the dialog, nothing opens.
        if (!row) return;
        SettingTyp setup;
        auto th = std::make_unique<TimeHistoryData>();
        // Read before a window exists: a file that does not read leaves none behind.
        try {
            TextLineReader lines(row->FileName, tables.TimeHistoryFileBytes(row->FileName));
            ReadTimeHistoryFile(lines, setup, *th);
        } catch (const EInvalidFileFormat& e) {
            host_.UI().message(MessageKind::Warning, e.text());
            return;
        }
        NewTimeHistoryWindow(setup, *th, TimeHistoryCaption(row->SerialNo, row->MeasNo));
    });
}

void Zk3MainCommands::ImportTimeHistory() {
    host_.RunCommand([this] {
        const QString path = host_.UI().openFileName(QStringLiteral("Import time history"),
                                                     QString(), host_.Edition().TimeHistoryFilter);
        if (path.isEmpty()) return;
        SettingTyp setup;
        auto th = std::make_unique<TimeHistoryData>();
        try {
            LoadTimeHistoryFile(path, setup, *th);
        } catch (const EInvalidFileFormat& e) {
            host_.UI().message(MessageKind::Warning, e.text());
            return;
        }
        // The loaded setup goes through ApplySetupCode before it is used for the rows, the file
        // and the window.
        ApplySetupCode(setup);
        TDataModule1& tables = *host_.DataModule();
        const AddedRow added =
            tables.StoreDataFile(Zk3RecorderFacts(setup), false, th->DateTime, 0,
                                 [&] { return TimeHistoryFileContent(setup, *th); });
        // A new recorder gets its description dialog, but unlike StoreAndShow there is no
        // measurement description dialog.
        describeNewRows(added.RecorderAdded, added.SerialNo);
        NewTimeHistoryWindow(setup, *th, TimeHistoryCaption(added.SerialNo, added.MeasNo));
    });
}

} // namespace talvero::zk3
