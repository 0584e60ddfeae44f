// Data files in the folder that no row names: what a crash between writing the file and
// committing its rows leaves. They are found at start-up and can be brought in under the
// recorder and number their names give, as the store would have done.

#include "database/DataFileStore.h"
#include "database/DataModule.h"
#include "database/SqlHelpers.h"

#include <QDir>
#include <QSet>

namespace talvero {

namespace {

// The key of a name exactly as this program writes it ("0005000A.VDT"); other names
// ("sample.vdt", a user's "copy of 00050001.VDT") are not ours to take.
std::optional<MeasurementKey> KeyOfOwnName(const QString& name, bool& measurement) {
    // A key with measurement number 0 is rejected even when the name parses.
    const std::optional<MeasurementKey> key = MeasurementKey::FromFileName(name);
    if (!key || key->MeasNo == 0) return std::nullopt;
    // The name must equal the name the key itself builds, and the comparison is case-sensitive.
    // The out flag is set only when a name matches, and it tells which kind of file matched.
    if (name == key->MeasurementFileName()) {
        measurement = true;
        return key;
    }
    if (name == key->TimeHistoryFileName()) {
        measurement = false;
        return key;
    }
    return std::nullopt;
}

} // namespace

QStringList TDataModule1::UnnamedDataFiles() const {
    // Without a data folder or an open store the answer is an empty list, not an error.
    if (dataDir_.isEmpty() || !isOpen()) return {};
    QSet<QString> named;
    // A missing table is skipped, and no files count as named by it.
    for (const QString& table : {QStringLiteral("MATRICES"), QStringLiteral("TIMEHISTS")}) {
        if (!hasTable(table)) continue;
        QSqlQuery q =
            RunSql(database(), QStringLiteral("SELECT \"FILENAME\" FROM %1").arg(Quoted(table)));
        // Names are upper-cased here and again on the lookup below, so a row matches its file
        // whatever the case of either.
        while (q.next())
            named.insert(q.value(0).toString().toUpper());
    }
    QStringList unnamed;
    // Hidden files are listed too, and the result is sorted by name.
    const QStringList files = QDir(dataDir_).entryList(
        {QStringLiteral("*.VDT"), QStringLiteral("*.THS")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : files) {
        bool measurement = false;
        // A file is listed only if it carries this program's exact naming and no row in either
        // table names it.
        if (KeyOfOwnName(name, measurement) && !named.contains(name.toUpper())) unnamed << name;
    }
    return unnamed;
}

// Each check that needs no transaction runs first: the naming, the recorder in the file against
// the one in the name, and whether the target table exists. Only then does the transaction insert
// the rows.
AddedRow TDataModule1::AdoptDataFile(const QString& fileName, const RecorderFacts& recorder,
                                     DateTime begin, DateTime end) {
    bool measurement = false;
    const std::optional<MeasurementKey> key = KeyOfOwnName(fileName, measurement);
    if (!key) {
        throw DatabaseError(
            QStringLiteral("%1 is not named as this program names its data files.").arg(fileName));
    }
    // For example, a file named for recorder 5 whose setup says recorder 6 is refused and left as
    // it is.
    if (recorder.SerialNo != key->SerialNo) {
        throw DatabaseError(QStringLiteral("%1 holds data of recorder No. %2, not of recorder "
                                           "No. %3 that its name gives; it was left as it is.")
                                .arg(fileName)
                                .arg(recorder.SerialNo)
                                .arg(key->SerialNo));
    }
    // Which table gets the row follows from which naming form the file matched.
    const QString table = measurement ? QStringLiteral("MATRICES") : QStringLiteral("TIMEHISTS");
    if (!hasTable(table)) {
        throw DatabaseError(
            QStringLiteral("These tables keep no %1; %2 was left as it is.").arg(table, fileName));
    }
    const QSqlDatabase db = database();
    AddedRow added{false, key->SerialNo, key->MeasNo, fileName};
    try {
        Transaction transaction(db);
        // The numbers are locked inside the transaction and before the check below, so the check
        // and the inserts run under that lock.
        files_->lockNumbers(key->SerialNo);
        // UNION ALL over both tables means a number already used by either a measurement or a time
        // history of this recorder blocks the file; one row is enough for next() to succeed.
        if (RunSql(db,
                   QStringLiteral("SELECT 1 FROM \"MATRICES\" WHERE \"SERIALNO\" = ? AND "
                                  "\"MEASNO\" = ? UNION ALL SELECT 1 FROM \"TIMEHISTS\" "
                                  "WHERE \"SERIALNO\" = ? AND \"MEASNO\" = ?"),
                   {key->SerialNo, key->MeasNo, key->SerialNo, key->MeasNo})
                .next()) {
            throw DatabaseError(QStringLiteral("Number %1 of recorder No. %2 is held by another "
                                               "row; %3 was left as it is.")
                                    .arg(key->MeasNo)
                                    .arg(key->SerialNo)
                                    .arg(fileName));
        }
        QSqlQuery device = RunSql(
            db, QStringLiteral("SELECT \"LASTMEAS\" FROM \"DEVICES\" WHERE \"SERIALNO\" = ?"),
            {key->SerialNo});
        // An unknown recorder gets a DEVICES row built from the file's facts, with LASTMEAS set to
        // this number and DESC set, for example, to "Recorder No. 5".
        if (!device.next()) {
            RunSql(db,
                   QStringLiteral("INSERT INTO \"DEVICES\" (\"SERIALNO\", \"MODEL\", \"DESC\", "
                                  "\"WIND\", \"TEMP\", \"LASTMEAS\") VALUES (?, ?, ?, ?, ?, ?)"),
                   {key->SerialNo, recorder.Model,
                    QStringLiteral("Recorder No. %1").arg(key->SerialNo), recorder.Wind,
                    recorder.Temp, key->MeasNo});
            added.RecorderAdded = true;
        } else if (device.value(0).toUInt() < key->MeasNo) {
            // The number was given out: the next store goes on above it.
            RunSql(db,
                   QStringLiteral("UPDATE \"DEVICES\" SET \"LASTMEAS\" = ? WHERE \"SERIALNO\" = ?"),
                   {key->MeasNo, key->SerialNo});
        }
        if (measurement) {
            RunSql(db,
                   QStringLiteral("INSERT INTO \"MATRICES\" (\"SERIALNO\", \"MEASNO\", "
                                  "\"FILENAME\", \"BEGIN\", \"END\") VALUES (?, ?, ?, ?, ?)"),
                   {key->SerialNo, key->MeasNo, fileName, begin, end});
        } else {
            // A time history keeps only begin, as its DATE; end is not used.
            RunSql(db,
                   QStringLiteral("INSERT INTO \"TIMEHISTS\" (\"SERIALNO\", \"MEASNO\", "
                                  "\"FILENAME\", \"DATE\") VALUES (?, ?, ?, ?)"),
                   {key->SerialNo, key->MeasNo, fileName, begin});
        }
        // The commit is reached only after every statement above has run without throwing.
        transaction.commit();
    } catch (const DatabaseError& e) {
        // The rethrown error keeps the fault, reason and place of the original and adds the file's
        // name to its text.
        throw DatabaseError(failureText(e, QStringLiteral("%1 was not brought in").arg(fileName)),
                            e.fault(), e.reason(), e.where());
    }
    return added;
}

} // namespace talvero
