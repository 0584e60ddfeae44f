/*
 * Builds the status-line text about the port, its device and the recorder's last answer, adding
 * the date only when that answer was on another day.
 */
#include "link/LinkState.h"

#include "data/DateTimeText.h"

#include <cmath>

namespace talvero {

QString LinkStateText(int portNumber, const QString& device, bool open, const LinkAnswer& answer,
                      DateTime now) {
    QString text = QStringLiteral("COM %1").arg(portNumber);
    if (!device.isEmpty()) text += QStringLiteral(" (%1)").arg(device);
    if (!open) return text + QStringLiteral(": not open");
    if (!answer.Asked) return text;
    // Whole days are compared by flooring, so When 45000.2 and now 45000.9 show the time only,
    // while When 44999.9 shows date and time.
    const bool today = std::floor(answer.When) == std::floor(now);
    const QString when =
        today
            ? FormatDateTime(answer.When, QString::fromLatin1(ShownTimePattern))
            : FormatDateTime(answer.When, QString::fromLatin1(ShownDatePattern) + QLatin1Char(' ') +
                                              QString::fromLatin1(ShownTimePattern));
    if (!answer.Answered) return text + QStringLiteral(": no answer ") + when;
    // SerialNo 0 means no recorder was identified yet, so the text names none.
    const QString who = answer.SerialNo ? QStringLiteral("recorder %1").arg(answer.SerialNo)
                                        : QStringLiteral("the recorder");
    return text + QStringLiteral(": %1 answered %2").arg(who, when);
}

} // namespace talvero
