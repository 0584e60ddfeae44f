#pragma once

// The data module: the six tables of the data folder on one SQLite connection, and the
// table operations of the commands (store a measurement or time history under the next
// number of its recorder, delete, find rows). Every operation runs in one transaction:
// its changes are stored together or not at all.

#include "data/Records.h"
#include "data/TimeHistory.h"
#include "database/DataNames.h"
#include "database/TableRows.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace talvero {

enum class OpenResult {
    Ok,
    CannotCreateIndex,   // an "SER_MEAS_DESC" index was missing and could not be added
    CannotOpenDatabases, // a table file is no database, is locked, lacks fields, ...
};

struct OpenStatus {
    OpenResult Result = OpenResult::Ok;
    QString Detail; // the engine's own words and the file concerned, for the log

    bool ok() const { return Result == OpenResult::Ok; }
    // The text of the error box: "Cannot create new index." / "Cannot open Databases."
    QString message() const;
};

class TDataModule1 {
public:
    TDataModule1();
    ~TDataModule1();
    TDataModule1(const TDataModule1&) = delete;
    TDataModule1& operator=(const TDataModule1&) = delete;

    // Opens the tables in dataDir (which must exist). Table files that are missing are
    // created empty; an existing file is first checked read-only, so a file that is no
    // database or is locked is left exactly as it was. Missing "SER_MEAS_DESC" indexes
    // are added. On failure nothing stays open.
    OpenStatus open(const QString& dataDir);
    void close();
    bool isOpen() const;
    QSqlDatabase database() const;
    const QString& dataDir() const { return dataDir_; }
    // How long an operation waits for a table another program is writing (default 2 s).
    void setBusyTimeout(int milliseconds) { busyTimeoutMs_ = milliseconds; }

    // Stores the rows of a new measurement: the recorder row when it is new, the next
    // number of the recorder with its file name. The new row becomes current. The caller
    // writes the file under DataFilePath(dataDir(), result.FileName).
    // Throws DatabaseError; then no row was added.
    AddedRow AddMeasurementToDatabase(const SettingTyp& setup, const MeasurementData& data);
    // The same for a time history; its row takes the time history's DateTime.
    AddedRow AddTimeHistoryToDatabase(const SettingTyp& setup, const TimeHistoryData& th);
    AddedRow AddTimeHistoryToDatabase(const SettingTyp& setup, DateTime date);

    std::optional<DeviceRow> FindDevice(std::uint16_t serialNo) const;
    std::optional<MatrixRow> FindMatrix(std::uint16_t serialNo, std::uint16_t measNo) const;
    std::optional<TimeHistRow> FindTimeHist(std::uint16_t serialNo, std::uint16_t measNo) const;
    QList<DeviceRow> Devices() const;                           // by serial number
    QList<MatrixRow> Matrices(std::uint16_t serialNo) const;    // newest first
    QList<TimeHistRow> TimeHists(std::uint16_t serialNo) const; // newest first

    // Deletes the measurement file (a missing one is passed over), the evaluation row
    // with its layers and the MATRICES row.
    void DeleteMeasurement(std::uint16_t serialNo, std::uint16_t measNo);
    // Deletes the time-history file (a missing one is passed over) and its row.
    void DeleteTimeHistory(std::uint16_t serialNo, std::uint16_t measNo);
    // Deletes only the DEVICES row; its time histories stay. Refused while the recorder
    // still has measurements, which would otherwise lose their recorder row.
    void DeleteRecorder(std::uint16_t serialNo);

    // Full path of a row's data file; throws DatabaseError for a name that is no plain
    // file name inside the data folder.
    QString FilePath(const QString& fileName) const { return DataFilePath(dataDir_, fileName); }

    // The current rows, as the commands find them after an add or a selection dialog.
    // A row that no longer exists reads as none.
    void SetCurrentDevice(std::uint16_t serialNo);
    void SetCurrentMatrix(std::uint16_t serialNo, std::uint16_t measNo);
    void SetCurrentTimeHist(std::uint16_t serialNo, std::uint16_t measNo);
    void ClearCurrentMatrix() { currentMatrix_.reset(); }
    void ClearCurrentTimeHist() { currentTimeHist_.reset(); }
    std::optional<DeviceRow> CurrentDevice() const;
    std::optional<MatrixRow> CurrentMatrix() const;
    std::optional<TimeHistRow> CurrentTimeHist() const;

private:
    OpenStatus openChecked(const QString& dataDir);
    AddedRow addRow(const SettingTyp& setup, bool measurement, DateTime begin, DateTime end);
    std::uint16_t nextFreeNumber(std::uint16_t serialNo, std::uint16_t lastMeas) const;

    QString connectionName_;
    QString dataDir_;
    int busyTimeoutMs_ = 2000;
    std::optional<std::uint16_t> currentSerial_;
    std::optional<std::uint16_t> currentMatrix_;
    std::optional<std::uint16_t> currentTimeHist_;
};

} // namespace talvero
