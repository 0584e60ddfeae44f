/*
 * Writes and reads the measurement data file as text lines in one fixed order: tag, setup code,
 * both real class limit lists, timing lines, the peak-valley matrix, the counts and the low-pass
 * flag. WriteMeasurement feeds both the in-memory content and the saved file, so the two cannot
 * differ. ReadMeasurementFile follows the same order line for line. The matrix size on both sides
 * comes from the class counts, so the limits must be read before the matrix.
 */
#include "edition_zk3/Zk3MeasurementFile.h"

#include "data/FileAccess.h"
#include "data/MeasurementFile.h"
#include "data/NumberText.h"
#include "data/TextLines.h"
#include "edition_zk3/Zk3FileFormat.h"
#include "edition_zk3/Zk3FileLines.h"

namespace talvero::zk3 {

namespace {

void WriteMeasurement(TextLineWriter& out, const SettingTyp& setup, const MeasurementData& data) {
    // Checked before the first line is added, so a count the matrix cannot hold stops the write
    // with nothing produced.
    CheckClassCounts(setup);
    out.add(QString::fromLatin1(FileTag));
    out.add(setup.SetupCode);
    AddRealClassLimits(out, setup.AmpliClasses, "amplitude");
    AddRealClassLimits(out, setup.FreqClasses, "frequency");
    AddTimingLines(out, setup);
    // Row by amplitude class: 3 amplitude and 2 frequency classes give six lines PV[0][0],
    // PV[0][1], PV[1][0] and so on, the order the reader uses.
    for (int a = 0; a < setup.AmpliClasses.Count(); ++a)
        for (int f = 0; f < setup.FreqClasses.Count(); ++f)
            out.addUnsigned(data.PV[a][f]);
    AddCountLines(out, data);
    out.add(setup.LowPassFilter ? 1 : 0);
}

} // namespace

QByteArray MeasurementFileContent(const SettingTyp& setup, const MeasurementData& data) {
    TextLineWriter out;
    out.reserve(16 * 1024); // a full 32 x 32 matrix is about 12 kB
    WriteMeasurement(out, setup, data);
    return out.content();
}

void SaveMeasurementFile(const QString& path, const SettingTyp& setup,
                         const MeasurementData& data) {
    TextLineWriter out;
    out.reserve(16 * 1024);
    WriteMeasurement(out, setup, data);
    out.save(path);
}

void LoadMeasurementFile(const QString& path, SettingTyp& setup, MeasurementData& data) {
    TextLineReader lines(path, MaxMeasurementFileBytes);
    ReadMeasurementFile(lines, setup, data);
}

void ReadMeasurementFile(TextLineReader& lines, SettingTyp& setup, MeasurementData& data) {
    // A file of the first program would otherwise be read as nonsense or fail on its
    // integer class limits with an error that does not say what is wrong.
    CheckFileTag(lines.fileName(), lines.nextLine("the file tag"));
    setup.SetupCode = lines.nextLine("the setup code");
    // Kept because the setup code is only decoded after the matrix, and a fault in it must still
    // name this line.
    const int setupCodeLine = lines.lineNumber();
    ReadRealClassLimits(lines, setup.AmpliClasses, "amplitude");
    ReadRealClassLimits(lines, setup.FreqClasses, "frequency");
    ReadTimingLines(lines, setup);

    for (int a = 0; a < setup.AmpliClasses.Count(); ++a)
        for (int f = 0; f < setup.FreqClasses.Count(); ++f)
            data.PV[a][f] = lines.nextUnsigned("a peak-valley count");
    ReadCountLines(lines, data);
    // Decoding runs last; CheckAtLine ties any failure to the setup code's line rather than the
    // current one.
    CheckAtLine(lines, setupCodeLine, [&setup] { ApplySetupCode(setup); });
    // Any value other than 1 reads as off.
    setup.LowPassFilter = ParseInteger(lines.nextLine("the low-pass filter")) == 1;
}

} // namespace talvero::zk3
