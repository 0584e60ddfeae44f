#include "ui/GivenFileInteraction.h"

#include <utility>

namespace talvero {

bool GivenFileInteraction::takeBackUnused() {
    const bool unused = !given_.isEmpty();
    given_.clear();
    return unused;
}

void GivenFileInteraction::message(MessageKind kind, const QString& text) {
    dialogs_.message(kind, text);
}

bool GivenFileInteraction::confirm(const QString& text) {
    return dialogs_.confirm(text);
}

QString GivenFileInteraction::openFileName(const QString& caption, const QString& folder,
                                           const QString& filter) {
    if (given_.isEmpty()) return dialogs_.openFileName(caption, folder, filter);
    return std::exchange(given_, QString());
}

QString GivenFileInteraction::saveFileName(const QString& caption, const QString& path,
                                           const QString& filter, const QString& defaultSuffix) {
    return dialogs_.saveFileName(caption, path, filter, defaultSuffix);
}

int GivenFileInteraction::execDialog(QDialog& dialog) {
    return dialogs_.execDialog(dialog);
}

} // namespace talvero
