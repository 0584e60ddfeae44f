#pragma once

// The recorder dump (.VDP): the reply texts of the setup requests, one per line, then
// 266 blocks (statistics, 256 peak-valley, 8 rainflow, wind, temperature), each as
// 138 numbers 0..255 on lines of their own. The reader decodes a dump into the records
// exactly as the live link decodes the recorder's replies.

#include "data/Records.h"
#include "link/RecorderReplies.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace talvero {

class TextLineReader;
class TextLineWriter;

inline constexpr int DumpPeakValleyBlocks = 256;
inline constexpr int DumpRainflowBlocks = 8;
inline constexpr int DumpBlockCount = 1 + DumpPeakValleyBlocks + DumpRainflowBlocks + 2;

// Everything a dump holds, in file order.
struct RecorderDump {
    QString SetupCodeReply;                                       // "Z"
    std::array<QString, 4> ClassReplies;                          // "G", "H", "I", "J"
    QString TimingReply;                                          // "Q"
    QString DatesReply;                                           // "L"
    QString TriggerReply;                                         // "b"
    QString FilterReply;                                          // "O"
    RecorderBlock Statistics{};                                   // "xs"
    std::array<RecorderBlock, DumpPeakValleyBlocks> PeakValley{}; // "xp" 0..255
    std::array<RecorderBlock, DumpRainflowBlocks> Rainflow{};     // "xr" 0..7
    RecorderBlock Wind{};                                         // "xw"
    RecorderBlock Temperature{};                                  // "xt"
};

// The recorder numbers its peak-valley blocks as the live read asks for them: block i
// holds frequency class (i mod n_F)+1 and wind class (i div n_F)+1, for the first
// n_F * n_W blocks (n_F without a wind sensor, wind class 1 only). A dump numbers them
// the same way, so a dump imports into the measurement a live read gives. Blocks beyond
// those, and every block of a setup without frequency classes, hold no class.
int PeakValleyBlocksUsed(const SettingTyp& setup);
inline int PeakValleyBlockFrequency(int block, int frequencyClasses) {
    return block % frequencyClasses + 1;
}
inline int PeakValleyBlockWind(int block, int frequencyClasses) {
    return block / frequencyClasses + 1;
}

// A peak-valley block and the classes it would fill (1-based).
struct PeakValleyCell {
    int Block = 0;
    int Frequency = 0;
    int Wind = 0;
};
// The first block a read takes whose classes the setup does not have: block 0 of a
// recorder without wind sensor and without wind classes (frequency class 1 of wind class
// 1 of none). The live read ends there with "Incorrect data" after the box "j:f k:w",
// and a dump of that recorder is refused alike. Nothing when every block fits, or when
// the setup has no frequency classes (no block has a place then).
std::optional<PeakValleyCell> FirstPeakValleyBlockOutside(const SettingTyp& setup);

// The replies a recorder with this setup and these counts would give (peak-valley
// counts doubled, dates moved back to standard time); CRC bytes are left zero.
RecorderDump RecorderDumpOf(const SettingTyp& setup, const MeasurementData& data,
                            const SummerTimeTable& summerTime);

// One block as 138 lines; the link's dump writes its blocks with this.
void AddDumpBlock(TextLineWriter& out, const RecorderBlock& block);
QByteArray DumpFileContent(const RecorderDump& dump);
void SaveDumpFile(const QString& path, const RecorderDump& dump);

// The three reading stages. A reply word that the recorder link would answer with
// "Incorrect data" (a class count outside 0..32, 0..8 for wind, or a code or filter
// word that is no number) gives that code with a message naming the file and line.
// A setup code or "Q"/"L" word that does not convert, a block number that is no
// number 0..255, and an early end of the file raise ConvertError naming file and line.
ReplyStatus ReadDumpSetupLines(TextLineReader& lines, SettingTyp& setup,
                               const SummerTimeTable& summerTime);
ReplyStatus ReadDumpStatisticsBlock(TextLineReader& lines, MeasurementData& data,
                                    const SummerTimeTable& summerTime,
                                    const DateTextCorrection& correct = {});
void ReadDumpMatrixBlocks(TextLineReader& lines, const SettingTyp& setup, MeasurementData& data);
RecorderBlock ReadDumpBlock(TextLineReader& lines, const char* what);

// All three stages into cleared records, stopping at the first non-zero code. A dump is
// refused where the live read of the same recorder is: a recorder without measurements
// gives "No recorded data available" (link_result::NoRecordedData) after the statistics
// block, a setup without frequency classes or with blocks outside its classes "Incorrect
// data" (IncorrectData) before the matrix blocks.
ReplyStatus ReadDumpFile(TextLineReader& lines, SettingTyp& setup, MeasurementData& data,
                         const SummerTimeTable& summerTime, const DateTextCorrection& correct = {});
ReplyStatus LoadDumpFile(const QString& path, SettingTyp& setup, MeasurementData& data,
                         const SummerTimeTable& summerTime, const DateTextCorrection& correct = {});

// Whether dump content just received reads back as Import and "talvero-file show" read
// it (no corrections asked for): what would stop them, with a message naming `name` and
// the line. A conversion error is link_result::IncorrectData.
ReplyStatus CheckDumpContent(const QString& name, const QByteArray& content,
                             const SummerTimeTable& summerTime);
// The name a dump that does not read back is kept under, beside the one asked for:
// "OUT.VDP.unreadable". Nothing offers it for import, and its name says why.
QString UnreadableDumpPath(const QString& path);

} // namespace talvero
