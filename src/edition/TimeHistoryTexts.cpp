#include "edition/TimeHistoryTexts.h"

#include "data/DateTimeText.h"

namespace talvero {

QString TimeHistoryCaption(std::uint16_t serialNo, std::uint16_t measNo) {
    return QStringLiteral("Recorder No.: %1 / Meas. no.: %2").arg(serialNo).arg(measNo);
}

QString TimeHistoryListLine(const TimeHistoryEntry& entry, const QString& peak) {
    // The time shows at midnight too, so that the lines of the list stay in columns.
    return DateTimeText(entry.DateTime) + QStringLiteral("  |  ") + peak;
}

} // namespace talvero
