#pragma once

// A recorder's raw time history (2048 byte samples) with the list of stored time
// histories it was chosen from, and the time-history file (.THS) that keeps one.

#include "data/Records.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace talvero {

class TextLineReader;
class TextLineWriter;

inline constexpr int TimeHistorySamples = 2048;
inline constexpr int TimeHistorySlots = 224;
// Micrometres of one sample or peak-value unit.
inline constexpr double TimeHistoryMicrons = 10000.0 / 969.0;

// Recorders of software version 41 and older keep no time histories; both programs and
// the link tool refuse time-history commands for them ("not supported").
inline constexpr bool KeepsTimeHistories(int softwareVersion) {
    return softwareVersion > 41;
}

struct TimeHistoryEntry {
    talvero::DateTime DateTime = 0; // summer-time corrected
    std::uint8_t PeakValue = 0;
    std::uint8_t Slot = 0; // 0..223

    bool operator==(const TimeHistoryEntry&) const = default;
};

struct TimeHistoryData {
    std::array<std::uint8_t, TimeHistorySamples> Samples{};
    std::uint8_t EntryCount = 0; // valid entries of Entries
    talvero::DateTime DateTime = 0;
    std::uint8_t StoreFirst = 0;
    std::uint8_t StoreSecond = 0;
    std::uint8_t PeakValue = 0;
    std::array<TimeHistoryEntry, TimeHistorySlots> Entries{};

    bool operator==(const TimeHistoryData&) const = default;
};

void ClearTimeHistoryData(TimeHistoryData& th);

// Tag and version on the first two lines of a .THS file (read back without being tested).
inline constexpr const char* TimeHistoryFileTag = "QM560 560";
inline constexpr const char* TimeHistoryFileVersion = "100";

// Creates or overwrites the file (temporary name, then rename); of the setup only
// SetupCode, SerialNo and HistDuration are stored, and the list entries are not.
void SaveTimeHistoryFile(const QString& path, const SettingTyp& setup, const TimeHistoryData& th);
QByteArray TimeHistoryFileContent(const SettingTyp& setup, const TimeHistoryData& th);

// Reads into cleared records; ApplySetupCode is not run. Samples above 255 are stored
// modulo 256, as they always were. Throws ConvertError naming file and line.
void LoadTimeHistoryFile(const QString& path, SettingTyp& setup, TimeHistoryData& th);
void ReadTimeHistoryFile(TextLineReader& lines, SettingTyp& setup, TimeHistoryData& th);

// The lines after the time-history duration (list count, date, peak value, store
// numbers, samples), which every edition's time-history file ends with.
void AddTimeHistoryBody(TextLineWriter& out, const TimeHistoryData& th);
void ReadTimeHistoryBody(TextLineReader& lines, TimeHistoryData& th);

} // namespace talvero
