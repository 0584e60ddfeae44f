#include "database/ArchiveCopy.h"
#include "database/DataModule.h"
#include "database/SqlHelpers.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace talvero {

namespace {

using Row = QVariantList;

// Both engines' values made comparable: SQLite keeps flags as numbers, the server as
// booleans; both give integers in more than one width.
QVariant Normal(const QVariant& v, FieldType type) {
    if (v.isNull()) return QVariant();
    switch (type) {
    case FieldType::Word:
    case FieldType::Integer:
    case FieldType::RowKey:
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
    QSqlQuery q(dm.database());
    q.setForwardOnly(true);
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
            .arg(FieldListSql(def.FieldNames()), Quoted(def.Table), FieldListSql(KeyOf(def)));
    if (!q.exec(sql)) {
        throw DatabaseError(QStringLiteral("Cannot read %1 of %2: %3")
                                .arg(def.Table, dm.location(), q.lastError().text()));
    }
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
        parts << k + u'=' + row[i].toString();
    }
    return parts.join(u' ');
}

QHash<QString, Row> ByKey(const TableDef& def, const QList<Row>& rows) {
    QHash<QString, Row> map;
    for (const Row& row : rows)
        map.insert(KeyText(def, row), row);
    return map;
}

// Rows that differ only in a recorder's last number, when the target's is not lower.
bool SameButHigherLastNumber(const TableDef& def, const Row& source, const Row& target) {
    const int last = def.FieldNames().indexOf(QStringLiteral("LASTMEAS"));
    if (last < 0 || def.Table != QLatin1String("DEVICES")) return false;
    Row a = source;
    Row b = target;
    if (b[last].toLongLong() < a[last].toLongLong()) return false;
    a[last] = b[last];
    return a == b;
}

QStringList NamedFiles(const TDataModule1& dm) {
    QStringList names;
    for (const TableDef& def : dm.tables()) {
        if (!def.HasField(QStringLiteral("FILENAME"))) continue;
        QSqlQuery q =
            RunSql(dm.database(),
                   QStringLiteral("SELECT \"FILENAME\" FROM %1 ORDER BY 1").arg(Quoted(def.Table)));
        while (q.next())
            names << q.value(0).toString();
    }
    names.removeDuplicates();
    return names;
}

bool IsDataFileName(const QString& name) {
    return IsPlainFileName(name) && name.size() > 4 &&
           (name.endsWith(MeasurementExtension, Qt::CaseInsensitive) ||
            name.endsWith(TimeHistoryExtension, Qt::CaseInsensitive));
}

void Report(const ProgressLine& progress, const QString& line) {
    if (progress) progress(line);
}

void CopyFiles(const TDataModule1& from, TDataModule1& to, const ProgressLine& progress,
               ArchiveCopyResult& result) {
    const QStringList names = NamedFiles(from);
    qsizetype done = 0;
    for (const QString& name : names) {
        ++done;
        if (!IsDataFileName(name)) {
            result.Missing
                << QStringLiteral("\"%1\" is no data file name; passed over").arg(name.left(100));
            continue;
        }
        try {
            if (!from.DataFileExists(name)) {
                result.Missing << name;
                continue;
            }
            const QByteArray content = from.DataFileBytes(name);
            if (to.DataFileExists(name)) {
                if (to.DataFileBytes(name) == content) {
                    ++result.FilesPresent;
                } else {
                    result.Conflicts << QStringLiteral("file %1 differs in the target; left as "
                                                       "it is")
                                            .arg(name);
                }
            } else {
                to.PutDataFile(name, content);
                ++result.FilesCopied;
            }
        } catch (const DatabaseError&) {
            throw;
        } catch (const ConvertError& e) {
            // An unreadable or oversized file: reported, the copy goes on.
            result.Missing << name + QStringLiteral(": ") + e.text();
        }
        if (done % 500 == 0 || done == names.size()) {
            Report(progress, QStringLiteral("data files: %1 of %2").arg(done).arg(names.size()));
        }
    }
}

void CopyRows(const TDataModule1& from, TDataModule1& to, const TableDef& def,
              const ProgressLine& progress, ArchiveCopyResult& result) {
    const QList<Row> rows = ReadRows(from, def);
    const QHash<QString, Row> present = ByKey(def, ReadRows(to, def));
    const QStringList fields = def.FieldNames();
    const int last = fields.indexOf(QStringLiteral("LASTMEAS"));
    QStringList marks;
    for (qsizetype i = 0; i < fields.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(Quoted(def.Table), FieldListSql(fields), marks.join(u','));

    const QSqlDatabase db = to.database();
    Transaction transaction(db);
    QSqlQuery q(db);
    if (!q.prepare(insert)) {
        throw DatabaseError(QStringLiteral("Cannot write %1 of %2: %3")
                                .arg(def.Table, to.location(), q.lastError().text()));
    }
    qsizetype done = 0;
    for (const Row& row : rows) {
        ++done;
        const QString key = KeyText(def, row);
        const auto it = present.constFind(key);
        if (it == present.cend()) {
            for (int i = 0; i < row.size(); ++i)
                q.bindValue(i, row[i]);
            if (!q.exec()) {
                throw DatabaseError(QStringLiteral("Cannot write %1 %2 to %3: %4")
                                        .arg(def.Table, key, to.location(), q.lastError().text()));
            }
            ++result.RowsCopied;
        } else if (*it == row || SameButHigherLastNumber(def, row, *it)) {
            ++result.RowsPresent;
        } else if (last >= 0 && SameButHigherLastNumber(def, *it, row)) {
            // The target's recorder row lags behind: its number series moves up, so no
            // number of the copied measurements is given out again.
            RunSql(db,
                   QStringLiteral("UPDATE %1 SET \"LASTMEAS\" = ? WHERE \"SERIALNO\" = ?")
                       .arg(Quoted(def.Table)),
                   {row[last], row[fields.indexOf(QStringLiteral("SERIALNO"))]});
            ++result.RowsCopied;
        } else {
            result.Conflicts
                << QStringLiteral("%1 %2 differs in the target; left as it is").arg(def.Table, key);
        }
        if (done % 5000 == 0 || done == rows.size()) {
            Report(progress,
                   QStringLiteral("%1: %2 of %3 rows").arg(def.Table).arg(done).arg(rows.size()));
        }
    }
    transaction.commit();
    if (rows.isEmpty()) Report(progress, QStringLiteral("%1: no rows").arg(def.Table));
}

} // namespace

ArchiveCopyResult CopyArchive(const TDataModule1& from, TDataModule1& to,
                              const ProgressLine& progress) {
    ArchiveCopyResult result;
    CopyFiles(from, to, progress, result);
    for (const TableDef& def : from.tables()) {
        if (!FindTable(to.tables(), def.Table)) {
            throw DatabaseError(
                QStringLiteral("%1 has no table %2.").arg(to.location(), def.Table));
        }
        CopyRows(from, to, def, progress, result);
    }
    to.RowKeysCopied();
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
    for (const QString& name : names) {
        if (!IsDataFileName(name)) continue;
        try {
            if (!from.DataFileExists(name)) continue;
            if (!to.DataFileExists(name)) {
                differences << QStringLiteral("file %1 is missing in the target").arg(name);
            } else if (to.DataFileBytes(name) != from.DataFileBytes(name)) {
                differences << QStringLiteral("file %1 differs in the target").arg(name);
            } else {
                ++same;
            }
        } catch (const DatabaseError&) {
            throw;
        } catch (const ConvertError&) {
            // An unreadable file; reported by the copy already.
        }
    }
    Report(progress, QStringLiteral("data files: %1 named, %2 the same in the target")
                         .arg(names.size())
                         .arg(same));
    return differences;
}

} // namespace talvero
