/*
 * Copies one archive's data files and table rows into another without overwriting anything, and
 * compares two archives the same way. CopyArchive checks that the target has every source table,
 * copies the files named in FILENAME fields in batches, then copies each table's rows. Only rows
 * whose key the target lacks are inserted; differing rows are reported as conflicts, and a DEVICES
 * row behind only in LASTMEAS gets the source's higher number. Values pass through Normal and rows
 * are matched by KeyText, so both engines compare alike. A DatabaseError becomes
 * ArchiveCopyStopped with the counts committed so far.
 */
#include "database/ArchiveCopy.h"
#include "data/FileAccess.h"
#include "data/VisibleText.h"
#include "database/DataModule.h"
#include "database/SqlHelpers.h"
#include "database/StoreFaultText.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <optional>

namespace talvero {

namespace {

using Row = QVariantList;

// Both engines' values made comparable: SQLite keeps flags as numbers, the server as
// booleans; both give integers in more than one width.
QVariant Normal(const QVariant& v, FieldType type) {
    // A NULL stays null, so it matches only another NULL and never 0 or an empty text.
    if (v.isNull()) return QVariant();
    switch (type) {
    case FieldType::Word:
    case FieldType::Integer:
    case FieldType::RowKey:
        // An int 5 from one engine and a qlonglong 5 from the other both become qlonglong 5 and
        // compare equal.
        return QVariant(v.toLongLong());
    case FieldType::Real:
        return QVariant(v.toDouble());
    case FieldType::Flag:
        return QVariant(v.toBool());
    case FieldType::Text:
    case FieldType::Memo:
        break;
    }
    return QVariant(v.toString());
}

QStringList KeyOf(const TableDef& def) {
    // The declared key comes first, then a RowKey field; only a table with neither is keyed by
    // every field.
    if (!def.Key.isEmpty()) return def.Key;
    for (const FieldDef& f : def.Fields) {
        if (f.Type == FieldType::RowKey) return {f.Name};
    }
    return def.FieldNames(); // no key: the whole row is its identity
}

QString FieldListSql(const QStringList& fields) {
    QStringList quoted;
    for (const QString& f : fields)
        quoted << Quoted(f);
    return quoted.join(QStringLiteral(", "));
}

QList<Row> ReadRows(const TDataModule1& dm, const TableDef& def) {
    QList<Row> rows;
    // Ordering by key gives a stable row order on both engines.
    QSqlQuery q = RunSql(dm.database(), QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                            .arg(FieldListSql(def.FieldNames()), Quoted(def.Table),
                                                 FieldListSql(KeyOf(def))));
    while (q.next()) {
        Row row;
        for (int i = 0; i < def.Fields.size(); ++i)
            row << Normal(q.value(i), def.Fields[i].Type);
        rows << row;
    }
    return rows;
}

QString KeyText(const TableDef& def, const Row& row) {
    QStringList parts;
    for (const QString& k : KeyOf(def)) {
        const int i = def.FieldNames().indexOf(k);
        // Each key field is shown as name=value, e.g. fields A and B holding 12 and 3 give "A=12
        // B=3"; VisibleText escapes control characters so they never reach a message raw.
        parts << k + u'=' + VisibleText(row[i].toString());
    }
    return parts.join(u' ');
}

QHash<QString, Row> ByKey(const TableDef& def, const QList<Row>& rows) {
    QHash<QString, Row> map;
    // Rows with the same key text replace one another, so the last one read stands for the key.
    for (const Row& row : rows)
        map.insert(KeyText(def, row), row);
    return map;
}

// The target's row of the same key, read anew; none when it has none.
std::optional<Row> TargetRow(const TDataModule1& to, const TableDef& def, const Row& row) {
    const QStringList key = KeyOf(def);
    QStringList where;
    for (const QString& k : key)
        where << Quoted(k) + QStringLiteral(" = ?");
    QSqlQuery q(to.database());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                       .arg(FieldListSql(def.FieldNames()), Quoted(def.Table),
                            where.join(QStringLiteral(" AND "))))) {
        ThrowSqlError(to.database(), q.lastError());
    }
    // Values are bound in key order, matching the "= ?" placeholders of the WHERE clause.
    for (const QString& k : key)
        q.addBindValue(row[def.FieldNames().indexOf(k)]);
    if (!q.exec()) ThrowSqlError(to.database(), q.lastError());
    if (!q.next()) return std::nullopt;
    Row found;
    for (int i = 0; i < def.Fields.size(); ++i)
        found << Normal(q.value(i), def.Fields[i].Type);
    return found;
}

// Rows that differ only in a recorder's last number, when the target's is not lower.
bool SameButHigherLastNumber(const TableDef& def, const Row& source, const Row& target) {
    const int last = def.FieldNames().indexOf(QStringLiteral("LASTMEAS"));
    if (last < 0 || def.Table != QLatin1String("DEVICES")) return false;
    Row a = source;
    Row b = target;
    // A target whose LASTMEAS is lower never counts as the same.
    if (b[last].toLongLong() < a[last].toLongLong()) return false;
    // Example: source 120, target 150, all else equal; the source copy takes 150, the rows match,
    // and the result is true.
    a[last] = b[last];
    return a == b;
}

// The kind of data file a table's rows name.
QString ExtensionOf(const TableDef& def) {
    return def.Table == QLatin1String("TIMEHISTS") ? TimeHistoryExtension : MeasurementExtension;
}

// Why a row's FILENAME is refused: it is no plain data-file name of its table's kind in
// the data folder, so that the program would refuse to use it anyway. Empty when fine.
QString Refusal(const TableDef& def, const Row& row) {
    const int field = def.FieldNames().indexOf(QStringLiteral("FILENAME"));
    if (field < 0) return {};
    const QString name = row[field].toString();
    try {
        // CheckedDataFileName throws DatabaseError for a refused name; catching it turns the
        // refusal into a report line.
        CheckedDataFileName(name, ExtensionOf(def));
        return {};
    } catch (const DatabaseError&) {
        return QStringLiteral("%1 %2: the file name \"%3\" is no plain %4 file name in the data "
                              "folder; the row was not copied")
            .arg(def.Table, KeyText(def, row), VisibleText(name.left(100)), ExtensionOf(def));
    }
}

// The data files the rows name, each once; refused names are left out (their rows are
// reported on their own).
QStringList NamedFiles(const TDataModule1& dm) {
    QStringList names;
    for (const TableDef& def : dm.tables()) {
        if (!def.HasField(QStringLiteral("FILENAME"))) continue;
        QSqlQuery q =
            RunSql(dm.database(),
                   QStringLiteral("SELECT \"FILENAME\" FROM %1 ORDER BY 1").arg(Quoted(def.Table)));
        while (q.next()) {
            const QString name = q.value(0).toString();
            try {
                // A refused name is skipped without a word here, because its row is reported by
                // Refusal.
                names << CheckedDataFileName(name, ExtensionOf(def));
            } catch (const DatabaseError&) {
            }
        }
    }
    // Rows of several tables may name one file, and it is copied once.
    names.removeDuplicates();
    return names;
}

void Report(const ProgressLine& progress, const QString& line) {
    if (progress) progress(line);
}

// Files go in batches: a server is asked once per batch for the source's files, once
// for the target's, and written once, instead of several times per file.
constexpr qsizetype FileBatch = 64;
// Rows go in batches of one statement each.
constexpr qsizetype RowBatch = 100;

// The text of a file's ConvertError; a DatabaseError (the store itself failed) stops the
// copy as it would have for one file alone.
QString ReadError(const StoredBytes& file) {
    if (!file.Error) return {};
    try {
        // The stored exception is rethrown to tell its type; a DatabaseError, or any type other
        // than ConvertError, leaves this function and stops the copy.
        std::rethrow_exception(file.Error);
    } catch (const DatabaseError&) {
        throw;
    } catch (const ConvertError& e) {
        return e.text();
    }
}

void CopyFiles(const TDataModule1& from, TDataModule1& to, const ProgressLine& progress,
               ArchiveCopyResult& result) {
    const QStringList names = NamedFiles(from);
    result.FilesNamed = names.size();
    for (qsizetype start = 0; start < names.size(); start += FileBatch) {
        const QStringList batch = names.mid(start, FileBatch);
        // source[i] is read in step with batch[i] below.
        const QList<StoredBytes> source = from.DataFilesBytes(batch);
        QStringList present;
        for (qsizetype i = 0; i < batch.size(); ++i) {
            if (source[i].Exists && !source[i].Error) present << batch[i];
        }
        // The target is asked only for files present and readable in the source; target[t] is
        // therefore advanced only for those names, keeping both lists aligned.
        const QList<StoredBytes> target = to.DataFilesBytes(present);
        QList<std::pair<QString, QByteArray>> toPut;
        qint64 same = 0;
        qsizetype t = 0;
        for (qsizetype i = 0; i < batch.size(); ++i) {
            const QString& name = batch[i];
            if (!source[i].Exists) {
                // Called for its throw alone: a DatabaseError stored with a missing file still
                // stops the copy, while a ConvertError's text is dropped.
                ReadError(source[i]);
                result.Missing << name;
                continue;
            }
            if (const QString error = ReadError(source[i]); !error.isEmpty()) {
                // An unreadable or oversized file: reported, the copy goes on.
                result.Missing << name + QStringLiteral(": ") + error;
                continue;
            }
            const StoredBytes& there = target[t++];
            if (!there.Exists) {
                // As above, a store failure on the target side stops the copy even though the file
                // is simply absent there.
                ReadError(there);
                toPut.append({name, source[i].Content});
            } else if (const QString error = ReadError(there); !error.isEmpty()) {
                result.Missing << name + QStringLiteral(": ") + error;
            } else if (there.Content == source[i].Content) {
                ++same;
            } else {
                result.Conflicts
                    << QStringLiteral("file %1 differs in the target; left as it is").arg(name);
            }
        }
        // The new files of a batch are written in one call, after every file of the batch was
        // compared.
        to.PutDataFiles(toPut);
        result.FilesCopied += toPut.size();
        result.FilesPresent += same;
        // Every file number the batch covers is tested, so a report comes at each 500th file and
        // at the last one; with 1000 files, the eighth batch (449 to 512) reports 500.
        for (qsizetype done = start + 1; done <= start + batch.size(); ++done) {
            if (done % 500 == 0 || done == names.size()) {
                Report(progress,
                       QStringLiteral("data files: %1 of %2").arg(done).arg(names.size()));
            }
        }
    }
}

void CopyRows(const TDataModule1& from, TDataModule1& to, const TableDef& def,
              const ProgressLine& progress, ArchiveCopyResult& result) {
    const QList<Row> rows = ReadRows(from, def);
    // The target's rows are read once; present is not updated while the table is copied.
    const QHash<QString, Row> present = ByKey(def, ReadRows(to, def));
    const QStringList fields = def.FieldNames();
    const int last = fields.indexOf(QStringLiteral("LASTMEAS"));
    QStringList marks;
    // One placeholder per field, joined below into one "(?,…)" group per absent row.
    for (qsizetype i = 0; i < fields.size(); ++i)
        marks << QStringLiteral("?");
    // Another copy into the same target may write the same row between our look and our
    // insert: the row is then compared, not written twice (both engines know the clause).
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES %3 ON CONFLICT DO NOTHING "
                                          "RETURNING %4")
                               .arg(Quoted(def.Table), FieldListSql(fields));

    QList<Row> toCopy;
    for (const Row& row : rows) {
        // Refused rows are never inserted or counted among copied or present rows.
        if (const QString refusal = Refusal(def, row); !refusal.isEmpty()) {
            result.Refused << refusal;
        } else {
            toCopy << row;
        }
    }
    qsizetype absent = 0;
    // This count only feeds the announcement; each batch tests presence again by the same key
    // text.
    for (const Row& row : toCopy)
        absent += present.contains(KeyText(def, row)) ? 0 : 1;
    if (absent > 0) {
        Report(progress, QStringLiteral("%1: %2 of %3 rows to copy")
                             .arg(def.Table)
                             .arg(absent)
                             .arg(toCopy.size()));
    }

    // Counted into the result once committed: a copy cut off in the middle of a table
    // says only what the target really holds.
    qint64 copied = 0;
    qint64 same = 0;
    QStringList conflicts;
    // compare returns false only when the rows differ in nothing but a lower LASTMEAS in the
    // target; the caller then raises that number.
    const auto compare = [&](const QString& key, const Row& row, const Row& there) {
        // An identical row, or one whose LASTMEAS is only behind the target's, counts as already
        // present.
        if (there == row || SameButHigherLastNumber(def, row, there)) {
            ++same;
            return true;
        }
        // Here the target lags behind the source, and this is no conflict.
        if (last >= 0 && SameButHigherLastNumber(def, there, row)) return false;
        conflicts
            << QStringLiteral("%1 %2 differs in the target; left as it is").arg(def.Table, key);
        return true;
    };

    const QSqlDatabase db = to.database();
    // All inserts and updates of one table run in this transaction, and the counters reach result
    // only after commit.
    Transaction transaction(db);
    const QString keys = FieldListSql(KeyOf(def));
    QList<int> keyFields;
    for (const QString& k : KeyOf(def))
        keyFields << static_cast<int>(fields.indexOf(k));
    qsizetype done = 0;
    for (qsizetype start = 0; start < toCopy.size(); start += RowBatch) {
        const QList<Row> batch = toCopy.mid(start, RowBatch);
        // The rows the target lacks go in one statement; it names those it wrote.
        QVariantList values;
        qsizetype absentRows = 0;
        for (const Row& row : batch) {
            if (present.contains(KeyText(def, row))) continue;
            values << row;
            ++absentRows;
        }
        QHash<QString, int> written;
        if (absentRows > 0) {
            QStringList rowMarks;
            for (qsizetype i = 0; i < absentRows; ++i)
                rowMarks << u'(' + marks.join(u',') + u')';
            // The first arg call filled %1 and %2, so this fills the remaining %3 and %4; two
            // absent rows of three fields give "VALUES (?,?,?), (?,?,?) … RETURNING" plus the key
            // fields.
            const QString sql = insert.arg(rowMarks.join(QStringLiteral(", ")), keys);
            QSqlQuery* q = nullptr;
            std::optional<QSqlQuery> once;
            // Every full batch has the same statement text, so it goes through RunPreparedSql,
            // which yields a query reference; a shorter batch runs once in a local query.
            if (absentRows == RowBatch) {
                q = &RunPreparedSql(db, sql, values);
            } else {
                once = RunSql(db, sql, values);
                q = &*once;
            }
            while (q->next()) {
                // A row of nulls with only the key positions filled lets KeyText build the same
                // text as for a source row.
                Row key(def.Fields.size());
                for (qsizetype k = 0; k < keyFields.size(); ++k)
                    key[keyFields[k]] =
                        Normal(q->value(static_cast<int>(k)), def.Fields[keyFields[k]].Type);
                // A count rather than a set, so two batch rows with one key text each match one
                // returned row.
                ++written[KeyText(def, key)];
            }
        }
        for (const Row& row : batch) {
            ++done;
            const QString key = KeyText(def, row);
            const auto it = present.constFind(key);
            bool handled = false;
            if (it != present.cend()) {
                handled = compare(key, row, *it);
            } else if (written.value(key) > 0) {
                // A row that this batch's statement wrote itself.
                --written[key];
                ++copied;
                handled = true;
            } else if (const std::optional<Row> there = TargetRow(to, def, row)) {
                // Neither present before nor returned: another copy may have inserted it meanwhile
                // and ON CONFLICT skipped it, so the target's row is read anew and compared.
                handled = compare(key, row, *there);
            } else {
                conflicts << QStringLiteral("%1 %2 could not be written: another row of the "
                                            "target holds its place; left as it is")
                                 .arg(def.Table, key);
                handled = true;
            }
            // Reached only for a DEVICES row whose LASTMEAS is lower in the target; the source's
            // higher number is set on the row with the same SERIALNO.
            if (!handled) {
                // The target's recorder row lags behind: its number series moves up, so no
                // number of the copied measurements is given out again.
                RunSql(db,
                       QStringLiteral("UPDATE %1 SET \"LASTMEAS\" = ? WHERE \"SERIALNO\" = ?")
                           .arg(Quoted(def.Table)),
                       {row[last], row[fields.indexOf(QStringLiteral("SERIALNO"))]});
                ++copied;
            }
            // Progress is reported at every 5000th row and at the last one.
            if (done % 5000 == 0 || done == toCopy.size()) {
                Report(progress, QStringLiteral("%1: %2 of %3 rows")
                                     .arg(def.Table)
                                     .arg(done)
                                     .arg(toCopy.size()));
            }
        }
    }
    // Counts are taken only after this commit.
    transaction.commit();
    result.RowsCopied += copied;
    result.RowsPresent += same;
    result.Conflicts << conflicts;
    // A table with nothing to copy is still named, so every table shows in the progress.
    if (toCopy.isEmpty()) Report(progress, QStringLiteral("%1: no rows").arg(def.Table));
}

// Why the copy stopped, what the target holds of it and what to do.
QString StoppedText(const TDataModule1& from, const TDataModule1& to, const DatabaseError& e,
                    const ArchiveCopyResult& done) {
    QString cause = e.text();
    if (e.fault() == StoreFault::ConnectionLost) {
        // The only server of the two, or both when both are.
        const bool fromServer = from.dataDir().isEmpty();
        const bool toServer = to.dataDir().isEmpty();
        // An archive with an empty data folder counts as the server; if neither is one, the
        // source's location is named.
        const QString where = fromServer && toServer
                                  ? from.location() + QStringLiteral(" or ") + to.location()
                                  : (toServer ? to.location() : from.location());
        // Only the first line of the reason goes into the sentence.
        cause =
            FaultSentence(e.fault(), FaultPlace::Server, where, e.reason().section(u'\n', 0, 0));
        cause += u'.';
    }
    // The singular word is used only for exactly 1.
    const auto count = [](qint64 n, const char* one, const char* many) {
        return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
    };
    return QStringLiteral("The copy stopped: %1\n"
                          "Copied before it stopped, and kept in %2: %3 of %4 and %5 (%6 and %7 "
                          "were there already).\n"
                          "Run the same command again to complete the copy; nothing is "
                          "doubled.")
        .arg(cause, to.location(), QString::number(done.FilesCopied),
             count(done.FilesNamed, "data file", "data files"),
             count(done.RowsCopied, "row", "rows"),
             count(done.FilesPresent, "data file", "data files"),
             count(done.RowsPresent, "row", "rows"));
}

} // namespace

ArchiveCopyResult CopyArchive(const TDataModule1& from, TDataModule1& to,
                              const ProgressLine& progress) {
    for (const TableDef& def : from.tables()) {
        // Checked before anything is written, so a missing table stops the copy with the target
        // unchanged.
        if (!FindTable(to.tables(), def.Table)) {
            throw DatabaseError(
                QStringLiteral("%1 has no table %2.").arg(to.location(), def.Table));
        }
    }
    ArchiveCopyResult result;
    try {
        CopyFiles(from, to, progress, result);
        for (const TableDef& def : from.tables())
            CopyRows(from, to, def, progress, result);
        // Reached only after every table's rows were copied without error.
        to.RowKeysCopied();
    } catch (const DatabaseError& e) {
        // The counts gathered so far travel with the error and with its text.
        throw ArchiveCopyStopped(StoppedText(from, to, e, result), e, result);
    }
    return result;
}

QStringList CompareArchives(const TDataModule1& from, const TDataModule1& to,
                            const ProgressLine& progress) {
    QStringList differences;
    for (const TableDef& def : from.tables()) {
        const QList<Row> rows = ReadRows(from, def);
        const QHash<QString, Row> target = ByKey(def, ReadRows(to, def));
        qsizetype same = 0;
        for (const Row& row : rows) {
            // Refused rows count neither as differences nor as the same.
            if (!Refusal(def, row).isEmpty()) continue; // reported by the copy
            const QString key = KeyText(def, row);
            const auto it = target.constFind(key);
            if (it == target.cend()) {
                differences << QStringLiteral("%1 %2 is missing in the target").arg(def.Table, key);
            } else if (*it != row && !SameButHigherLastNumber(def, row, *it)) {
                differences << QStringLiteral("%1 %2 differs in the target").arg(def.Table, key);
            } else {
                ++same;
            }
        }
        Report(progress, QStringLiteral("%1: %2 rows in the source, %3 in the target, %4 the same")
                             .arg(def.Table)
                             .arg(rows.size())
                             .arg(target.size())
                             .arg(same));
    }
    const QStringList names = NamedFiles(from);
    qsizetype same = 0;
    for (qsizetype start = 0; start < names.size(); start += FileBatch) {
        const QStringList batch = names.mid(start, FileBatch);
        const QList<StoredBytes> source = from.DataFilesBytes(batch);
        // Unlike the copy, the target is asked for every name, so target[i] lines up with batch[i]
        // directly.
        const QList<StoredBytes> target = to.DataFilesBytes(batch);
        for (qsizetype i = 0; i < batch.size(); ++i) {
            if (!source[i].Exists) {
                ReadError(source[i]);
                continue;
            }
            if (!target[i].Exists) {
                ReadError(target[i]);
                differences << QStringLiteral("file %1 is missing in the target").arg(batch[i]);
                continue;
            }
            // An unreadable file was reported by the copy already.
            if (!ReadError(target[i]).isEmpty() || !ReadError(source[i]).isEmpty()) continue;
            // Reached only when both files read without error; a DatabaseError from either one
            // still throws.
            if (target[i].Content != source[i].Content) {
                differences << QStringLiteral("file %1 differs in the target").arg(batch[i]);
            } else {
                ++same;
            }
        }
    }
    Report(progress, QStringLiteral("data files: %1 named, %2 the same in the target")
                         .arg(names.size())
                         .arg(same));
    return differences;
}

} // namespace talvero
