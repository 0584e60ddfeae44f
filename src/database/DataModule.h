#pragma once

// The data module: a program's tables with their data files, and the operations of the
// commands on them (store a measurement or time history under the next number of its
// recorder, delete, find rows, read a row's data file). The store is either embedded
// (one SQLite file per table in the data folder, data files beside them) or a schema on a
// PostgreSQL server (data files in a table of their own); nothing outside this module
// needs to know which. Every operation runs in one transaction: its changes are stored
// together or not at all.

#include "data/Records.h"
#include "data/TimeHistory.h"
#include "database/DataFileStore.h"
#include "database/DataNames.h"
#include "database/ServerAddress.h"
#include "database/TableRows.h"
#include "database/TableSchema.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace talvero {

enum class OpenResult {
    Ok,
    CannotCreateIndex,   // an "SER_MEAS_DESC" index was missing and could not be added
    CannotOpenDatabases, // a table file is no database, is locked, lacks fields, ...
    ServerUnreachable,   // the server store cannot be reached or refuses the login
};

struct OpenStatus {
    OpenResult Result = OpenResult::Ok;
    QString Detail; // the engine's own words and the file concerned, for the log
    QString Text;   // the whole text of the error box where the result alone does not say it

    bool ok() const { return Result == OpenResult::Ok; }
    // The server turned the login away for want of a (right) password.
    bool passwordWanted() const {
        return Result == OpenResult::ServerUnreachable &&
               (Detail.contains(QLatin1String("no password supplied")) ||
                Detail.contains(QLatin1String("password authentication failed")));
    }
    // The text of the error box: "Cannot create new index." / "Cannot open Databases." /
    // for an unreachable server its address and the reason.
    QString message() const;
};

// Whether opening may create what is missing (the program's own store) or only reads
// what is there (the source of an archive copy: nothing is created or changed in it).
enum class OpenMode { CreateMissing, ExistingOnly };

// The points of a store or a delete between which a crash may come; a test stops a
// process at each in turn and checks that the tables and the files still agree.
enum class StorageStep {
    RowsChanged, // inside the transaction, nothing committed yet
    FileWritten, // the new data file is complete under its own name, rows not committed
    Committed,   // the table change is committed
    FileRemoved, // a deleted measurement's file is gone
};

// A connection name of its own for each connection this program opens.
QString NewConnectionName(const char* purpose);

class TDataModule1 {
public:
    TDataModule1();
    ~TDataModule1();
    TDataModule1(const TDataModule1&) = delete;
    TDataModule1& operator=(const TDataModule1&) = delete;

    // Opens the table set (default: the first program's six) in dataDir (which must exist). Table
    // files that are missing are created empty; an existing file is first checked read-only, so a
    // file that is no database or is locked is left exactly as it was. Missing "SER_MEAS_DESC"
    // indexes are added. Journals of multi-file changes that a crash left behind are removed
    // once every table is whole again. On failure nothing stays open. ExistingOnly opens
    // the tables read-only and fails, naming it, on a missing table file or table.
    OpenStatus open(const QString& dataDir, const TableSet& tables = AllTables(),
                    OpenMode mode = OpenMode::CreateMissing);
    // Opens the table set in the address's schema on a server, creating schema, tables,
    // indexes and the data-file table on first use. password: asked of the user, never
    // stored; empty lets libpq take it from PostgreSQL's password file (or PGPASSWORD).
    // ExistingOnly creates nothing, fails naming a missing schema or table, and reads only.
    OpenStatus openServer(const ServerAddress& address, const TableSet& tables = AllTables(),
                          const QString& password = {}, OpenMode mode = OpenMode::CreateMissing);
    bool hasTable(const QString& table) const;
    void close();
    bool isOpen() const;
    QSqlDatabase database() const;
    // The embedded store's folder; empty for the server store.
    const QString& dataDir() const { return dataDir_; }
    // Where the tables are, for messages: the data folder or the server's address.
    const QString& location() const { return location_; }
    const TableSet& tables() const { return tables_; }
    // Embedded store: why new measurements could not be stored (the data folder or a
    // table file cannot be written), as a sentence starting in lower case; empty when
    // they can, and for the server store.
    QString WriteProblem() const;
    // How long an operation waits for a table another program is writing (default 2 s).
    void setBusyTimeout(int milliseconds) { busyTimeoutMs_ = milliseconds; }
    // Whether the recorder grids of the description dialog show the model; a program that
    // knows a single model leaves the column out.
    void setRecorderModelShown(bool shown) { recorderModelShown_ = shown; }
    bool recorderModelShown() const { return recorderModelShown_; }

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
    // The measurements of the recorders that have a recorder row (or of the one given), by
    // recorder and number, in one query.
    QList<MatrixRow> MatricesOfRecorders(std::optional<std::uint16_t> serialNo) const;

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

    // The data file of a row, by its FILENAME. The name must be a plain name of its
    // kind's extension: a row can never lead a reader or a writer to a table file or to
    // a file of the other kind (DatabaseError). Reading throws ConvertError naming the
    // file when it is missing, too large for its kind or does not read.
    void LoadMeasurement(const QString& fileName, SettingTyp& setup, MeasurementData& data) const;
    void LoadTimeHistory(const QString& fileName, SettingTyp& setup, TimeHistoryData& th) const;
    // Many measurement files at once, each as MeasurementFileBytes gives it alone (its
    // error kept for it), in the order given: a server is asked once for all of them.
    QList<StoredBytes> MeasurementFilesBytes(const QStringList& fileNames) const;
    // Reads a measurement from the bytes of its file as LoadMeasurement does.
    void ReadMeasurementContent(const QString& fileName, const QByteArray& content,
                                SettingTyp& setup, MeasurementData& data) const;
    // The stored bytes as they are (Export).
    QByteArray MeasurementFileBytes(const QString& fileName) const;
    QByteArray TimeHistoryFileBytes(const QString& fileName) const;
    // Writes a stored measurement's file anew (Edit), whole or not at all.
    void RewriteMeasurement(const QString& fileName, const SettingTyp& setup,
                            const MeasurementData& data);
    // Any data file named by a row, for moving an archive: its bytes, whether it is
    // there, and writing it (replacing one of the same name).
    QByteArray DataFileBytes(const QString& fileName) const;
    bool DataFileExists(const QString& fileName) const;
    void PutDataFile(const QString& fileName, const QByteArray& content);
    // The same for many files at once, in as few requests as the store allows: whether
    // each is there, with its bytes or why they do not read; and writing them together.
    QList<StoredBytes> DataFilesBytes(const QStringList& fileNames) const;
    void PutDataFiles(const QList<std::pair<QString, QByteArray>>& files);
    // Embedded store: the data files of the folder named by the data-file rule that no
    // row names (a crash between file and commit leaves one), by name; empty for the
    // server store.
    QStringList UnnamedDataFiles() const;
    // Brings such a file in under the recorder and number its name gives, with the facts
    // and dates read from it: the recorder row when new, its last number raised to the
    // file's. The file itself is not touched. Throws DatabaseError, changing nothing, when
    // the number is another row's or the file's recorder is not the one of its name.
    AddedRow AdoptDataFile(const QString& fileName, const RecorderFacts& recorder, DateTime begin,
                           DateTime end);
    // After rows were copied in with their keys: new rows are numbered above them.
    void RowKeysCopied();

    // Embedded store only: the full path of a row's data file (tests and tools that look
    // into the folder); throws DatabaseError for a name that is no plain file name.
    QString FilePath(const QString& fileName) const { return DataFilePath(dataDir_, fileName); }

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
    OpenStatus openChecked(const QString& dataDir, OpenMode mode);
    OpenStatus openServerChecked(const ServerAddress& address, const QString& password,
                                 OpenMode mode);
    // Removes the super-journals of multi-file commits that no table's journal refers to
    // any more; only while no other program holds a table.
    void removeLeftoverJournals();
    QByteArray readDataFile(const QString& fileName, const QString& extension,
                            qint64 maxBytes) const;
    // Files read together; checked gives a name's checked form and its kind's most bytes,
    // or throws for a name that is refused.
    QList<StoredBytes>
    readMany(const QStringList& fileNames,
             const std::function<std::pair<QString, qint64>(const QString&)>& checked) const;
    AddedRow addRow(const RecorderFacts& recorder, bool measurement, DateTime begin, DateTime end,
                    const std::function<QByteArray()>& fileContent = {});
    AddedRow addRowAndFile(const RecorderFacts& recorder, bool measurement, DateTime begin,
                           DateTime end, const QByteArray& content, bool withFile);
    // The message of a change that failed and was undone: what was not done, what went
    // wrong where (the table file another program holds, the folder that cannot be
    // written, ...) and what to do. Errors of our own rules keep their text.
    QString failureText(const DatabaseError& error, const QString& notDone) const;
    QString deleteRows(const QString& fileName, const QString& extension,
                       const std::function<void()>& deleteRows);
    QString fileToDelete(const QString& fileName, const QString& extension, bool& remove) const;
    void step(StorageStep s) const {
        if (stepHook_) stepHook_(s);
    }
    std::uint16_t nextFreeNumber(std::uint16_t serialNo, std::uint16_t lastMeas) const;

    QString connectionName_;
    QString dataDir_;
    QString location_;
    TableSet tables_;
    std::unique_ptr<DataFileStore> files_;
    int busyTimeoutMs_ = 2000;
    bool recorderModelShown_ = true;
    std::optional<std::uint16_t> currentSerial_;
    std::optional<std::uint16_t> currentMatrix_;
    std::optional<std::uint16_t> currentTimeHist_;
    std::function<void(StorageStep)> stepHook_;
};

} // namespace talvero
