/*
 * Loads any file the tool accepts into one LoadedFile, and parses command-line values that several
 * commands share. LoadAnyFile gets the kind from the path through KindOfFile, then LoadFileOfKind
 * picks the reader. Measurement and time-history files go to either program's reader by the tag on
 * their first line; matrices and dumps go to the first program's readers. TakeOption removes
 * options with their values, so callers can treat whatever remains as the file or as unknown
 * options. KeyOf builds a measurement's key from the file name, the setup's serial number and any
 * --serialno or --measno overrides.
 */
#include "ToolFiles.h"

#include "data/Errors.h"
#include "data/FileAccess.h"
#include "data/MeasurementFile.h"
#include "data/ProgramFolders.h"
#include "data/SummerTime.h"
#include "data/TextLines.h"
#include "edition_zk3/Zk3FileFormat.h"
#include "edition_zk3/Zk3MeasurementFile.h"
#include "edition_zk3/Zk3TimeHistoryFile.h"
#include "link/DumpFile.h"

#include <QTextStream>

namespace talvero::filetool {

namespace {

// Dates in a dump are the recorder's standard time; they are shifted with the table
// that ships with the program (CompanionFile), as the program itself does.
SummerTimeTable ProgramSummerTime() {
    // A table that cannot be loaded only warns on stderr, and the table is returned as load left
    // it, so loading the dump still goes on.
    SummerTimeTable table;
    const QString path = CompanionFile(QStringLiteral("SZ.TXT"));
    try {
        table.load(path);
    } catch (const ConvertError& e) {
        QTextStream(stderr) << "talvero-file: warning: " << e.text() << "\n";
    }
    return table;
}

// Stops at the first CR or LF, so the tag reads the same in CRLF and LF files; content with no
// line end is returned whole.
QByteArray FirstLine(const QByteArray& content) {
    qsizetype end = 0;
    while (end < content.size() && content[end] != '\r' && content[end] != '\n')
        ++end;
    return content.left(end);
}

// .VDT and .THS files of both programs: the tag decides which reader takes the file.
void LoadTaggedFile(const QString& path, LoadedFile& file) {
    const bool measurement = file.kind == FileKind::Measurement;
    const QByteArray content =
        ReadRegularFile(path, measurement ? MaxMeasurementFileBytes : MaxTimeHistoryFileBytes);
    TextLineReader lines(path, content);
    // Any tag not recognised as TALVERO_ZK3 goes to the first program's readers, whose errors pass
    // out unchanged; file.program is set only on the Zk3 path.
    if (zk3::ProgramOfTag(QString::fromLatin1(FirstLine(content))) != zk3::FileProgram::Zk3) {
        if (measurement)
            ReadMeasurementFile(lines, file.setup, file.data);
        else
            ReadTimeHistoryFile(lines, file.setup, file.history);
        return;
    }
    file.program = Program::Zk3;
    try {
        if (measurement)
            zk3::ReadMeasurementFile(lines, file.zk3Setup, file.zk3Data);
        else
            zk3::ReadTimeHistoryFile(lines, file.zk3Setup, file.history);
    } catch (const zk3::EInvalidFileFormat& e) {
        // The subspan readers' format errors are rethrown as ConvertError with the path in front.
        throw ConvertError(QStringLiteral("%1: %2").arg(path, e.text()));
    }
}

void LoadFileOfKind(const QString& path, LoadedFile& file) {
    switch (file.kind) {
    case FileKind::Measurement:
    case FileKind::TimeHistory:
        LoadTaggedFile(path, file);
        break;
    case FileKind::Matrix:
        LoadMatrixFile(path, file.setup, file.data);
        break;
    case FileKind::Dump: {
        // A failed dump load becomes a ConvertError holding the status message, a text chosen by
        // the code (NoRecordedData or anything else), and the numeric code.
        const ReplyStatus status = LoadDumpFile(path, file.setup, file.data, ProgramSummerTime());
        if (!status.ok())
            throw ConvertError(
                QStringLiteral("%1 (%2, code %3)")
                    .arg(status.Message, status.Code == link_result::NoRecordedData
                                             ? QStringLiteral("No recorded data available")
                                             : QStringLiteral("Incorrect data"))
                    .arg(status.Code));
        break;
    }
    }
}

} // namespace

QString ProgramName(Program program) {
    return zk3::FileProgramName(program == Program::Zk3 ? zk3::FileProgram::Zk3
                                                        : zk3::FileProgram::Talvero);
}

LoadedFile LoadAnyFile(const QString& path) {
    LoadedFile file;
    file.kind = KindOfFile(path);
    // kind is set before ReadAsKind so that LoadFileOfKind can switch on it.
    ReadAsKind(file.kind, path, [&] { LoadFileOfKind(path, file); });
    return file;
}

namespace {

// Accepts 0..MaxMeasNo after trimming, for both --serialno and --measno; anything else throws with
// the option's name.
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

// Removes every occurrence of any of the names together with the following value, and returns the
// last value; a name as the final argument throws. For example, [-o a.pdf x -o b.pdf] becomes [x]
// and returns b.pdf.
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

namespace {

// A file name such as 007B0002.VDT supplies both numbers; otherwise the key is the setup's serial
// number with measurement 0. Each given option then overrides its own part.
MeasurementKey KeyOf(const QString& path, std::uint16_t setupSerialNo,
                     const std::optional<QString>& serialNo, const std::optional<QString>& measNo) {
    MeasurementKey key =
        MeasurementKey::FromFileName(path).value_or(MeasurementKey{setupSerialNo, 0});
    if (serialNo) key.SerialNo = KeyPart("--serialno", *serialNo);
    if (measNo) key.MeasNo = KeyPart("--measno", *measNo);
    return key;
}

} // namespace

MeasurementKey KeyOfMeasurement(const QString& path, const SettingTyp& setup,
                                const std::optional<QString>& serialNo,
                                const std::optional<QString>& measNo) {
    return KeyOf(path, setup.SerialNo, serialNo, measNo);
}

MeasurementKey KeyOfMeasurement(const QString& path, const zk3::SettingTyp& setup,
                                const std::optional<QString>& serialNo,
                                const std::optional<QString>& measNo) {
    return KeyOf(path, setup.SerialNo, serialNo, measNo);
}

void RequireTalveroFile(const LoadedFile& file, const QString& path) {
    if (file.program == Program::Zk3)
        throw ConvertError(
            QStringLiteral("%1 is a file of TALVERO_ZK3; this command reads files of TALVERO only.")
                .arg(path));
}

// A time history is refused by its path's kind, before the file is read.
LoadedFile LoadAnyMeasurement(const QString& path) {
    if (KindOfFile(path) == FileKind::TimeHistory)
        throw ConvertError(QStringLiteral("%1 is a time history, not a measurement.").arg(path));
    return LoadAnyFile(path);
}

LoadedFile LoadMeasurement(const QString& path) {
    LoadedFile file = LoadAnyMeasurement(path);
    RequireTalveroFile(file, path);
    return file;
}

} // namespace talvero::filetool
