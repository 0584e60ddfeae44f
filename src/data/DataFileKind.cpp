/*
 * Maps a path to one of four data-file kinds, names each kind by its extension, and builds the
 * head of a read error from them. ReadAsKindText uses DataFileKindName to tell whether the path's
 * own suffix already states the kind, and adds why the file was read so only when it does not.
 */
#include "data/DataFileKind.h"

#include "data/VisibleText.h"

#include <QFileInfo>

namespace talvero {

DataFileKind KindOfDataFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toUpper();
    if (suffix == QLatin1String("THS")) return DataFileKind::TimeHistory;
    if (suffix == QLatin1String("VDP")) return DataFileKind::Dump;
    if (path.toUpper().contains(QLatin1String(".VDT"))) return DataFileKind::Measurement;
    return DataFileKind::Matrix;
}

QString DataFileKindName(DataFileKind kind) {
    switch (kind) {
    case DataFileKind::Measurement:
        return QStringLiteral("VDT");
    case DataFileKind::Matrix:
        return QStringLiteral("MTX");
    case DataFileKind::TimeHistory:
        return QStringLiteral("THS");
    case DataFileKind::Dump:
        // Dump leaves the switch, so the return after it serves Dump and any value outside the
        // enumerators.
        break;
    }
    return QStringLiteral("VDP");
}

QString ReadAsKindText(DataFileKind kind, const QString& path) {
    QString what, why;
    switch (kind) {
    case DataFileKind::Measurement:
        what = QStringLiteral("a measurement data file (.VDT)");
        why = QStringLiteral("its path holds \".VDT\"");
        break;
    case DataFileKind::Matrix:
        what = QStringLiteral("a QM460 matrix file (.MTX)");
        why = QStringLiteral("its path holds no \".VDT\"");
        break;
    case DataFileKind::TimeHistory:
        what = QStringLiteral("a time-history file (.THS)");
        break;
    case DataFileKind::Dump:
        what = QStringLiteral("a recorder dump file (.VDP)");
        break;
    }
    const QString name = VisibleText(QFileInfo(path).fileName());
    const bool ownExtension =
        QFileInfo(path).suffix().compare(DataFileKindName(kind), Qt::CaseInsensitive) == 0;
    // Time histories and dumps carry no reason, since their kind comes from the suffix alone.
    if (ownExtension || why.isEmpty())
        return QStringLiteral("%1 was read as %2 and does not read as one:").arg(name, what);
    return QStringLiteral("%1 was read as %2, since %3, and does not read as one:")
        .arg(name, what, why);
}

} // namespace talvero
