/*
 * Writes and reads the subspan recorder's time-history text file. The writer adds tag, version,
 * setup code, serial number, frequency classes and duration before the shared body, and the reader
 * takes the same lines in the same order, so the two must change together. Saving goes through
 * TimeHistoryFileContent, which builds the whole file in memory first.
 */
#include "edition_zk3/Zk3TimeHistoryFile.h"

#include "data/FileAccess.h"
#include "data/TextLines.h"
#include "edition_zk3/Zk3FileFormat.h"
#include "edition_zk3/Zk3FileLines.h"

namespace talvero::zk3 {

namespace {

// Only this program's version passes. The first program's version is told apart, so the user
// learns that the file belongs to the other program rather than being damaged.
void CheckVersion(const QString& path, const QString& version) {
    if (version == QLatin1String(TimeHistoryFileVersion)) return;
    if (version == QLatin1String(talvero::TimeHistoryFileVersion))
        throw EInvalidFileFormat(path, IncompatibleFormatText);
    throw EInvalidFileFormat(path, InvalidFormatText);
}

} // namespace

QByteArray TimeHistoryFileContent(const SettingTyp& setup, const TimeHistoryData& th) {
    TextLineWriter out;
    out.reserve(16 * 1024);
    out.add(QString::fromLatin1(FileTag));
    out.add(QString::fromLatin1(TimeHistoryFileVersion));
    out.add(setup.SetupCode);
    out.add(setup.SerialNo);
    AddRealClassLimits(out, setup.FreqClasses, "frequency");
    out.add(setup.HistDuration);
    AddTimeHistoryBody(out, th);
    return out.content();
}

void SaveTimeHistoryFile(const QString& path, const SettingTyp& setup, const TimeHistoryData& th) {
    TextLineWriter out;
    out.addBytes(TimeHistoryFileContent(setup, th));
    out.save(path);
}

void LoadTimeHistoryFile(const QString& path, SettingTyp& setup, TimeHistoryData& th) {
    TextLineReader lines(path, MaxTimeHistoryFileBytes);
    ReadTimeHistoryFile(lines, setup, th);
}

void ReadTimeHistoryFile(TextLineReader& lines, SettingTyp& setup, TimeHistoryData& th) {
    CheckFileTag(lines.fileName(), lines.nextLine("the file tag"));
    CheckVersion(lines.fileName(), lines.nextLine("the file version"));
    setup.SetupCode = lines.nextLine("the setup code");
    // The reader already enforces 0..65535 here and 0..255 below, so the narrowing casts cannot
    // wrap.
    setup.SerialNo = static_cast<std::uint16_t>(lines.nextInteger("the serial number", 0, 65535));
    ReadRealClassLimits(lines, setup.FreqClasses, "frequency");
    setup.HistDuration =
        static_cast<std::uint8_t>(lines.nextInteger("the time-history duration", 0, 255));
    ReadTimeHistoryBody(lines, th);
}

} // namespace talvero::zk3
