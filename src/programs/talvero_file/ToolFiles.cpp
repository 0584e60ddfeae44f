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

namespace {

// Dates in a dump are the recorder's standard time; they are shifted with the table
// that ships beside the program, as the program itself does.
SummerTimeTable ProgramSummerTime() {
    SummerTimeTable table;
    const QString path =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("SZ.TXT"));
    try {
        table.load(path);
    } catch (const ConvertError& e) {
        QTextStream(stderr) << "talvero-file: warning: " << e.text() << "\n";
    }
    return table;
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
        const ReplyStatus status = LoadDumpFile(path, file.setup, file.data, ProgramSummerTime());
        if (!status.ok())
            throw ConvertError(QStringLiteral("%1 (Incorrect data, code %2)")
                                   .arg(status.Message)
                                   .arg(status.Code));
        break;
    }
    }
    return file;
}

namespace {

std::uint16_t KeyPart(const char* option, const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 0 || value > MaxMeasNo)
        throw ConvertError(QStringLiteral("option %1: \"%2\" is no whole number from 0 to %3")
                               .arg(QLatin1String(option), text)
                               .arg(MaxMeasNo));
    return static_cast<std::uint16_t>(value);
}

} // namespace

std::optional<QString> TakeOption(QStringList& args, const QStringList& names) {
    std::optional<QString> value;
    for (int i = 0; i < args.size();) {
        if (!names.contains(args[i])) {
            ++i;
            continue;
        }
        if (i + 1 >= args.size())
            throw ConvertError(QStringLiteral("option %1 needs a value").arg(args[i]));
        value = args[i + 1];
        args.remove(i, 2);
    }
    return value;
}

MeasurementKey KeyOfMeasurement(const QString& path, const SettingTyp& setup,
                                const std::optional<QString>& serialNo,
                                const std::optional<QString>& measNo) {
    MeasurementKey key =
        MeasurementKey::FromFileName(path).value_or(MeasurementKey{setup.SerialNo, 0});
    if (serialNo) key.SerialNo = KeyPart("--serialno", *serialNo);
    if (measNo) key.MeasNo = KeyPart("--measno", *measNo);
    return key;
}

LoadedFile LoadMeasurement(const QString& path) {
    if (KindOfFile(path) == FileKind::TimeHistory)
        throw ConvertError(QStringLiteral("%1 is a time history, not a measurement.").arg(path));
    return LoadAnyFile(path);
}

} // namespace talvero::filetool
