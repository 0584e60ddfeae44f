/*
 * Turns a recorder setup and its count matrices into the one-value-per-line text of a .VDT file
 * and back, and reads the older recorder's .MTX matrix files into the same records. A table of the
 * four class kinds drives the writer and both readers, so the class blocks always come in the same
 * order. The class counts read first decide how many matrix lines follow. The readers apply the
 * setup code only after the last line has been read.
 */
#include "data/MeasurementFile.h"

#include "data/DateTimeText.h"
#include "data/Errors.h"
#include "data/FileAccess.h"
#include "data/NumberText.h"
#include "data/TextLines.h"

#include <limits>

namespace talvero {

namespace {

// Each class limit line must fit a signed 32-bit integer, the type the limits are stored in.
constexpr long long Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr long long Int32Max = std::numeric_limits<std::int32_t>::max();

struct ClassArray {
    ClassKind kind;
    const char* countName;
    const char* limitName;
};

// The order of the class blocks in both file kinds, with the names that error messages use.
constexpr ClassArray Arrays[] = {
    {ClassKind::Amplitude, "amplitude class count", "amplitude class limit"},
    {ClassKind::Frequency, "frequency class count", "frequency class limit"},
    {ClassKind::Wind, "wind class count", "wind class limit"},
    {ClassKind::Temperature, "temperature class count", "temperature class limit"},
};

// Temperature returns after the switch, so every path returns a reference, even for a value
// outside the enum.
ClassLimits& LimitsOf(SettingTyp& setup, ClassKind kind) {
    switch (kind) {
    case ClassKind::Amplitude:
        return setup.AmpliClasses;
    case ClassKind::Frequency:
        return setup.FreqClasses;
    case ClassKind::Wind:
        return setup.WindClasses;
    case ClassKind::Temperature:
        break;
    }
    return setup.TemprClasses;
}

// Only picks the member through the non-const overload; nothing is written through the cast.
const ClassLimits& LimitsOf(const SettingTyp& setup, ClassKind kind) {
    return LimitsOf(const_cast<SettingTyp&>(setup), kind);
}

// Count into element 0, then `extra` more values than the count into elements 1.. .
void ReadClassLimits(TextLineReader& lines, const ClassArray& array, ClassLimits& limits,
                     int extra) {
    // The count is range-checked against MaxClassCount before it sets the loop length. In a .VDT
    // block (extra 2), a count of 3 reads the limits into elements 1..5.
    const int count =
        static_cast<int>(lines.nextInteger(array.countName, 0, MaxClassCount(array.kind)));
    limits[0] = count;
    for (int i = 1; i <= count + extra; ++i)
        limits[i] =
            static_cast<std::int32_t>(lines.nextInteger(array.limitName, Int32Min, Int32Max));
}

// The identity fields come from the setup code only after every line was read; an
// error then still points at the code's line.
void ApplySetupCodeOfLine(TextLineReader& lines, int line, SettingTyp& setup) {
    CheckAtLine(lines, line, [&setup] { ApplySetupCode(setup); });
}

DateTime ReadMatrixDate(TextLineReader& lines, const char* what) {
    // Only the first ten characters after trimming are parsed, so text after yymmddhhmm is
    // ignored; the error quotes at most 40 characters of the line.
    const QString text = lines.nextLine(what);
    const auto value = ParseMatrixDateText(text.trimmed().left(10));
    if (!value)
        lines.fail(QStringLiteral("\"%1\" is no date and time of the form yymmddhhmm (%2).")
                       .arg(text.left(40), QString::fromLatin1(what)));
    return *value;
}

} // namespace

void AddTimingLines(TextLineWriter& out, const RecordingTiming& timing) {
    out.add(timing.Duration);
    out.add(timing.CycleTime);
    out.add(timing.HistDuration);
    out.add(timing.Hysteresis);
}

void ReadTimingLines(TextLineReader& lines, RecordingTiming& timing) {
    // The ranges match the target types, so the casts keep every accepted value.
    timing.Duration = static_cast<std::uint8_t>(lines.nextInteger("the duration", 0, 255));
    timing.CycleTime = static_cast<std::uint16_t>(lines.nextInteger("the cycle time", 0, 65535));
    // Files of some recorder versions carry an empty time-history duration line.
    const auto histDuration = ParseInteger(lines.nextLine("the time-history duration"));
    // An empty or non-numeric line gives 0, but a number outside 0..255 still fails.
    if (histDuration && (*histDuration < 0 || *histDuration > 255))
        lines.fail(
            QStringLiteral("the time-history duration %1 is outside 0..255.").arg(*histDuration));
    timing.HistDuration = static_cast<std::uint8_t>(histDuration.value_or(0));
    timing.Hysteresis =
        static_cast<std::uint16_t>(lines.nextInteger("the amplitude filter value", 0, 65535));
}

void AddCountLines(TextLineWriter& out, const MeasurementCounts& counts) {
    out.addUnsigned(counts.MeasCount);
    out.addUnsigned(counts.SpareCount);
    out.addReal(counts.FirstMeas);
    out.addReal(counts.LastMeas);
}

// Reads the four lines in the order AddCountLines writes them.
void ReadCountLines(TextLineReader& lines, MeasurementCounts& counts) {
    counts.MeasCount = lines.nextUnsigned("the number of measurements");
    counts.SpareCount = lines.nextUnsigned("the second count");
    counts.FirstMeas = lines.nextDate("the first measurement date");
    counts.LastMeas = lines.nextDate("the last measurement date");
}

int MaxClassCount(ClassKind kind) {
    return kind == ClassKind::Wind ? MaxWindClasses : MaxClasses;
}

namespace {

// Every count is checked before the first line is added, so a bad count leaves nothing to write.
void WriteMeasurement(TextLineWriter& out, const SettingTyp& setup, const MeasurementData& data) {
    for (const auto& array : Arrays) {
        const int count = LimitsOf(setup, array.kind).Count();
        if (count < 0 || count > MaxClassCount(array.kind))
            throw ConvertError(QStringLiteral("The %1 %2 is outside 0..%3; nothing was written.")
                                   .arg(QString::fromLatin1(array.countName))
                                   .arg(count)
                                   .arg(MaxClassCount(array.kind)));
    }
    const int nA = setup.AmpliClasses.Count();
    const int nF = setup.FreqClasses.Count();
    const int nW = setup.WindClasses.Count();
    const int nT = setup.TemprClasses.Count();

    out.add(QString::fromLatin1(MeasurementFileTag));
    out.add(setup.SetupCode);
    for (const auto& array : Arrays) {
        const ClassLimits& limits = LimitsOf(setup, array.kind);
        out.add(limits.Count());
        // Each block is the count followed by count + 2 limit lines, as ReadMeasurementFile reads
        // them with extra 2; 32 amplitude classes give 1 + 34 lines.
        for (int i = 1; i <= limits.Count() + 2; ++i)
            out.add(limits[i]);
    }
    AddTimingLines(out, setup);
    // Only the used cells are written, amplitude outermost and wind innermost, in the order the
    // reader walks them; 3 × 2 × 1 classes give 6 lines.
    for (int a = 0; a < nA; ++a)
        for (int f = 0; f < nF; ++f)
            for (int w = 0; w < nW; ++w)
                out.addUnsigned(data.PV[a][f][w]);
    for (int a = 0; a < nA; ++a)
        for (int w = 0; w < nW; ++w)
            out.addUnsigned(data.RF[a][w]);
    for (int t = 0; t < nT; ++t)
        out.addUnsigned(data.TemprCounts[t]);
    for (int w = 0; w < nW; ++w)
        out.addUnsigned(data.WindCounts[w]);
    AddCountLines(out, data);
}

} // namespace

QByteArray MeasurementFileContent(const SettingTyp& setup, const MeasurementData& data) {
    TextLineWriter out;
    out.reserve(128 * 1024); // a full-size file is about 100 kB
    WriteMeasurement(out, setup, data);
    return out.content();
}

void SaveMeasurementFile(const QString& path, const SettingTyp& setup,
                         const MeasurementData& data) {
    // Builds the same content as MeasurementFileContent, then saves it to the path.
    TextLineWriter out;
    out.reserve(128 * 1024);
    WriteMeasurement(out, setup, data);
    out.save(path);
}

void LoadMeasurementFile(const QString& path, SettingTyp& setup, MeasurementData& data) {
    TextLineReader lines(path, MaxMeasurementFileBytes);
    ReadMeasurementFile(lines, setup, data);
}

void ReadMeasurementFile(TextLineReader& lines, SettingTyp& setup, MeasurementData& data) {
    lines.nextLine("the file tag"); // any text is accepted here
    setup.SetupCode = lines.nextLine("the setup code");
    // Kept so that an error raised by the setup code at the end still names this line.
    const int setupCodeLine = lines.lineNumber();
    for (const auto& array : Arrays)
        ReadClassLimits(lines, array, LimitsOf(setup, array.kind), 2);

    ReadTimingLines(lines, setup);

    // These counts come from the limits just read, each already within MaxClassCount.
    const int nA = setup.AmpliClasses.Count();
    const int nF = setup.FreqClasses.Count();
    const int nW = setup.WindClasses.Count();
    const int nT = setup.TemprClasses.Count();
    for (int a = 0; a < nA; ++a)
        for (int f = 0; f < nF; ++f)
            for (int w = 0; w < nW; ++w)
                data.PV[a][f][w] = lines.nextUnsigned("a peak-valley count");
    for (int a = 0; a < nA; ++a)
        for (int w = 0; w < nW; ++w)
            data.RF[a][w] = lines.nextUnsigned("a rainflow count");
    for (int t = 0; t < nT; ++t)
        data.TemprCounts[t] = lines.nextUnsigned("a temperature count");
    for (int w = 0; w < nW; ++w)
        data.WindCounts[w] = lines.nextUnsigned("a wind count");
    ReadCountLines(lines, data);

    ApplySetupCodeOfLine(lines, setupCodeLine, setup);
}

void LoadMatrixFile(const QString& path, SettingTyp& setup, MeasurementData& data) {
    TextLineReader lines(path, MaxMatrixFileBytes);
    ReadMatrixFile(lines, setup, data);
}

void ReadMatrixFile(TextLineReader& lines, SettingTyp& setup, MeasurementData& data) {
    // The .MTX layout: three header lines, class blocks with one limit line more than the count,
    // and no time-history duration line, so ReadTimingLines is not used.
    lines.skipLines(3, "the file header");
    setup.SetupCode = lines.nextLine("the setup code");
    const int setupCodeLine = lines.lineNumber();
    for (const auto& array : Arrays)
        ReadClassLimits(lines, array, LimitsOf(setup, array.kind), 1);

    setup.Duration = static_cast<std::uint8_t>(lines.nextInteger("the duration", 0, 255));
    setup.CycleTime = static_cast<std::uint16_t>(lines.nextInteger("the cycle time", 0, 65535));
    setup.Hysteresis =
        static_cast<std::uint16_t>(lines.nextInteger("the amplitude filter value", 0, 65535));

    // The older recorder counts every half cycle and always stores 16 frequency classes.
    for (int a = 0; a < MaxClasses; ++a)
        for (int f = 0; f < 16; ++f)
            for (int w = 0; w < MaxWindClasses; ++w)
                data.PV[a][f][w] = lines.nextUnsigned("a peak-valley count") / 2;
    // The peak-valley block above always has MaxClasses × 16 × MaxWindClasses lines whatever the
    // counts, and halving rounds down (7 half cycles give 3). The temperature and wind blocks have
    // as many lines as their class counts.
    for (int t = 0; t < setup.TemprClasses.Count(); ++t)
        data.TemprCounts[t] = lines.nextUnsigned("a temperature count");
    for (int w = 0; w < setup.WindClasses.Count(); ++w)
        data.WindCounts[w] = lines.nextUnsigned("a wind count");
    data.MeasCount = lines.nextUnsigned("the number of measurements");
    lines.skipLines(1, "an unused line");
    // The .MTX dates are yymmddhhmm text, not the date lines of a .VDT.
    data.FirstMeas = ReadMatrixDate(lines, "the first measurement date");
    data.LastMeas = ReadMatrixDate(lines, "the last measurement date");

    ApplySetupCodeOfLine(lines, setupCodeLine, setup);
    // Runs on each kind only after the setup code is applied.
    for (const auto& array : Arrays)
        CompleteClassLimits(LimitsOf(setup, array.kind));
}

} // namespace talvero
