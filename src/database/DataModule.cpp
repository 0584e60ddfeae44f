// The table operations of the commands: numbering, adding, finding and deleting rows.

#include "database/DataModule.h"
#include "data/FileAccess.h"
#include "data/MeasurementFile.h"
#include "data/TextLines.h"
#include "database/DataFileStore.h"
#include "database/SqlHelpers.h"

namespace talvero {

namespace {

// Every name in double quotes: the server keeps the upper-case names as created.
const QString DeviceFields =
    QStringLiteral("\"SERIALNO\", \"MODEL\", \"DESC\", \"WIND\", \"TEMP\", \"SW\", \"HW\", "
                   "\"COMMENTS\", \"LASTMEAS\" FROM \"DEVICES\"");
// The column order is the order ReadMatrix takes by index; a column added or moved here must move
// there too.
const QString MatrixFields =
    QStringLiteral("\"MEASNO\", \"BEGIN\", \"END\", \"DESC\", \"SERIALNO\", \"FILENAME\", "
                   "\"CONTINUOUS\", \"COMMENTS\" FROM \"MATRICES\"");
const QString TimeHistFields = QStringLiteral(
    "\"SERIALNO\", \"MEASNO\", \"FILENAME\", \"DATE\", \"DESC\", \"COMMENTS\" FROM \"TIMEHISTS\"");

// Cuts to 16 bits: a stored value above 65535 wraps around, so 65537 reads as 1.
std::uint16_t Word(const QVariant& v) {
    return static_cast<std::uint16_t>(v.toUInt());
}

// Reads by index in the order of DeviceFields: SERIALNO, MODEL, DESC, WIND, TEMP, SW, HW,
// COMMENTS, LASTMEAS.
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

} // namespace

// Counts in 32 bits so the loop can reach MaxMeasNo without the counter wrapping. For example,
// with LASTMEAS 41 and a file already holding 42, the number 43 is returned. When every number up
// to MaxMeasNo is taken, it throws instead.
std::uint16_t TDataModule1::nextFreeNumber(std::uint16_t serialNo, std::uint16_t lastMeas) const {
    // LASTMEAS + 1, moved past numbers still held by a row or a file. That only happens
    // when the tables and the folder disagree (a recorder row deleted and added again,
    // tables restored from a copy); giving the number out again would overwrite a file.
    const QSqlDatabase db = database();
    for (std::uint32_t number = lastMeas + 1u; number <= MaxMeasNo; ++number) {
        const auto measNo = static_cast<std::uint16_t>(number);
        // A number is taken when either table has a row for it, or a file of either kind carries
        // it, because measurements and time histories of one recorder share one numbering.
        const bool taken =
            RunSql(db,
                   QStringLiteral(
                       "SELECT 1 FROM \"MATRICES\" WHERE \"SERIALNO\" = ? AND \"MEASNO\" = ? "
                       "UNION ALL SELECT 1 FROM \"TIMEHISTS\" "
                       "WHERE \"SERIALNO\" = ? AND \"MEASNO\" = ?"),
                   {serialNo, measNo, serialNo, measNo})
                .next() ||
            files_->existsAny(
                {MeasurementFileName(serialNo, measNo), TimeHistoryFileName(serialNo, measNo)});
        if (!taken) return measNo;
    }
    throw DatabaseError(QStringLiteral("Recorder No. %1 has no free measurement number left; "
                                       "the measurement was not stored.")
                            .arg(serialNo));
}

bool TDataModule1::hasTable(const QString& table) const {
    return FindTable(tables_, table) != nullptr;
}

AddedRow TDataModule1::StoreDataFile(const RecorderFacts& recorder, bool measurement,
                                     DateTime begin, DateTime end,
                                     const std::function<QByteArray()>& fileContent) {
    return addRow(recorder, measurement, begin, end, fileContent);
}

// Wraps every DatabaseError from adding in a message that nothing was stored, keeping its fault,
// reason and place. Errors thrown while building the content are not wrapped, since they come
// before the try.
AddedRow TDataModule1::addRow(const RecorderFacts& recorder, bool measurement, DateTime begin,
                              DateTime end, const std::function<QByteArray()>& fileContent) {
    // Made before the transaction: a setup that cannot be written holds no lock.
    const QByteArray content = fileContent ? fileContent() : QByteArray();
    try {
        // An empty content function means rows only: withFile is false, and no file is written.
        return addRowAndFile(recorder, measurement, begin, end, content, bool(fileContent));
    } catch (const DatabaseError& e) {
        // The transaction is rolled back and a new file discarded by now.
        throw DatabaseError(failureText(e, measurement
                                               ? QStringLiteral("Nothing of this measurement "
                                                                "was stored")
                                               : QStringLiteral("Nothing of this time history "
                                                                "was stored")),
                            e.fault(), e.reason(), e.where());
    }
}

// The steps run in a fixed order: open the transaction, lock the recorder's numbers, read LASTMEAS
// or add the recorder, pick a free number, insert the row, move LASTMEAS, write the file, then
// commit. Any exception before the commit leaves nothing committed.
AddedRow TDataModule1::addRowAndFile(const RecorderFacts& recorder, bool measurement,
                                     DateTime begin, DateTime end, const QByteArray& content,
                                     bool withFile) {
    const QSqlDatabase db = database();
    const std::uint16_t serialNo = recorder.SerialNo;
    Transaction transaction(db);
    // Locked before LASTMEAS is read, so two clients cannot both read the same LASTMEAS and pick
    // the same number.
    files_->lockNumbers(serialNo);

    AddedRow added;
    added.SerialNo = serialNo;
    std::uint16_t lastMeas = 0;
    QSqlQuery device =
        RunSql(db, QStringLiteral("SELECT \"LASTMEAS\" FROM \"DEVICES\" WHERE \"SERIALNO\" = ?"),
               {serialNo});
    // A recorder that is not yet in DEVICES is added with LASTMEAS 0, so its numbering starts at 1
    // unless that number is taken.
    if (device.next()) {
        lastMeas = Word(device.value(0));
    } else {
        RunSql(db,
               QStringLiteral("INSERT INTO \"DEVICES\" (\"SERIALNO\", \"MODEL\", \"WIND\", "
                              "\"TEMP\", \"LASTMEAS\") VALUES (?, ?, ?, ?, 0)"),
               {serialNo, recorder.Model, recorder.Wind, recorder.Temp});
        // Also decides below whether the new recorder gets its default description.
        added.RecorderAdded = true;
    }

    added.MeasNo = nextFreeNumber(serialNo, lastMeas);
    if (measurement) {
        added.FileName = MeasurementFileName(serialNo, added.MeasNo);
        RunSql(db,
               QStringLiteral("INSERT INTO \"MATRICES\" (\"SERIALNO\", \"MEASNO\", \"FILENAME\", "
                              "\"BEGIN\", \"END\") VALUES (?, ?, ?, ?, ?)"),
               {serialNo, added.MeasNo, added.FileName, begin, end});
    } else {
        added.FileName = TimeHistoryFileName(serialNo, added.MeasNo);
        RunSql(db,
               QStringLiteral("INSERT INTO \"TIMEHISTS\" (\"SERIALNO\", \"MEASNO\", "
                              "\"FILENAME\", \"DATE\") VALUES (?, ?, ?, ?)"),
               {serialNo, added.MeasNo, added.FileName, begin});
    }

    // LASTMEAS becomes the number just given, which lies above lastMeas + 1 when taken numbers
    // were skipped.
    if (added.RecorderAdded) {
        RunSql(db,
               QStringLiteral("UPDATE \"DEVICES\" SET \"LASTMEAS\" = ?, \"DESC\" = ? "
                              "WHERE \"SERIALNO\" = ?"),
               {added.MeasNo, QStringLiteral("Recorder No. %1").arg(serialNo), serialNo});
    } else {
        RunSql(db, QStringLiteral("UPDATE \"DEVICES\" SET \"LASTMEAS\" = ? WHERE \"SERIALNO\" = ?"),
               {added.MeasNo, serialNo});
    }
    step(StorageStep::RowsChanged);
    // The file is written after all rows have changed and before the commit, so the rows are only
    // committed once their file is there.
    if (withFile) {
        // The number was chosen so that no file of its name exists: the file written
        // here belongs to these rows alone and goes again when they are not committed.
        try {
            files_->writeNew(added.FileName, content);
            step(StorageStep::FileWritten);
            // The commit sits inside the try, so a failed commit also discards the new file.
            transaction.commit();
        } catch (...) {
            // Rethrown unchanged so that addRow can wrap the message.
            files_->discardNew(added.FileName);
            throw;
        }
    } else {
        transaction.commit();
    }
    step(StorageStep::Committed);

    // The selection moves to the new row only after a successful commit.
    if (measurement) {
        SetCurrentMatrix(serialNo, added.MeasNo);
    } else {
        SetCurrentTimeHist(serialNo, added.MeasNo);
    }
    return added;
}

AddedRow TDataModule1::StoreMeasurement(const SettingTyp& setup, const MeasurementData& data) {
    // The lambda holds setup and data by reference; addRow calls it at once, before any lock is
    // taken.
    return addRow(RecorderFactsOf(setup), true, data.FirstMeas, data.LastMeas,
                  [&] { return MeasurementFileContent(setup, data); });
}

AddedRow TDataModule1::StoreTimeHistory(const SettingTyp& setup, const TimeHistoryData& th) {
    // A time history has no end, so 0 is passed.
    return addRow(RecorderFactsOf(setup), false, th.DateTime, 0,
                  [&] { return TimeHistoryFileContent(setup, th); });
}

AddedRow TDataModule1::AddMeasurementToDatabase(const SettingTyp& setup,
                                                const MeasurementData& data) {
    // No content function is given, so only rows are added and no file is written.
    return addRow(RecorderFactsOf(setup), true, data.FirstMeas, data.LastMeas);
}

AddedRow TDataModule1::AddTimeHistoryToDatabase(const SettingTyp& setup,
                                                const TimeHistoryData& th) {
    return addRow(RecorderFactsOf(setup), false, th.DateTime, 0);
}

AddedRow TDataModule1::AddTimeHistoryToDatabase(const SettingTyp& setup, DateTime date) {
    return addRow(RecorderFactsOf(setup), false, date, 0);
}

// Takes the first row found; std::nullopt when the recorder has no row.
std::optional<DeviceRow> TDataModule1::FindDevice(std::uint16_t serialNo) const {
    QSqlQuery q =
        RunSql(database(),
               QStringLiteral("SELECT ") + DeviceFields + QStringLiteral(" WHERE \"SERIALNO\" = ?"),
               {serialNo});
    if (!q.next()) return std::nullopt;
    return ReadDevice(q);
}

std::optional<MatrixRow> TDataModule1::FindMatrix(std::uint16_t serialNo,
                                                  std::uint16_t measNo) const {
    QSqlQuery q = RunSql(database(),
                         QStringLiteral("SELECT ") + MatrixFields +
                             QStringLiteral(" WHERE \"SERIALNO\" = ? AND \"MEASNO\" = ?"),
                         {serialNo, measNo});
    if (!q.next()) return std::nullopt;
    return ReadMatrix(q);
}

std::optional<TimeHistRow> TDataModule1::FindTimeHist(std::uint16_t serialNo,
                                                      std::uint16_t measNo) const {
    QSqlQuery q = RunSql(database(),
                         QStringLiteral("SELECT ") + TimeHistFields +
                             QStringLiteral(" WHERE \"SERIALNO\" = ? AND \"MEASNO\" = ?"),
                         {serialNo, measNo});
    if (!q.next()) return std::nullopt;
    return ReadTimeHist(q);
}

// Recorders ascending by serial number.
QList<DeviceRow> TDataModule1::Devices() const {
    QList<DeviceRow> rows;
    QSqlQuery q = RunSql(database(), QStringLiteral("SELECT ") + DeviceFields +
                                         QStringLiteral(" ORDER BY \"SERIALNO\""));
    while (q.next())
        rows.append(ReadDevice(q));
    return rows;
}

// Newest first: measurement numbers descending.
QList<MatrixRow> TDataModule1::Matrices(std::uint16_t serialNo) const {
    QList<MatrixRow> rows;
    QSqlQuery q = RunSql(database(),
                         QStringLiteral("SELECT ") + MatrixFields +
                             QStringLiteral(" WHERE \"SERIALNO\" = ? ORDER BY \"MEASNO\" DESC"),
                         {serialNo});
    while (q.next())
        rows.append(ReadMatrix(q));
    return rows;
}

QList<TimeHistRow> TDataModule1::TimeHists(std::uint16_t serialNo) const {
    QList<TimeHistRow> rows;
    QSqlQuery q = RunSql(database(),
                         QStringLiteral("SELECT ") + TimeHistFields +
                             QStringLiteral(" WHERE \"SERIALNO\" = ? ORDER BY \"MEASNO\" DESC"),
                         {serialNo});
    while (q.next())
        rows.append(ReadTimeHist(q));
    return rows;
}

// Only rows whose recorder is still in DEVICES are returned, ordered by recorder and then by
// number. This is the order ChooseCampaignRows passes on. Given a serial number, only that
// recorder's rows come back.
QList<MatrixRow> TDataModule1::MatricesOfRecorders(std::optional<std::uint16_t> serialNo) const {
    QList<MatrixRow> rows;
    QString sql = QStringLiteral("SELECT ") + MatrixFields +
                  QStringLiteral(" WHERE \"SERIALNO\" IN (SELECT \"SERIALNO\" FROM \"DEVICES\")");
    QVariantList values;
    if (serialNo) {
        sql += QStringLiteral(" AND \"SERIALNO\" = ?");
        values << *serialNo;
    }
    QSqlQuery q =
        RunSql(database(), sql + QStringLiteral(" ORDER BY \"SERIALNO\", \"MEASNO\""), values);
    while (q.next())
        rows.append(ReadMatrix(q));
    return rows;
}

// Whether the file of a deleted row goes too, or a note why not: it is no plain name of
// the row's own kind, or another row still names it. Runs inside the delete's
// transaction, after the row itself is gone, so any row still naming the file is another.
QString TDataModule1::fileToDelete(const QString& fileName, const QString& extension,
                                   bool& remove) const {
    // Set to false first, so every early return leaves the file where it is.
    remove = false;
    try {
        CheckedDataFileName(fileName, extension);
    } catch (const DatabaseError& e) {
        return e.text() + QStringLiteral(" The row was deleted; the file was left alone.");
    }
    // Names are compared without regard to case, so a row naming the same file in other letters
    // still keeps it.
    const bool named =
        RunSql(database(),
               QStringLiteral("SELECT 1 FROM \"MATRICES\" WHERE upper(\"FILENAME\") = upper(?) "
                              "UNION ALL "
                              "SELECT 1 FROM \"TIMEHISTS\" WHERE upper(\"FILENAME\") = upper(?)"),
               {fileName, fileName})
            .next();
    if (!named) {
        remove = true;
        return {};
    }
    return QStringLiteral("The file \"%1\" is still named by another row; the row was deleted "
                          "and the file was left alone.")
        .arg(fileName.left(100));
}

// Rows first, file after the commit: a failure or a crash before the commit leaves rows
// and file as they were, one after it leaves at most a file without rows. A store that
// keeps its files beside the rows removes the file in the same transaction.
QString TDataModule1::deleteRows(const QString& fileName, const QString& extension,
                                 const std::function<void()>& deleteRows) {
    bool remove = false;
    QString note;
    try {
        Transaction transaction(database());
        // The rows go before the check, so the lookup in fileToDelete sees only other rows.
        deleteRows();
        note = fileToDelete(fileName, extension, remove);
        // A store that keeps files beside its rows removes the file inside the transaction, so a
        // rollback restores it.
        if (remove) files_->removeWithRows(fileName);
        step(StorageStep::RowsChanged);
        transaction.commit();
    } catch (const DatabaseError& e) {
        throw DatabaseError(failureText(e, QStringLiteral("Nothing was deleted")), e.fault(),
                            e.reason(), e.where());
    }
    step(StorageStep::Committed);
    // When the file stays, the note says why. When it was removed, only the store's note after the
    // commit is returned.
    if (!remove) return note;
    const QString removeNote = files_->removeAfterCommit(fileName);
    step(StorageStep::FileRemoved);
    return removeNote;
}

QString TDataModule1::DeleteMeasurement(std::uint16_t serialNo, std::uint16_t measNo) {
    const std::optional<MatrixRow> row = FindMatrix(serialNo, measNo);
    // A row that no longer exists gives an empty note and changes nothing.
    if (!row) return {};
    const QSqlDatabase db = database();
    return deleteRows(row->FileName, MeasurementExtension, [&] {
        // Evaluation rows are keyed by a number derived from recorder and measurement. Layers
        // pointing at the evaluation go first, then the evaluation, then the measurement row, all
        // in one transaction.
        const qint64 evalNo = EvalNoOf(serialNo, measNo);
        // The second program keeps no conductor layers.
        if (FindTable(tables_, QStringLiteral("LAYERS"))) {
            RunSql(db, QStringLiteral("DELETE FROM \"LAYERS\" WHERE \"EVALID\" = ?"), {evalNo});
        }
        RunSql(db, QStringLiteral("DELETE FROM \"EVALS\" WHERE \"EVALNO\" = ?"), {evalNo});
        RunSql(db,
               QStringLiteral("DELETE FROM \"MATRICES\" WHERE \"SERIALNO\" = ? AND \"MEASNO\" = ?"),
               {serialNo, measNo});
    });
}

QString TDataModule1::DeleteTimeHistory(std::uint16_t serialNo, std::uint16_t measNo) {
    const std::optional<TimeHistRow> row = FindTimeHist(serialNo, measNo);
    if (!row) return {};
    const QSqlDatabase db = database();
    return deleteRows(row->FileName, TimeHistoryExtension, [&] {
        RunSql(
            db,
            QStringLiteral("DELETE FROM \"TIMEHISTS\" WHERE \"SERIALNO\" = ? AND \"MEASNO\" = ?"),
            {serialNo, measNo});
    });
}

// The check and the delete share one transaction; only MATRICES rows are looked for before DEVICES
// is deleted.
void TDataModule1::DeleteRecorder(std::uint16_t serialNo) {
    const QSqlDatabase db = database();
    Transaction transaction(db);
    if (RunSql(db, QStringLiteral("SELECT 1 FROM \"MATRICES\" WHERE \"SERIALNO\" = ? LIMIT 1"),
               {serialNo})
            .next()) {
        throw DatabaseError(
            QStringLiteral("Recorder No. %1 still has measurements; delete them first.")
                .arg(serialNo));
    }
    RunSql(db, QStringLiteral("DELETE FROM \"DEVICES\" WHERE \"SERIALNO\" = ?"), {serialNo});
    transaction.commit();
}

// The name is checked against the expected kind before the store is asked, and each kind has its
// own size limit.
QByteArray TDataModule1::readDataFile(const QString& fileName, const QString& extension,
                                      qint64 maxBytes) const {
    if (!files_) throw DatabaseError(QStringLiteral("The tables are not open."));
    return files_->read(CheckedDataFileName(fileName, extension), maxBytes);
}

void TDataModule1::LoadMeasurement(const QString& fileName, SettingTyp& setup,
                                   MeasurementData& data) const {
    const QByteArray content =
        readDataFile(fileName, MeasurementExtension, MaxMeasurementFileBytes);
    // displayName lets read errors name the path, or the file name on the server.
    TextLineReader lines(files_->displayName(fileName), content);
    ReadMeasurementFile(lines, setup, data);
}

void TDataModule1::LoadTimeHistory(const QString& fileName, SettingTyp& setup,
                                   TimeHistoryData& th) const {
    const QByteArray content =
        readDataFile(fileName, TimeHistoryExtension, MaxTimeHistoryFileBytes);
    TextLineReader lines(files_->displayName(fileName), content);
    ReadTimeHistoryFile(lines, setup, th);
}

QList<StoredBytes> TDataModule1::MeasurementFilesBytes(const QStringList& fileNames) const {
    if (!files_) throw DatabaseError(QStringLiteral("The tables are not open."));
    // Each name is checked as a measurement and capped at the measurement size.
    return readMany(fileNames, [](const QString& fileName) {
        return std::pair{CheckedDataFileName(fileName, MeasurementExtension),
                         MaxMeasurementFileBytes};
    });
}

void TDataModule1::ReadMeasurementContent(const QString& fileName, const QByteArray& content,
                                          SettingTyp& setup, MeasurementData& data) const {
    if (!files_) throw DatabaseError(QStringLiteral("The tables are not open."));
    TextLineReader lines(files_->displayName(fileName), content);
    ReadMeasurementFile(lines, setup, data);
}

// The at list maps each position in wanted back to its position in fileNames. For names [a, bad,
// c], wanted is [a, c] and at is [0, 2], so found[1] lands in read[2], while read[1] keeps its
// error.
QList<StoredBytes> TDataModule1::readMany(
    const QStringList& fileNames,
    const std::function<std::pair<QString, qint64>(const QString&)>& checked) const {
    // A name that is refused keeps its error; the others are read together.
    QList<StoredBytes> read(fileNames.size());
    QList<std::pair<QString, qint64>> wanted;
    QList<qsizetype> at;
    for (qsizetype i = 0; i < fileNames.size(); ++i) {
        try {
            wanted.append(checked(fileNames[i]));
            at.append(i);
        } catch (const ConvertError&) {
            read[i].Error = std::current_exception();
        }
    }
    QList<StoredBytes> found = files_->readMany(wanted);
    // Assumes the store returns exactly one entry per wanted file, in the same order.
    for (qsizetype k = 0; k < found.size(); ++k)
        read[at[k]] = std::move(found[k]);
    return read;
}

QByteArray TDataModule1::MeasurementFileBytes(const QString& fileName) const {
    return readDataFile(fileName, MeasurementExtension, MaxMeasurementFileBytes);
}

QByteArray TDataModule1::TimeHistoryFileBytes(const QString& fileName) const {
    return readDataFile(fileName, TimeHistoryExtension, MaxTimeHistoryFileBytes);
}

// Replaces the file whole through put; the rows are not touched.
void TDataModule1::RewriteMeasurement(const QString& fileName, const SettingTyp& setup,
                                      const MeasurementData& data) {
    if (!files_) throw DatabaseError(QStringLiteral("The tables are not open."));
    const QString name = CheckedDataFileName(fileName, MeasurementExtension);
    files_->put(name, MeasurementFileContent(setup, data));
}

namespace {

// Either kind: a data file is a measurement or a time history.
QString CheckedAnyDataFileName(const QString& fileName) {
    // A name ending in the time-history extension, in any case, is checked as a time history;
    // every other name is checked as a measurement.
    if (fileName.endsWith(TimeHistoryExtension, Qt::CaseInsensitive))
        return CheckedDataFileName(fileName, TimeHistoryExtension);
    return CheckedDataFileName(fileName, MeasurementExtension);
}

// The same choice of kind as CheckedAnyDataFileName, so each name gets the limit of the kind it is
// checked as.
qint64 MaxBytesOf(const QString& fileName) {
    return fileName.endsWith(TimeHistoryExtension, Qt::CaseInsensitive) ? MaxTimeHistoryFileBytes
                                                                        : MaxMeasurementFileBytes;
}

} // namespace

QByteArray TDataModule1::DataFileBytes(const QString& fileName) const {
    if (!files_) throw DatabaseError(QStringLiteral("The tables are not open."));
    return files_->read(CheckedAnyDataFileName(fileName), MaxBytesOf(fileName));
}

bool TDataModule1::DataFileExists(const QString& fileName) const {
    if (!files_) throw DatabaseError(QStringLiteral("The tables are not open."));
    return files_->exists(CheckedAnyDataFileName(fileName));
}

void TDataModule1::PutDataFile(const QString& fileName, const QByteArray& content) {
    if (!files_) throw DatabaseError(QStringLiteral("The tables are not open."));
    // The size is checked before the name, against the limit of the kind the extension gives.
    if (content.size() > MaxBytesOf(fileName)) {
        throw DatabaseError(
            QStringLiteral("%1 is larger than a file of its kind can be.").arg(fileName.left(100)));
    }
    files_->put(CheckedAnyDataFileName(fileName), content);
}

QList<StoredBytes> TDataModule1::DataFilesBytes(const QStringList& fileNames) const {
    if (!files_) throw DatabaseError(QStringLiteral("The tables are not open."));
    return readMany(fileNames, [](const QString& fileName) {
        return std::pair{CheckedAnyDataFileName(fileName), MaxBytesOf(fileName)};
    });
}

// Every entry is checked before anything is put, so one bad entry means no file is written.
void TDataModule1::PutDataFiles(const QList<std::pair<QString, QByteArray>>& files) {
    if (!files_) throw DatabaseError(QStringLiteral("The tables are not open."));
    QList<std::pair<QString, QByteArray>> checked;
    for (const auto& [fileName, content] : files) {
        if (content.size() > MaxBytesOf(fileName)) {
            throw DatabaseError(QStringLiteral("%1 is larger than a file of its kind can be.")
                                    .arg(fileName.left(100)));
        }
        checked.append({CheckedAnyDataFileName(fileName), content});
    }
    files_->putMany(checked);
}

void TDataModule1::RowKeysCopied() {
    if (!files_) throw DatabaseError(QStringLiteral("The tables are not open."));
    // Every RowKey field of every known table is passed on, so the engine numbers above the copied
    // keys.
    for (const TableDef& def : tables_) {
        for (const FieldDef& field : def.Fields) {
            if (field.Type == FieldType::RowKey) files_->rowKeysCopied(def.Table, field.Name);
        }
    }
}

void TDataModule1::SetCurrentDevice(std::uint16_t serialNo) {
    // A change of recorder clears the chosen measurement and time history; the same recorder keeps
    // them.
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
    // The row is read from the tables again on each call, so a row deleted meanwhile gives
    // std::nullopt.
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
