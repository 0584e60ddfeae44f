/*
 * Maps each link result code the shell knows to a message kind and a text, and DispError shows
 * that message through the interaction. A code outside the switch gives no message, so callers may
 * pass any result and only the listed failures and notices reach the user.
 */
#include "shell/DispError.h"

namespace talvero {

std::optional<LinkResultMessage> MessageOfLinkResult(LinkResult code) {
    using namespace link_result;
    // The kind picks the box: a timeout, bad data, a bad transfer or a rejected command is an
    // error, an unsupported function only informs, and an abort or missing data warns.
    switch (code) {
    case Timeout:
        return LinkResultMessage{
            MessageKind::Error,
            QStringLiteral("Timeout ERROR\nPlease check cables and\npower supply of recorder")};
    case IncorrectData:
        return LinkResultMessage{MessageKind::Error, QStringLiteral("Incorrect data")};
    case IncorrectTransfer:
        return LinkResultMessage{MessageKind::Error, QStringLiteral("Incorrect data transfer")};
    case NotSupported:
        return LinkResultMessage{
            MessageKind::Information,
            QStringLiteral("This function is not supported with your recorder,\n"
                           "please contact your QM560 supplier for further information")};
    case Rejected:
        return LinkResultMessage{MessageKind::Error, QStringLiteral("Uuups, unknown command")};
    case Aborted:
        return LinkResultMessage{MessageKind::Warning, QStringLiteral("Function aborted")};
    case NoRecordedData:
        return LinkResultMessage{MessageKind::Warning,
                                 QStringLiteral("No recorded data available")};
    case NoTimeHistoryData:
        return LinkResultMessage{MessageKind::Warning,
                                 QStringLiteral("No time history data available")};
    // Every code not listed above lands here, so DispError stays silent for it.
    default:
        return std::nullopt;
    }
}

void DispError(Interaction& ui, LinkResult code) {
    if (const auto shown = MessageOfLinkResult(code)) ui.message(shown->Kind, shown->Text);
}

} // namespace talvero
