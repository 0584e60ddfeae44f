#include "edition/TimeHistoryTexts.h"

#include "data/DateTimeText.h"

#include <QDateTime>
#include <QLocale>

namespace talvero {

QString TimeHistoryCaption(std::uint16_t serialNo, std::uint16_t measNo) {
    return QStringLiteral("Recorder No.: %1 / Meas. no.: %2").arg(serialNo).arg(measNo);
}

QString TimeHistoryListLine(const TimeHistoryEntry& entry, const QString& peak) {
    const QDateTime at = ToQDateTime(entry.DateTime);
    const QLocale locale = QLocale::system();
    QString text = locale.toString(at.date(), QLocale::ShortFormat);
    if (at.time() != QTime(0, 0))
        text += QLatin1Char(' ') + locale.toString(at.time(), QLocale::LongFormat);
    return text + QStringLiteral("  |  ") + peak;
}

} // namespace talvero
