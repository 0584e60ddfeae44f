/*
 * Writes a recorder's setup and counts into a dump file and reads them back, checking them as the
 * live link would. The file holds the setup code, four class-limit replies, then the timing,
 * dates, trigger and filter replies. After these come the statistics block, the peak-valley
 * blocks, the rainflow blocks, and the wind and temperature blocks, one byte per line.
 * DumpFileContent writes this order and ReadDumpFile reads it in the same order. ReadDumpFile
 * checks the measurement and the setup before it fills the matrices, and failures name the file
 * and usually the line.
 */
#include "link/DumpFile.h"

#include "data/Errors.h"
#include "data/FileAccess.h"
#include "data/TextLines.h"

#include <QFileInfo>
#include <algorithm>
#include <memory>

namespace talvero {

namespace {

// Kinds, ClassLineNames and LimitsOf share one index order: amplitude, frequency, wind,
// temperature.
constexpr ClassKind Kinds[] = {ClassKind::Amplitude, ClassKind::Frequency, ClassKind::Wind,
                               ClassKind::Temperature};
constexpr const char* ClassLineNames[] = {
    "the amplitude classes (\"G\")", "the frequency classes (\"H\")", "the wind classes (\"I\")",
    "the temperature classes (\"J\")"};

ClassLimits& LimitsOf(SettingTyp& setup, int i) {
    switch (i) {
    case 0:
        return setup.AmpliClasses;
    case 1:
        return setup.FreqClasses;
    case 2:
        return setup.WindClasses;
    // Index 3 and any other index land here.
    default:
        return setup.TemprClasses;
    }
}

// Message of a decoding failure as a file error: the file and line it came from.
ReplyStatus AtLine(const TextLineReader& lines, const ReplyStatus& status, int line = 0) {
    if (status.ok()) return status;
    return {status.Code,
            QStringLiteral("%1, line %2: %3")
                .arg(QFileInfo(lines.fileName()).fileName())
                .arg(line ? line : lines.lineNumber())
                .arg(status.Message),
            status.Offset};
}

// Reply decoders raise without a position; the dump adds it.
template <typename F> void AtLineOrRaise(TextLineReader& lines, F&& decode) {
    // A ConvertError thrown by the decoder goes to the reader's fail with its text, so the report
    // comes from the reader while it stands on the line just read.
    try {
        decode();
    } catch (const ConvertError& e) {
        lines.fail(e.text());
    }
}

void FillCounts(const RecorderBlock& block, std::uint32_t* counts, int n, bool halved) {
    // Class k is 1-based; its count goes to index k - 1, halved when asked.
    for (int k = 1; k <= n; ++k) {
        const std::uint32_t value = BlockUInt32(block, ClassCountOffset(k));
        counts[k - 1] = halved ? value / 2 : value;
    }
}

} // namespace

int PeakValleyBlocksUsed(const SettingTyp& setup) {
    const int nF = setup.FreqClasses.Count(), nW = setup.WindClasses.Count();
    // Without frequency classes, no peak-valley block is used.
    if (nF <= 0) return 0;
    // With wind, each pair of a frequency and a wind class has a block, e.g. 8 × 4 = 32; without
    // wind there is one per frequency class. The count never exceeds the blocks a dump holds.
    const int blocks = setup.HasWind ? nF * nW : nF;
    return std::min(blocks, DumpPeakValleyBlocks);
}

std::optional<PeakValleyCell> FirstPeakValleyBlockOutside(const SettingTyp& setup) {
    const int nF = setup.FreqClasses.Count(), nW = setup.WindClasses.Count();
    // Block numbers map to 1-based frequency and wind classes; the first block whose classes
    // exceed the setup's counts or MaxWindClasses is returned.
    for (int i = 0; i < PeakValleyBlocksUsed(setup); ++i) {
        const PeakValleyCell cell{i, PeakValleyBlockFrequency(i, nF), PeakValleyBlockWind(i, nF)};
        if (cell.Wind > nW || cell.Frequency > nF || cell.Wind > MaxWindClasses) return cell;
    }
    return std::nullopt;
}

RecorderDump RecorderDumpOf(const SettingTyp& setup, const MeasurementData& data,
                            const SummerTimeTable& summerTime) {
    RecorderDump dump;
    // The reply strings are rebuilt from the setup, in the form ReadDumpSetupLines decodes.
    dump.SetupCodeReply = setup.SetupCode;
    dump.ClassReplies = {ClassLimitsReply(ClassKind::Amplitude, setup.AmpliClasses),
                         ClassLimitsReply(ClassKind::Frequency, setup.FreqClasses),
                         ClassLimitsReply(ClassKind::Wind, setup.WindClasses),
                         ClassLimitsReply(ClassKind::Temperature, setup.TemprClasses)};
    dump.TimingReply = TimingReply(setup);
    dump.DatesReply = DatesReply(setup, summerTime);
    dump.TriggerReply = QString::number(FilterCode(setup.TimeHistHyst));
    dump.FilterReply = QString::number(FilterCode(setup.Hysteresis));
    dump.Statistics = StatisticsBlock(data, summerTime);
    const int nF = setup.FreqClasses.Count(), used = PeakValleyBlocksUsed(setup);
    for (int i = 0; i < DumpPeakValleyBlocks; ++i) {
        // Every block is started whether used or not, so the file always holds the same number of
        // blocks.
        RecorderBlock& block = dump.PeakValley[std::size_t(i)] = StartedBlock();
        if (i >= used) continue;
        const int f = PeakValleyBlockFrequency(i, nF) - 1, w = PeakValleyBlockWind(i, nF) - 1;
        // Cells beyond the matrix bounds stay as started blocks.
        if (f >= MaxClasses || w >= MaxWindClasses) continue;
        // Counts are written doubled and ReadDumpMatrixBlocks halves them, so 5 goes out as 10 and
        // comes back as 5.
        for (int a = 1; a <= MaxClasses; ++a)
            SetBlockUInt32(block, ClassCountOffset(a), data.PV[a - 1][f][w] * 2);
    }
    // One rainflow block per wind index, each holding the counts of all amplitude classes.
    for (int w = 0; w < DumpRainflowBlocks; ++w) {
        RecorderBlock& block = dump.Rainflow[std::size_t(w)] = StartedBlock();
        for (int a = 1; a <= MaxClasses; ++a)
            SetBlockUInt32(block, ClassCountOffset(a), data.RF[a - 1][w]);
    }
    dump.Wind = StartedBlock();
    for (int k = 1; k <= MaxWindClasses; ++k)
        SetBlockUInt32(dump.Wind, ClassCountOffset(k), data.WindCounts[k - 1]);
    dump.Temperature = StartedBlock();
    for (int k = 1; k <= MaxClasses; ++k)
        SetBlockUInt32(dump.Temperature, ClassCountOffset(k), data.TemprCounts[k - 1]);
    return dump;
}

void AddDumpBlock(TextLineWriter& out, const RecorderBlock& block) {
    // Each byte goes out as a line of its own.
    for (const std::uint8_t byte : block)
        out.add(byte);
}

QByteArray DumpFileContent(const RecorderDump& dump) {
    TextLineWriter out;
    // This order must match the order in which ReadDumpFile reads the lines.
    out.add(dump.SetupCodeReply);
    for (const QString& reply : dump.ClassReplies)
        out.add(reply);
    out.add(dump.TimingReply);
    out.add(dump.DatesReply);
    out.add(dump.TriggerReply);
    out.add(dump.FilterReply);
    AddDumpBlock(out, dump.Statistics);
    for (const auto& block : dump.PeakValley)
        AddDumpBlock(out, block);
    for (const auto& block : dump.Rainflow)
        AddDumpBlock(out, block);
    AddDumpBlock(out, dump.Wind);
    AddDumpBlock(out, dump.Temperature);
    return out.content();
}

void SaveDumpFile(const QString& path, const RecorderDump& dump) {
    TextLineWriter out;
    // The content is built once and saved through a fresh writer.
    out.addBytes(DumpFileContent(dump));
    out.save(path);
}

ReplyStatus ReadDumpSetupLines(TextLineReader& lines, SettingTyp& setup,
                               const SummerTimeTable& summerTime) {
    setup.SetupCode = lines.nextLine("the setup code (\"Z\")");
    // A ConvertError raised while the code is applied reaches the reader's fail; the check comes
    // afterwards.
    AtLineOrRaise(lines, [&] { ApplySetupCode(setup); });
    if (const ReplyStatus code = CheckSetupCode(setup.SetupCode); !code.ok())
        return AtLine(lines, code);

    // The four class-limit lines follow the order of Kinds, each decoded into the matching limits
    // of setup.
    for (int i = 0; i < 4; ++i) {
        const QString reply = lines.nextLine(ClassLineNames[i]);
        const ReplyStatus status = DecodeClassLimitsReply(reply, Kinds[i], LimitsOf(setup, i));
        if (!status.ok()) return AtLine(lines, status);
    }

    const QString timing = lines.nextLine("the timing (\"Q\")");
    AtLineOrRaise(lines, [&] { DecodeTimingReply(timing, setup); });

    // Recorders up to version 41 keep no begin and end dates and no time-history
    // trigger; their dump still holds a reply line for each, which means nothing.
    const bool extended = setup.SWVersion > 41;
    // The line is read for every version, so the lines after it stay in place; it is decoded only
    // above version 41.
    const QString dates = lines.nextLine("the begin and end dates (\"L\")");
    if (extended) AtLineOrRaise(lines, [&] { DecodeDatesReply(dates, setup, summerTime); });
    const QString trigger = lines.nextLine("the time-history trigger (\"b\")");
    if (extended) {
        const ReplyStatus status = DecodeFilterReply(trigger, setup.TimeHistHyst);
        if (!status.ok()) return AtLine(lines, status);
    }
    const QString filter = lines.nextLine("the amplitude filter (\"O\")");
    // The amplitude filter line is decoded for every version.
    if (const ReplyStatus status = AtLine(lines, DecodeFilterReply(filter, setup.Hysteresis));
        !status.ok())
        return status;
    // A setup no recorder holds is refused as the live read refuses it.
    const ReplyStatus held = CheckRecorderSetup(setup);
    if (held.ok()) return held;
    // The refusal names the file but no line, because it concerns the setup as a whole.
    return {held.Code,
            QStringLiteral("%1: %2").arg(QFileInfo(lines.fileName()).fileName(), held.Message)};
}

RecorderBlock ReadDumpBlock(TextLineReader& lines, const char* what) {
    RecorderBlock block{};
    // Each byte is one line holding an integer from 0 to 255; what names the byte in an error.
    for (auto& byte : block)
        byte = static_cast<std::uint8_t>(lines.nextInteger(what, 0, 255));
    return block;
}

ReplyStatus ReadDumpStatisticsBlock(TextLineReader& lines, MeasurementData& data,
                                    const SummerTimeTable& summerTime,
                                    const DateTextCorrection& correct) {
    const int firstLine = lines.lineNumber() + 1;
    const RecorderBlock block = ReadDumpBlock(lines, "a byte of the statistics block");
    ReplyStatus status;
    AtLineOrRaise(lines, [&] { status = DecodeStatisticsBlock(block, data, summerTime, correct); });
    // Byte k of the block stands on line firstLine + k.
    return AtLine(lines, status, status.Offset >= 0 ? firstLine + status.Offset : 0);
}

void ReadDumpMatrixBlocks(TextLineReader& lines, const SettingTyp& setup, MeasurementData& data) {
    const int nF = setup.FreqClasses.Count(), used = PeakValleyBlocksUsed(setup);
    for (int i = 0; i < DumpPeakValleyBlocks; ++i) {
        // Every block is read, used or not, to keep the reader on the right line; only used blocks
        // within bounds are stored.
        const RecorderBlock block = ReadDumpBlock(lines, "a byte of a peak-valley block");
        if (i >= used) continue;
        const int f = PeakValleyBlockFrequency(i, nF) - 1, w = PeakValleyBlockWind(i, nF) - 1;
        if (f >= MaxClasses || w >= MaxWindClasses) continue;
        for (int a = 1; a <= MaxClasses; ++a)
            data.PV[a - 1][f][w] = BlockUInt32(block, ClassCountOffset(a)) / 2;
    }
    for (int w = 0; w < DumpRainflowBlocks; ++w) {
        const RecorderBlock block = ReadDumpBlock(lines, "a byte of a rainflow block");
        for (int a = 1; a <= MaxClasses; ++a)
            data.RF[a - 1][w] = BlockUInt32(block, ClassCountOffset(a));
    }
    // The wind and temperature counts are taken as they stand, not halved.
    FillCounts(ReadDumpBlock(lines, "a byte of the wind block"), data.WindCounts.data(),
               MaxWindClasses, false);
    FillCounts(ReadDumpBlock(lines, "a byte of the temperature block"), data.TemprCounts.data(),
               MaxClasses, false);
}

ReplyStatus ReadDumpFile(TextLineReader& lines, SettingTyp& setup, MeasurementData& data,
                         const SummerTimeTable& summerTime, const DateTextCorrection& correct) {
    ReplyStatus status = ReadDumpSetupLines(lines, setup, summerTime);
    if (!status.ok()) return status;
    status = ReadDumpStatisticsBlock(lines, data, summerTime, correct);
    if (!status.ok()) return status;
    const QString file = QFileInfo(lines.fileName()).fileName();
    // A dump without a measurement is refused as NoRecordedData before any matrix is read.
    if (data.MeasCount == 0)
        return {
            link_result::NoRecordedData,
            QStringLiteral("%1: the recorder held no measurement when it was dumped.").arg(file)};
    if (setup.FreqClasses.Count() <= 0)
        return {link_result::IncorrectData,
                QStringLiteral("%1: the dump's setup has no frequency classes.").arg(file)};
    // Checked before the matrices are read, so every used block maps into the setup's classes.
    if (const auto cell = FirstPeakValleyBlockOutside(setup))
        return {link_result::IncorrectData,
                QStringLiteral("%1: peak-valley block %2 belongs to frequency class %3 and wind "
                               "class %4, outside the setup's %5 x %6 classes.")
                    .arg(file)
                    .arg(cell->Block)
                    .arg(cell->Frequency)
                    .arg(cell->Wind)
                    .arg(setup.FreqClasses.Count())
                    .arg(setup.WindClasses.Count())};
    ReadDumpMatrixBlocks(lines, setup, data);
    // Reached only when every check has passed and all blocks have been read.
    return {};
}

ReplyStatus LoadDumpFile(const QString& path, SettingTyp& setup, MeasurementData& data,
                         const SummerTimeTable& summerTime, const DateTextCorrection& correct) {
    // The reader is limited to MaxDumpFileBytes.
    TextLineReader lines(path, MaxDumpFileBytes);
    return ReadDumpFile(lines, setup, data, summerTime, correct);
}

ReplyStatus CheckDumpContent(const QString& name, const QByteArray& content,
                             const SummerTimeTable& summerTime) {
    SettingTyp setup;
    auto data = std::make_unique<MeasurementData>();
    // Fresh, cleared records take the reading, so a check never touches the caller's records.
    ClearRecorderSetup(setup);
    ClearMeasurementData(*data);
    try {
        TextLineReader lines(name, content);
        return ReadDumpFile(lines, setup, *data, summerTime);
    } catch (const ConvertError& e) {
        // A ConvertError that escapes the reading is returned as IncorrectData with its text.
        return {link_result::IncorrectData, e.text()};
    }
}

QString UnreadableDumpPath(const QString& path) {
    // "a.dmp" becomes "a.dmp.unreadable".
    return path + QStringLiteral(".unreadable");
}

} // namespace talvero
