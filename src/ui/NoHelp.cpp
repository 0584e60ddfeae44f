/*
 * Answers a Help request with one information message, through a given Interaction or a
 * dialog-based one made on a parent.
 */
#include "ui/NoHelp.h"

#include "ui/Interaction.h"

namespace talvero {

void ShowNoHelp(Interaction& ui) {
    ui.message(MessageKind::Information, QStringLiteral("Sorry, currently no Help available."));
}

void ShowNoHelp(QWidget* parent) {
    DialogInteraction ui(parent);
    ShowNoHelp(ui);
}

} // namespace talvero
