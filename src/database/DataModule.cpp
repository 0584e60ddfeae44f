// The table operations of the commands: numbering, adding, finding and deleting rows.

#include "database/DataModule.h"
#include "database/SqlHelpers.h"

#include <QFile>
#include <QFileInfo>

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

// Removes a data file; a file that is already gone is fine, one that stays is an error.
void RemoveDataFile(const QString& path) {
    QFile file(path);
    if (!file.exists()) return;
    if (!file.remove()) {
        throw DatabaseError(
            QStringLiteral("Cannot delete the file %1: %2").arg(path, file.errorString()));
    }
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

AddedRow TDataModule1::addRow(const SettingTyp& setup, bool measurement, DateTime begin,
                              DateTime end) {
    const QSqlDatabase db = database();
    const std::uint16_t serialNo = setup.SerialNo;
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
               {serialNo, ModelText(setup), setup.HasWind, setup.HasTempr});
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
    transaction.commit();

    if (measurement) {
        SetCurrentMatrix(serialNo, added.MeasNo);
    } else {
        SetCurrentTimeHist(serialNo, added.MeasNo);
    }
    return added;
}

AddedRow TDataModule1::AddMeasurementToDatabase(const SettingTyp& setup,
                                                const MeasurementData& data) {
    return addRow(setup, true, data.FirstMeas, data.LastMeas);
}

AddedRow TDataModule1::AddTimeHistoryToDatabase(const SettingTyp& setup,
                                                const TimeHistoryData& th) {
    return addRow(setup, false, th.DateTime, 0);
}

AddedRow TDataModule1::AddTimeHistoryToDatabase(const SettingTyp& setup, DateTime date) {
    return addRow(setup, false, date, 0);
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

void TDataModule1::DeleteMeasurement(std::uint16_t serialNo, std::uint16_t measNo) {
    const std::optional<MatrixRow> row = FindMatrix(serialNo, measNo);
    if (!row) return;
    const QString path = FilePath(row->FileName); // refuses a name outside the folder
    const QSqlDatabase db = database();
    Transaction transaction(db);
    const std::int64_t evalNo = EvalNoOf(serialNo, measNo);
    RunSql(db, QStringLiteral("DELETE FROM LAYERS WHERE EVALID = ?"), {qint64{evalNo}});
    RunSql(db, QStringLiteral("DELETE FROM EVALS WHERE EVALNO = ?"), {qint64{evalNo}});
    RunSql(db, QStringLiteral("DELETE FROM MATRICES WHERE SERIALNO = ? AND MEASNO = ?"),
           {serialNo, measNo});
    // The file goes last: if it cannot be removed, the rows are kept and still lead to it.
    RemoveDataFile(path);
    transaction.commit();
}

void TDataModule1::DeleteTimeHistory(std::uint16_t serialNo, std::uint16_t measNo) {
    const std::optional<TimeHistRow> row = FindTimeHist(serialNo, measNo);
    if (!row) return;
    const QString path = FilePath(row->FileName);
    const QSqlDatabase db = database();
    Transaction transaction(db);
    RunSql(db, QStringLiteral("DELETE FROM TIMEHISTS WHERE SERIALNO = ? AND MEASNO = ?"),
           {serialNo, measNo});
    RemoveDataFile(path);
    transaction.commit();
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
