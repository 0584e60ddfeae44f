#include "data/DataFileKind.h"

#include "data/Errors.h"
#include "data/VisibleText.h"

#include <QFileInfo>

namespace talvero {

DataFileKind KindOfDataFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toUpper();
    if (suffix == QLatin1String("THS")) return DataFileKind::TimeHistory;
    if (suffix == QLatin1String("VDP")) return DataFileKind::Dump;
    if (suffix == QLatin1String("VDT") ||
        QFileInfo(path).path().toUpper().contains(QLatin1String(".VDT")))
        return DataFileKind::Measurement;
    if (suffix == QLatin1String("MTX")) return DataFileKind::Matrix;
    throw ConvertError(
        QStringLiteral("%1: unknown kind of file; expected .VDT, .MTX, .THS or .VDP.")
            .arg(VisibleText(path)));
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
        break;
    }
    return QStringLiteral("VDP");
}

} // namespace talvero
