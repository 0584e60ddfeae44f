// The table operations of the commands: numbering, adding, finding and deleting rows.

#include "database/DataModule.h"
#include "data/FileAccess.h"
#include "data/MeasurementFile.h"
#include "database/SqlHelpers.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcDatabase)

namespace talvero {

namespace {

const QString DeviceFields = QStringLiteral(
    "SERIALNO, MODEL, \"DESC\", WIND, \"TEMP\", SW, HW, COMMENTS, LASTMEAS FROM DEVICES");
const QString MatrixFields = QStringLiteral(
    "MEASNO, \"BEGIN\", \"END\", \"DESC\", SERIALNO, FILENAME, CONTINUOUS, COMMENTS FROM MATRICES");
const QString TimeHistFields =
    QStringLiteral("SERIALNO, MEASNO, FILENAME, \"DATE\", \"DESC\", COMMENTS FROM TIMEHISTS");

std::uint16_t Word(const QVariant& v) {
    return static_cast<std::uint16_t>(v.toUInt());
}

DeviceRow ReadDevice(const QSqlQuery& q) {
    return {Word(q.value(0)),    TextOf(q.value(1)),  TextOf(q.value(2)),
            q.value(3).toBool(), q.value(4).toBool(), TextOf(q.value(5)),
            TextOf(q.value(6)),  TextOf(q.value(7)),  Word(q.value(8))};
}

MatrixRow ReadMatrix(const QSqlQuery& q) {
    return {Word(q.value(0)), q.value(1).toDouble(), q.value(2).toDouble(), TextOf(q.value(3)),
            Word(q.value(4)), TextOf(q.value(5)),    q.value(6).toBool(),   TextOf(q.value(7))};
}

TimeHistRow ReadTimeHist(const QSqlQuery& q) {
    return {Word(q.value(0)),      Word(q.value(1)),   TextOf(q.value(2)),
            q.value(3).toDouble(), TextOf(q.value(4)), TextOf(q.value(5))};
}

// Removes the data file of rows already deleted. A file that is already gone is fine;
// one that stays is harmless without rows, so it gives a note, not an error.
QString RemoveDataFile(const QString& path) {
    QFile file(path);
    if (!file.exists() || file.remove()) return {};
    qCWarning(lcDatabase).noquote() << "cannot delete" << path << file.errorString();
    return QStringLiteral("The measurement was deleted, but its file %1 could not be removed "
                          "(%2); it is no longer used.")
        .arg(QFileInfo(path).fileName(), file.errorString());
}

} // namespace

std::uint16_t TDataModule1::nextFreeNumber(std::uint16_t serialNo, std::uint16_t lastMeas) const {
    // LASTMEAS + 1, moved past numbers still held by a row or a file. That only happens
    // when the tables and the folder disagree (a recorder row deleted and added again,
    // tables restored from a copy); giving the number out again would overwrite a file.
    const QSqlDatabase db = database();
    for (std::uint32_t number = lastMeas + 1u; number <= MaxMeasNo; ++number) {
        const auto measNo = static_cast<std::uint16_t>(number);
        const bool taken =
            RunSql(db,
                   QStringLiteral("SELECT 1 FROM MATRICES WHERE SERIALNO = ? AND MEASNO = ? "
                                  "UNION ALL "
                                  "SELECT 1 FROM TIMEHISTS WHERE SERIALNO = ? AND MEASNO = ?"),
                   {serialNo, measNo, serialNo, measNo})
                .next() ||
            QFileInfo::exists(FilePath(MeasurementFileName(serialNo, measNo))) ||
            QFileInfo::exists(FilePath(TimeHistoryFileName(serialNo, measNo)));
        if (!taken) return measNo;
    }
    throw DatabaseError(QStringLiteral("Recorder No. %1 has no free measurement number left; "
                                       "the measurement was not stored.")
                            .arg(serialNo));
}

namespace {
RecorderFacts FactsOf(const SettingTyp& setup) {
    return {setup.SerialNo, ModelText(setup), setup.HasWind, setup.HasTempr};
}
} // namespace

bool TDataModule1::hasTable(const QString& table) const {
    return std::any_of(tables_.begin(), tables_.end(),
                       [&](const TableDef& def) { return def.Table == table; });
}

AddedRow TDataModule1::StoreDataFile(const RecorderFacts& recorder, bool measurement,
                                     DateTime begin, DateTime end,
                                     const std::function<QByteArray()>& fileContent) {
    return addRow(recorder, measurement, begin, end,
                  [&](const QString& path) { WriteFileSafely(path, fileContent()); });
}

QByteArray TDataModule1::MeasurementFileBytes(const QString& fileName) const {
    return ReadRegularFile(MeasurementPath(fileName), MaxMeasurementFileBytes);
}

QByteArray TDataModule1::TimeHistoryFileBytes(const QString& fileName) const {
    return ReadRegularFile(TimeHistoryPath(fileName), MaxTimeHistoryFileBytes);
}

void TDataModule1::PutDataFile(const QString& fileName, const QByteArray& content) {
    WriteFileSafely(FilePath(fileName), content);
}

AddedRow TDataModule1::addRow(const RecorderFacts& recorder, bool measurement, DateTime begin,
                              DateTime end, const std::function<void(const QString&)>& writeFile) {
    const QSqlDatabase db = database();
    const std::uint16_t serialNo = recorder.SerialNo;
    Transaction transaction(db);

    AddedRow added;
    added.SerialNo = serialNo;
    std::uint16_t lastMeas = 0;
    QSqlQuery device =
        RunSql(db, QStringLiteral("SELECT LASTMEAS FROM DEVICES WHERE SERIALNO = ?"), {serialNo});
    if (device.next()) {
        lastMeas = Word(device.value(0));
    } else {
        RunSql(db,
               QStringLiteral("INSERT INTO DEVICES (SERIALNO, MODEL, WIND, \"TEMP\", LASTMEAS) "
                              "VALUES (?, ?, ?, ?, 0)"),
               {serialNo, recorder.Model, recorder.Wind, recorder.Temp});
        added.RecorderAdded = true;
    }

    added.MeasNo = nextFreeNumber(serialNo, lastMeas);
    if (measurement) {
        added.FileName = MeasurementFileName(serialNo, added.MeasNo);
        RunSql(db,
               QStringLiteral("INSERT INTO MATRICES (SERIALNO, MEASNO, FILENAME, \"BEGIN\", "
                              "\"END\") VALUES (?, ?, ?, ?, ?)"),
               {serialNo, added.MeasNo, added.FileName, begin, end});
    } else {
        added.FileName = TimeHistoryFileName(serialNo, added.MeasNo);
        RunSql(db,
               QStringLiteral("INSERT INTO TIMEHISTS (SERIALNO, MEASNO, FILENAME, \"DATE\") "
                              "VALUES (?, ?, ?, ?)"),
               {serialNo, added.MeasNo, added.FileName, begin});
    }

    if (added.RecorderAdded) {
        RunSql(db,
               QStringLiteral("UPDATE DEVICES SET LASTMEAS = ?, \"DESC\" = ? WHERE SERIALNO = ?"),
               {added.MeasNo, QStringLiteral("Recorder No. %1").arg(serialNo), serialNo});
    } else {
        RunSql(db, QStringLiteral("UPDATE DEVICES SET LASTMEAS = ? WHERE SERIALNO = ?"),
               {added.MeasNo, serialNo});
    }
    step(StorageStep::RowsChanged);
    if (writeFile) {
        // The number was chosen so that no file of its name exists: the file written
        // here belongs to these rows alone and goes again when they are not committed.
        const QString path = FilePath(added.FileName);
        try {
            writeFile(path);
            step(StorageStep::FileWritten);
            transaction.commit();
        } catch (...) {
            QFile::remove(path);
            throw;
        }
    } else {
        transaction.commit();
    }
    step(StorageStep::Committed);

    if (measurement) {
        SetCurrentMatrix(serialNo, added.MeasNo);
    } else {
        SetCurrentTimeHist(serialNo, added.MeasNo);
    }
    return added;
}

AddedRow TDataModule1::StoreMeasurement(const SettingTyp& setup, const MeasurementData& data) {
    return addRow(FactsOf(setup), true, data.FirstMeas, data.LastMeas,
                  [&](const QString& path) { SaveMeasurementFile(path, setup, data); });
}

AddedRow TDataModule1::StoreTimeHistory(const SettingTyp& setup, const TimeHistoryData& th) {
    return addRow(FactsOf(setup), false, th.DateTime, 0,
                  [&](const QString& path) { SaveTimeHistoryFile(path, setup, th); });
}

AddedRow TDataModule1::AddMeasurementToDatabase(const SettingTyp& setup,
                                                const MeasurementData& data) {
    return addRow(FactsOf(setup), true, data.FirstMeas, data.LastMeas);
}

AddedRow TDataModule1::AddTimeHistoryToDatabase(const SettingTyp& setup,
                                                const TimeHistoryData& th) {
    return addRow(FactsOf(setup), false, th.DateTime, 0);
}

AddedRow TDataModule1::AddTimeHistoryToDatabase(const SettingTyp& setup, DateTime date) {
    return addRow(FactsOf(setup), false, date, 0);
}

std::optional<DeviceRow> TDataModule1::FindDevice(std::uint16_t serialNo) const {
    QSqlQuery q =
        RunSql(database(),
               QStringLiteral("SELECT ") + DeviceFields + QStringLiteral(" WHERE SERIALNO = ?"),
               {serialNo});
    if (!q.next()) return std::nullopt;
    return ReadDevice(q);
}

std::optional<MatrixRow> TDataModule1::FindMatrix(std::uint16_t serialNo,
                                                  std::uint16_t measNo) const {
    QSqlQuery q = RunSql(database(),
                         QStringLiteral("SELECT ") + MatrixFields +
                             QStringLiteral(" WHERE SERIALNO = ? AND MEASNO = ?"),
                         {serialNo, measNo});
    if (!q.next()) return std::nullopt;
    return ReadMatrix(q);
}

std::optional<TimeHistRow> TDataModule1::FindTimeHist(std::uint16_t serialNo,
                                                      std::uint16_t measNo) const {
    QSqlQuery q = RunSql(database(),
                         QStringLiteral("SELECT ") + TimeHistFields +
                             QStringLiteral(" WHERE SERIALNO = ? AND MEASNO = ?"),
                         {serialNo, measNo});
    if (!q.next()) return std::nullopt;
    return ReadTimeHist(q);
}

QList<DeviceRow> TDataModule1::Devices() const {
    QList<DeviceRow> rows;
    QSqlQuery q = RunSql(database(), QStringLiteral("SELECT ") + DeviceFields +
                                         QStringLiteral(" ORDER BY SERIALNO"));
    while (q.next())
        rows.append(ReadDevice(q));
    return rows;
}

QList<MatrixRow> TDataModule1::Matrices(std::uint16_t serialNo) const {
    QList<MatrixRow> rows;
    QSqlQuery q = RunSql(database(),
                         QStringLiteral("SELECT ") + MatrixFields +
                             QStringLiteral(" WHERE SERIALNO = ? ORDER BY MEASNO DESC"),
                         {serialNo});
    while (q.next())
        rows.append(ReadMatrix(q));
    return rows;
}

QList<TimeHistRow> TDataModule1::TimeHists(std::uint16_t serialNo) const {
    QList<TimeHistRow> rows;
    QSqlQuery q = RunSql(database(),
                         QStringLiteral("SELECT ") + TimeHistFields +
                             QStringLiteral(" WHERE SERIALNO = ? ORDER BY MEASNO DESC"),
                         {serialNo});
    while (q.next())
        rows.append(ReadTimeHist(q));
    return rows;
}

// The path of the file a deleted row leaves behind, or an empty path and a note when the
// row's FILENAME may not be deleted through: no plain name of the row's own kind, or a
// file another row still names. Runs inside the delete's transaction, after the row
// itself is gone, so any row still naming the file is another one.
QString TDataModule1::fileToDelete(const QString& fileName, const QString& extension,
                                   QString& path) const {
    path.clear();
    try {
        path = DataFilePath(dataDir_, fileName, extension);
    } catch (const DatabaseError& e) {
        return e.text() + QStringLiteral(" The row was deleted; the file was left alone.");
    }
    const bool named =
        RunSql(database(),
               QStringLiteral("SELECT 1 FROM MATRICES WHERE upper(FILENAME) = upper(?) UNION ALL "
                              "SELECT 1 FROM TIMEHISTS WHERE upper(FILENAME) = upper(?)"),
               {fileName, fileName})
            .next();
    if (!named) return {};
    path.clear();
    return QStringLiteral("The file \"%1\" is still named by another row; the row was deleted "
                          "and the file was left alone.")
        .arg(fileName.left(100));
}

// Rows first, file after the commit: a failure or a crash before the commit leaves rows
// and file as they were, one after it leaves at most a file without rows.
QString TDataModule1::deleteRows(const QString& fileName, const QString& extension,
                                 const std::function<void()>& deleteRows) {
    Transaction transaction(database());
    deleteRows();
    QString path;
    const QString note = fileToDelete(fileName, extension, path);
    step(StorageStep::RowsChanged);
    transaction.commit();
    step(StorageStep::Committed);
    if (path.isEmpty()) return note;
    const QString removeNote = RemoveDataFile(path);
    step(StorageStep::FileRemoved);
    return removeNote;
}

QString TDataModule1::DeleteMeasurement(std::uint16_t serialNo, std::uint16_t measNo) {
    const std::optional<MatrixRow> row = FindMatrix(serialNo, measNo);
    if (!row) return {};
    const QSqlDatabase db = database();
    return deleteRows(row->FileName, MeasurementExtension, [&] {
        const std::int64_t evalNo = EvalNoOf(serialNo, measNo);
        // The second program keeps no conductor layers.
        if (hasTable(QStringLiteral("LAYERS")))
            RunSql(db, QStringLiteral("DELETE FROM LAYERS WHERE EVALID = ?"), {qint64{evalNo}});
        RunSql(db, QStringLiteral("DELETE FROM EVALS WHERE EVALNO = ?"), {qint64{evalNo}});
        RunSql(db, QStringLiteral("DELETE FROM MATRICES WHERE SERIALNO = ? AND MEASNO = ?"),
               {serialNo, measNo});
    });
}

QString TDataModule1::DeleteTimeHistory(std::uint16_t serialNo, std::uint16_t measNo) {
    const std::optional<TimeHistRow> row = FindTimeHist(serialNo, measNo);
    if (!row) return {};
    const QSqlDatabase db = database();
    return deleteRows(row->FileName, TimeHistoryExtension, [&] {
        RunSql(db, QStringLiteral("DELETE FROM TIMEHISTS WHERE SERIALNO = ? AND MEASNO = ?"),
               {serialNo, measNo});
    });
}

void TDataModule1::DeleteRecorder(std::uint16_t serialNo) {
    const QSqlDatabase db = database();
    Transaction transaction(db);
    if (RunSql(db, QStringLiteral("SELECT 1 FROM MATRICES WHERE SERIALNO = ? LIMIT 1"), {serialNo})
            .next()) {
        throw DatabaseError(
            QStringLiteral("Recorder No. %1 still has measurements; delete them first.")
                .arg(serialNo));
    }
    RunSql(db, QStringLiteral("DELETE FROM DEVICES WHERE SERIALNO = ?"), {serialNo});
    transaction.commit();
}

void TDataModule1::SetCurrentDevice(std::uint16_t serialNo) {
    if (currentSerial_ != serialNo) {
        currentMatrix_.reset();
        currentTimeHist_.reset();
    }
    currentSerial_ = serialNo;
}

void TDataModule1::SetCurrentMatrix(std::uint16_t serialNo, std::uint16_t measNo) {
    SetCurrentDevice(serialNo);
    currentMatrix_ = measNo;
}

void TDataModule1::SetCurrentTimeHist(std::uint16_t serialNo, std::uint16_t measNo) {
    SetCurrentDevice(serialNo);
    currentTimeHist_ = measNo;
}

std::optional<DeviceRow> TDataModule1::CurrentDevice() const {
    if (!currentSerial_) return std::nullopt;
    return FindDevice(*currentSerial_);
}

std::optional<MatrixRow> TDataModule1::CurrentMatrix() const {
    if (!currentSerial_ || !currentMatrix_) return std::nullopt;
    return FindMatrix(*currentSerial_, *currentMatrix_);
}

std::optional<TimeHistRow> TDataModule1::CurrentTimeHist() const {
    if (!currentSerial_ || !currentTimeHist_) return std::nullopt;
    return FindTimeHist(*currentSerial_, *currentTimeHist_);
}

} // namespace talvero
