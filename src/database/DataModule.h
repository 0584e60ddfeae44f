#pragma once

// The data module: the six tables of the data folder on one SQLite connection, and the
// table operations of the commands (store a measurement or time history under the next
// number of its recorder, delete, find rows). Every operation runs in one transaction:
// its changes are stored together or not at all.

#include "data/Records.h"
#include "data/TimeHistory.h"
#include "database/DataNames.h"
#include "database/TableRows.h"
#include "database/TableSchema.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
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

// The points of a store or a delete between which a crash may come; a test stops a
// process at each in turn and checks that the tables and the files still agree.
enum class StorageStep {
    RowsChanged, // inside the transaction, nothing committed yet
    FileWritten, // the new data file is complete under its own name, rows not committed
    Committed,   // the table change is committed
    FileRemoved, // a deleted measurement's file is gone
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
    // The table set is the program's own (default: the first program's six tables).
    OpenStatus open(const QString& dataDir, const QList<TableDef>& tables = AllTables());
    const QList<TableDef>& tables() const { return tables_; }
    bool hasTable(const QString& table) const;
    void close();
    bool isOpen() const;
    QSqlDatabase database() const;
    const QString& dataDir() const { return dataDir_; }
    // How long an operation waits for a table another program is writing (default 2 s).
    void setBusyTimeout(int milliseconds) { busyTimeoutMs_ = milliseconds; }

    // Stores a new measurement: its data file and its rows (the recorder row when it is
    // new, the next number of the recorder with its file name) together. The file is
    // complete before the rows are committed, so a row never points at a missing file;
    // after a crash in between only a file without rows is left, whose number is not
    // given out again. The new row becomes current. Throws ConvertError (a DatabaseError
    // for the tables); then neither rows nor file were added.
    AddedRow StoreMeasurement(const SettingTyp& setup, const MeasurementData& data);
    // The same for a time history and its .THS file.
    AddedRow StoreTimeHistory(const SettingTyp& setup, const TimeHistoryData& th);

    // The same for a program whose records are its own: the rows of a recorder with these
    // facts, and the data file's content, stored together.
    AddedRow StoreDataFile(const RecorderFacts& recorder, bool measurement, DateTime begin,
                           DateTime end, const std::function<QByteArray()>& fileContent);
    // A row's data file as stored, by its FILENAME (the name rules of MeasurementPath and
    // TimeHistoryPath hold); and writing a stored measurement's file anew, whole or not at all.
    QByteArray MeasurementFileBytes(const QString& fileName) const;
    QByteArray TimeHistoryFileBytes(const QString& fileName) const;
    void PutDataFile(const QString& fileName, const QByteArray& content);

    // Only the rows of a new measurement, for tables whose files are looked after
    // elsewhere (tests, table tools); the commands use StoreMeasurement.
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

    // Deletes the evaluation row with its layers and the MATRICES row, and after their
    // commit the measurement file (a missing one is passed over). A failure before the
    // commit changes nothing; after it only a file without rows can be left. A FILENAME
    // that is no plain .VDT name in the data folder, or a file another row still names,
    // is left alone and only the rows go. Returns a note for the user when a file was
    // left behind, else an empty text. Throws DatabaseError when nothing was deleted.
    QString DeleteMeasurement(std::uint16_t serialNo, std::uint16_t measNo);
    // The same for a time history with its .THS file.
    QString DeleteTimeHistory(std::uint16_t serialNo, std::uint16_t measNo);
    // Deletes only the DEVICES row; its time histories stay. Refused while the recorder
    // still has measurements, which would otherwise lose their recorder row.
    void DeleteRecorder(std::uint16_t serialNo);

    // Full path of a row's data file; throws DatabaseError for a name that is no plain
    // file name inside the data folder.
    QString FilePath(const QString& fileName) const { return DataFilePath(dataDir_, fileName); }
    // The same, and the name must also carry its kind's extension: a row can never lead
    // a reader or a writer to a table file or to a file of the other kind.
    QString MeasurementPath(const QString& fileName) const {
        return DataFilePath(dataDir_, fileName, MeasurementExtension);
    }
    QString TimeHistoryPath(const QString& fileName) const {
        return DataFilePath(dataDir_, fileName, TimeHistoryExtension);
    }

    // Test seam: called at each StorageStep of a store or a delete.
    void setStepHook(std::function<void(StorageStep)> hook) { stepHook_ = std::move(hook); }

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
    AddedRow addRow(const RecorderFacts& recorder, bool measurement, DateTime begin, DateTime end,
                    const std::function<void(const QString&)>& writeFile = {});
    QString deleteRows(const QString& fileName, const QString& extension,
                       const std::function<void()>& deleteRows);
    QString fileToDelete(const QString& fileName, const QString& extension, QString& path) const;
    void step(StorageStep s) const {
        if (stepHook_) stepHook_(s);
    }
    std::uint16_t nextFreeNumber(std::uint16_t serialNo, std::uint16_t lastMeas) const;

    QString connectionName_;
    QList<TableDef> tables_;
    QString dataDir_;
    int busyTimeoutMs_ = 2000;
    std::optional<std::uint16_t> currentSerial_;
    std::optional<std::uint16_t> currentMatrix_;
    std::optional<std::uint16_t> currentTimeHist_;
    std::function<void(StorageStep)> stepHook_;
};

} // namespace talvero
