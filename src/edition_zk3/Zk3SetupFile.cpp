/*
 * Writes and reads the recorder setup file as text lines: tag, version, low-pass flag, three
 * filter shifts, both class limit lists and the timing lines. WriteSetup feeds both the content
 * and the saved file. ReadSetupFile reads the same order back into a setup it clears first, so
 * fields the file does not hold stay at their defaults.
 */
#include "edition_zk3/Zk3SetupFile.h"

#include "data/FileAccess.h"
#include "data/MeasurementFile.h"
#include "data/NumberText.h"
#include "data/TextLines.h"
#include "edition_zk3/Zk3FileFormat.h"
#include "edition_zk3/Zk3FileLines.h"

namespace talvero::zk3 {

namespace {

void WriteSetup(TextLineWriter& out, const SettingTyp& setup) {
    // Checked before the first line, so a bad class count leaves nothing written.
    CheckClassCounts(setup);
    out.add(QString::fromLatin1(FileTag));
    out.add(QString::fromLatin1(SetupFileVersion));
    out.add(setup.LowPassFilter ? 1 : 0);
    for (const std::uint8_t shift : setup.FilterShift)
        out.add(shift);
    AddRealClassLimits(out, setup.AmpliClasses, "amplitude");
    AddRealClassLimits(out, setup.FreqClasses, "frequency");
    AddTimingLines(out, setup);
}

} // namespace

QByteArray SetupFileContent(const SettingTyp& setup) {
    TextLineWriter out;
    WriteSetup(out, setup);
    return out.content();
}

void SaveSetupFile(const QString& path, const SettingTyp& setup) {
    TextLineWriter out;
    WriteSetup(out, setup);
    out.save(path);
}

void LoadSetupFile(const QString& path, SettingTyp& setup) {
    TextLineReader lines(path, MaxSmallTextFileBytes);
    ReadSetupFile(lines, setup);
}

void ReadSetupFile(TextLineReader& lines, SettingTyp& setup) {
    // Cleared first so that no value of an earlier setup survives the load.
    ClearRecorderSetup(setup);
    // The other program has no setup files, so its tag earns no message of its own here.
    const QString tag = lines.nextLine("the file tag");
    if (tag != QLatin1String(FileTag))
        throw EInvalidFileFormat(lines.fileName(), InvalidFormatText);
    // A file with the right tag but another version is refused with the same text rather than read
    // field by field.
    if (lines.nextLine("the file version") != QLatin1String(SetupFileVersion))
        throw EInvalidFileFormat(lines.fileName(), InvalidFormatText);
    setup.LowPassFilter = ParseInteger(lines.nextLine("the low-pass filter")) == 1;
    for (auto& shift : setup.FilterShift)
        shift = static_cast<std::uint8_t>(lines.nextInteger("a filter shift value", 0, 255));
    ReadRealClassLimits(lines, setup.AmpliClasses, "amplitude");
    ReadRealClassLimits(lines, setup.FreqClasses, "frequency");
    ReadTimingLines(lines, setup);
}

} // namespace talvero::zk3
