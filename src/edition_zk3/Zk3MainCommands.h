#pragma once

// The commands of TALVERO-ZK3 whose records differ from the first program's: reading,
// opening, importing and editing measurements, the evaluation setup and report, the
// recorder's display info, parameters and null balance, and opening and importing time
// histories. The main window made with the second program's description asks for them
// while it is built and runs them for those menu items; every other item stays the
// shell's.

#include "data/MeasurementKey.h"
#include "database/TableRows.h"
#include "edition/EditionCommands.h"
#include "edition_zk3/Zk3Link.h"
#include "edition_zk3/Zk3Records.h"

#include <QObject>
#include <memory>
#include <optional>

namespace talvero {
class EditionHost;
struct TimeHistoryData;
} // namespace talvero

namespace talvero::zk3 {

class TfrmChild2DGraphs;
class Zk3TimeHistWindow;

class Zk3MainCommands : public QObject {
    Q_OBJECT
public:
    explicit Zk3MainCommands(EditionHost& host);
    ~Zk3MainCommands() override;

    // What the main window runs of these commands, by id, and the hooks of the commands
    // it shares.
    EditionCommands Commands();

    Zk3Link& Link() { return link_; }
    TfrmChild2DGraphs* ActiveMatrixWindow() const;

    // "&Data"
    bool ReadAndStore();
    void Open();
    // A window on the stored measurement of the row.
    void OpenStored(const MatrixRow& row);
    void Import();
    void Edit();
    // "&Setup"
    void DisplayInfo();
    void RecorderParameters();
    void NullBalance();
    // "&Evaluation"
    void EvaluationSetup();
    void Report();
    // "&Time histories"
    void OpenTimeHistory();
    void ImportTimeHistory();

    // Rows, file, descriptions and window of a measurement brought in.
    TfrmChild2DGraphs* StoreAndShow(const SettingTyp& setup, const MeasurementData& data);
    TfrmChild2DGraphs* NewMatrixWindow(MeasurementKey key, const SettingTyp& setup,
                                       const MeasurementData& data);
    Zk3TimeHistWindow* NewTimeHistoryWindow(const SettingTyp& setup, const TimeHistoryData& th,
                                            const QString& caption);

private:
    void describeNewRows(bool recorderAdded, std::uint16_t serialNo);
    // The window's MATRICES row; none, after saying so, when it was deleted meanwhile.
    std::optional<MatrixRow> storedRow(const TfrmChild2DGraphs& window);

    EditionHost& host_;
    Zk3Link link_;
    // The setup of the recorder whose time histories are being read.
    SettingTyp timeHistorySetup_;
};

// The second program's commands for the main window being built: made as a child of the
// window (see EditionDescription::Commands).
EditionCommands MakeZk3Commands(EditionHost& host);

} // namespace talvero::zk3
