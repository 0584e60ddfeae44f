#pragma once

// What a program whose records are its own hands the main window while it is built: the
// commands it runs instead of the shell's, by menu id, and its hooks into the recorder
// and time-history commands it shares with the first program. Handed once; nothing is
// rewired while the program runs.

#include "data/LinkResult.h"
#include "data/TimeHistory.h"
#include "database/TableRows.h"
#include "edition/CommandId.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace talvero {

// What a program whose recorder sends other records does instead of the first program's
// setup read and measurement transfer. Empty members keep the first program's way.
struct RecorderEditionHooks {
    // Reads the recorder's measurement after the connection check and stores and shows
    // it; true when it was stored. Used by "&Read", "Single &measurement..." and the
    // offer to read before clearing.
    std::function<bool()> ReadAndStore;
    // The recorder's serial number, for the unread-measurements check.
    std::function<LinkResult(std::uint16_t& serialNo)> ReadSerialNo;
    // The measurement count in a stored measurement's file, for the same check; nothing
    // when the file does not read.
    std::function<std::optional<std::uint32_t>(const MatrixRow& row)> StoredMeasCount;
};

// The same for time histories read from the recorder: setup read, store and window.
struct TimeHistoryEditionHooks {
    // The recorder's serial number and whether it keeps time histories.
    std::function<LinkResult(std::uint16_t& serialNo, bool& keepsTimeHistories)> ReadRecorder;
    // Rows and file of a time history read, with the setup ReadRecorder read.
    std::function<AddedRow(const TimeHistoryData& th)> Store;
    // A window on it.
    std::function<void(const TimeHistoryData& th, const QString& caption)> Show;
    // A line of the recorder's list, and the heading above the peak values.
    std::function<QString(const TimeHistoryEntry& entry)> ListLine;
    QString PeakHeading;
};

struct EditionCommands {
    // The command a menu item and its toolbar button run instead of the shell's.
    std::map<CommandId, std::function<void()>> Replacements;
    // Opens the stored measurement of a row in a window, as "&Open..." does once it is
    // chosen (an entry of the recent measurements); empty keeps the first program's way.
    std::function<void(const MatrixRow& row)> OpenStored;
    RecorderEditionHooks Recorder;
    TimeHistoryEditionHooks TimeHistories;
};

} // namespace talvero
