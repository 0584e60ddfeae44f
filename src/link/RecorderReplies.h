#pragma once

// What the recorder's replies mean for the records: the text replies of the setup
// requests ("Z", "G".."J", "Q", "L", "b", "O") and the 138-byte blocks of the
// statistics and count requests. The live link and the dump-file import decode with
// the same functions, so a dump reads exactly as the recorder it came from. The
// encoders do the reverse for writing dumps and for a simulated recorder.

#include "data/LinkResult.h"
#include "data/Records.h"
#include "data/SummerTime.h"
#include "data/TimeHistory.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace talvero {

struct ReplyStatus {
    LinkResult Code = link_result::Ok;
    QString Message; // why, for the log or a file error; empty on success
    int Offset = -1; // byte of a block where the fault lies, when it lies in one

    bool ok() const { return Code == link_result::Ok; }
};

// ---- blocks: "BODP", 4 unused bytes, 128 bytes of payload, CRC-16 low byte first
inline constexpr int RecorderBlockSize = 138;
inline constexpr int BlockPayloadOffset = 8;
using RecorderBlock = std::array<std::uint8_t, RecorderBlockSize>;

// A block with its start text and all else zero (the CRC is the link's business).
RecorderBlock StartedBlock();
std::uint32_t BlockUInt32(const RecorderBlock& block, int offset); // big-endian
void SetBlockUInt32(RecorderBlock& block, int offset, std::uint32_t value);
QString BlockText(const RecorderBlock& block, int offset, int length);

// Count of class k (1-based) in an "xp", "xr", "xw" or "xt" block.
inline int ClassCountOffset(int k) {
    return BlockPayloadOffset + 4 * (k - 1);
}

// Asked for a corrected text when the recorder sent a date text that is no date (the
// administrator's correction box). Returns the text typed, or nothing to give up.
using DateTextCorrection =
    std::function<std::optional<QString>(const QString& caption, const QString& received)>;

// Statistics block ("xs"): MeasCount, then FirstMeas and LastMeas from their
// "DDMMYYYYHHMM" texts, each moved to summer time where the summer-time table says
// so. With MeasCount 0 the dates stay as they were. A date text that is no date goes
// to `correct`; without it, or when it gives up, the result is link_result::IncorrectData and
// nothing more is taken. A corrected text that is still no date raises ConvertError.
ReplyStatus DecodeStatisticsBlock(const RecorderBlock& block, MeasurementData& data,
                                  const SummerTimeTable& summerTime,
                                  const DateTextCorrection& correct = {});
RecorderBlock StatisticsBlock(const MeasurementData& data, const SummerTimeTable& summerTime);

// ---- time-history blocks

// "xB": the two store numbers, 3 digits each at bytes 8-10 and 12-14. Digits that are
// no digits, or a number that is no slot of the ring (0..223), raise ConvertError: a
// slot beyond the ring would keep the list loop from ever reaching its end.
void DecodeStoreNumbersBlock(const RecorderBlock& block, std::uint8_t& first, std::uint8_t& second);
RecorderBlock StoreNumbersBlock(int first, int second);

// "xh"+slot: date and time as digit fields (day, month, 4-digit year, hour, minute,
// second at bytes 8-21), moved to summer time, and the peak value's 3 digits at 23-25.
// Fills DateTime and PeakValue; the caller sets Slot. Raises ConvertError on digits
// that are no digits, a date that is not valid, or a peak value above 255.
void DecodeTimeHistoryEntryBlock(const RecorderBlock& block, TimeHistoryEntry& entry,
                                 const SummerTimeTable& summerTime);
RecorderBlock TimeHistoryEntryBlock(const TimeHistoryEntry& entry,
                                    const SummerTimeTable& summerTime);

// ---- text replies, words separated by blanks

QStringList ReplyWords(const QString& reply);

// "G".."J": the count, then the codes of elements 1..n+1; completes the array and
// converts it from recorder codes. A count outside the records' limits, a word that is
// no whole number or a code beyond what the recorder keeps (255 for amplitude, wind and
// temperature) gives link_result::IncorrectData and leaves `limits` unchanged.
ReplyStatus DecodeClassLimitsReply(const QString& reply, ClassKind kind, ClassLimits& limits);
QString ClassLimitsReply(ClassKind kind, const ClassLimits& limits);

// What a recorder can hold: a setup code of at least 13 characters ("SVHVWVTVEVSSS",
// the serial number at least three digits), class limits that never fall (no upper
// limit below the one before it, the first not below the lowest) in the quantities it
// measures, a measurement duration of 1..60 s and a cycle time of 0..3600 s as the
// parameters dialog accepts them. Anything else came garbled: IncorrectData with the
// value named. Limits may repeat, since neighbouring limits can share a recorder code.
inline constexpr int SetupCodeLength = 13;
ReplyStatus CheckSetupCode(const QString& code);
ReplyStatus CheckRecorderSetup(const SettingTyp& setup);

// "Q": Duration, CycleTime, HistDuration. Converted strictly: throws ConvertError.
void DecodeTimingReply(const QString& reply, SettingTyp& setup);
QString TimingReply(const SettingTyp& setup);

// "L": BeginDate and EndDate, "." as decimal separator, each moved to summer time.
// Converted strictly: throws ConvertError.
void DecodeDatesReply(const QString& reply, SettingTyp& setup, const SummerTimeTable& summerTime);
QString DatesReply(const SettingTyp& setup, const SummerTimeTable& summerTime);

// "b" and "O": the first word as a code x; the value is nearest(x * 2000 / 194).
ReplyStatus DecodeFilterReply(const QString& reply, std::uint16_t& value);
// The code the recorder keeps for a filter or trigger value: nearest(v * 194 / 2000),
// at most 99.
int FilterCode(double value);

} // namespace talvero
