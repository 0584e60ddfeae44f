#pragma once

// The program's interaction with one answer known beforehand: a file the desktop handed
// over on the command line answers the next open-file dialog of a command, so that the
// command runs as if the user had picked the file. Everything else goes to the dialogs.

#include "ui/Interaction.h"

namespace talvero {

class GivenFileInteraction : public Interaction {
public:
    explicit GivenFileInteraction(Interaction& dialogs) : dialogs_(dialogs) {}

    // The next openFileName returns path, once, without asking.
    void giveFile(const QString& path) { given_ = path; }
    // True when the given file was not asked for; forgets it either way, so that a later
    // dialog asks the user again.
    bool takeBackUnused();

    void message(MessageKind kind, const QString& text) override;
    bool confirm(const QString& text) override;
    QString openFileName(const QString& caption, const QString& folder,
                         const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& path, const QString& filter,
                         const QString& defaultSuffix) override;
    int execDialog(QDialog& dialog) override;
    bool openUrl(const QUrl& url) override { return dialogs_.openUrl(url); }
    void notice(const QString& text, const QString& path) override { dialogs_.notice(text, path); }

private:
    Interaction& dialogs_;
    QString given_;
};

} // namespace talvero
