/*
 * Builds the confirmation text with the recorder's serial number, adding a phrase only when the
 * setup was also kept as its default.
 */
#include "setup/SetupSent.h"

namespace talvero {

QString SetupSentText(std::uint16_t serialNo, bool asDefault) {
    return QStringLiteral("The setup was sent to recorder No. %1%2.\nIts recorded data was "
                          "cleared.")
        .arg(serialNo)
        .arg(asDefault ? QStringLiteral(" as its default setup") : QString());
}

} // namespace talvero
