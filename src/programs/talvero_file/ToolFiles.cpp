#include "ToolFiles.h"

#include "data/DumpFile.h"
#include "data/Errors.h"
#include "data/MeasurementFile.h"
#include "data/SummerTime.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace talvero::filetool {

FileKind KindOfFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toUpper();
    if (suffix == QLatin1String("VDT")) return FileKind::Measurement;
    if (suffix == QLatin1String("MTX")) return FileKind::Matrix;
    if (suffix == QLatin1String("THS")) return FileKind::TimeHistory;
    if (suffix == QLatin1String("VDP")) return FileKind::Dump;
    throw ConvertError(
        QStringLiteral("%1: unknown kind of file; expected .VDT, .MTX, .THS or .VDP.").arg(path));
}

QString KindName(FileKind kind) {
    switch (kind) {
    case FileKind::Measurement:
        return QStringLiteral("VDT");
    case FileKind::Matrix:
        return QStringLiteral("MTX");
    case FileKind::TimeHistory:
        return QStringLiteral("THS");
    case FileKind::Dump:
        break;
    }
    return QStringLiteral("VDP");
}

namespace {

// Dates in a dump are the recorder's standard time; they are shifted with the table
// that ships beside the program, as the program itself does.
void LoadProgramSummerTime() {
    const QString path =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("SZ.TXT"));
    try {
        LoadSummerTimeTable(path);
    } catch (const ConvertError& e) {
        QTextStream(stderr) << "talvero-file: warning: " << e.text() << "\n";
    }
}

} // namespace

LoadedFile LoadAnyFile(const QString& path) {
    LoadedFile file;
    file.kind = KindOfFile(path);
    switch (file.kind) {
    case FileKind::Measurement:
        LoadMeasurementFile(path, file.setup, file.data);
        break;
    case FileKind::Matrix:
        LoadMatrixFile(path, file.setup, file.data);
        break;
    case FileKind::TimeHistory:
        LoadTimeHistoryFile(path, file.setup, file.history);
        break;
    case FileKind::Dump: {
        LoadProgramSummerTime();
        const ReplyStatus status = LoadDumpFile(path, file.setup, file.data);
        if (!status.ok())
            throw ConvertError(QStringLiteral("%1 (Incorrect data, code %2)")
                                   .arg(status.Message)
                                   .arg(status.Code));
        break;
    }
    }
    return file;
}

LoadedFile LoadMeasurement(const QString& path) {
    if (KindOfFile(path) == FileKind::TimeHistory)
        throw ConvertError(QStringLiteral("%1 is a time history, not a measurement.").arg(path));
    return LoadAnyFile(path);
}

} // namespace talvero::filetool
