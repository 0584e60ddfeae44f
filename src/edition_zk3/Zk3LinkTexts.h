#pragma once

// The text side of the subspan recorder's setup exchange: what its replies to "G", "H",
// "Q", "L", "b", "j", "k", "O" mean for the setup, and the data sent after "A", "B", "P",
// "K", "c", "N", "s", "l". The link decodes replies and encodes requests with these; the
// simulated recorder does the reverse with the same functions, so both sides agree.

#include "edition_zk3/Zk3Records.h"
#include "link/RecorderReplies.h"

#include <QString>

namespace talvero {
class SummerTimeTable;
}

namespace talvero::zk3 {

enum class ClassQuantity { Amplitude, Frequency };

// ---- replies, words separated by blanks. A failed decode gives IncorrectData with the
// reason and leaves the record as it was.

// "G", "H": the count n, then the codes of elements 1..n+1 (lowest, top, upper limits of
// classes 1..n-1) as reals; the upper limit of class n is the top.
ReplyStatus DecodeClassLimitsReply(const QString& reply, ClassQuantity quantity,
                                   RealClassLimits& limits);
QString ClassLimitsReply(ClassQuantity quantity, const RealClassLimits& limits);

// "Q": Duration, CycleTime, HistDuration (whole seconds).
ReplyStatus DecodeTimingReply(const QString& reply, SettingTyp& setup);
QString TimingReply(const SettingTyp& setup);

// "L": BeginDate and EndDate, "." as decimal separator whatever the locale; the
// recorder keeps standard time, the setup the time of the summer-time table.
ReplyStatus DecodeDatesReply(const QString& reply, SettingTyp& setup,
                             const SummerTimeTable& summerTime);
QString DatesReply(const SettingTyp& setup, const SummerTimeTable& summerTime);

// "b", "O": the first word is the code of a time-history trigger or amplitude filter.
ReplyStatus DecodeFilterReply(const QString& reply, std::uint16_t& value);
QString FilterReply(std::uint16_t value);

// "j": the low-pass filter is on when the first word is the whole number 1.
ReplyStatus DecodeLowPassReply(const QString& reply, bool& on);
// "k": the three filter shift values.
ReplyStatus DecodeFilterShiftReply(const QString& reply, std::array<std::uint8_t, 3>& shift);
QString FilterShiftText(const std::array<std::uint8_t, 3>& shift);

// ---- data after the letter of a setting command

// "A", "B": the count as two digits, then the codes of elements 1..n+1, four digits
// each, no separators.
QString ClassLimitsParameter(ClassQuantity quantity, const RealClassLimits& limits);
// The reverse, for the recorder's side: IncorrectData when the text is not of that form.
ReplyStatus DecodeClassLimitsParameter(const QString& data, ClassQuantity quantity,
                                       RealClassLimits& limits);
// "P": Duration (2 digits), blank, CycleTime (5 digits), blank, HistDuration (2 digits).
QString TimingParameter(const SettingTyp& setup);
// "K": both dates as "00000.00000" in the recorder's standard time, one blank between.
QString DatesParameter(const SettingTyp& setup, const SummerTimeTable& summerTime);
// "c", "N": the code as two digits.
QString FilterParameter(std::uint16_t value);
// "s": "1" or "0".
QString LowPassParameter(bool on);

} // namespace talvero::zk3
