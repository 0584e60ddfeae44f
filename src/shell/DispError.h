#pragma once

#include "data/LinkResult.h"
#include "ui/Interaction.h"

#include <optional>

namespace talvero {

struct LinkResultMessage {
    MessageKind Kind;
    QString Text;
};

// The message of a link result; nothing for 0 and for codes the shell does not know.
std::optional<LinkResultMessage> MessageOfLinkResult(LinkResult code);

// Shows the message of the code as a modal box with one OK button; unknown codes show
// nothing.
void DispError(Interaction& ui, LinkResult code);

} // namespace talvero
