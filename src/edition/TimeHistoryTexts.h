#pragma once

// Texts of stored and listed time histories that both programs show alike.

#include "data/TimeHistory.h"

#include <QString>
#include <cstdint>

namespace talvero {

// The caption of a time-history window.
QString TimeHistoryCaption(std::uint16_t serialNo, std::uint16_t measNo);
// One line of the recorder's list: date, time (none at midnight), "  |  ", the peak as
// the program gives it (in its own unit).
QString TimeHistoryListLine(const TimeHistoryEntry& entry, const QString& peak);

} // namespace talvero
