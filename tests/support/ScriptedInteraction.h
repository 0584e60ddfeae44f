#pragma once

// The tests' side of the interaction interface: every question a command asks is taken
// from a queue of scripted answers, and everything it says is logged for assertions.

#include "ui/Interaction.h"

#include <QDialog>
#include <QStringList>
#include <deque>
#include <functional>

namespace talvero::test {

class ScriptedInteraction : public Interaction {
public:
    struct Message {
        MessageKind kind;
        QString text;
    };
    // Works on the dialog as a user would (fill fields, press buttons) and returns
    // the dialog's result.
    using DialogScript = std::function<int(QDialog&)>;

    std::deque<bool> confirmations;
    std::deque<QString> fileNames;
    std::deque<DialogScript> dialogs;

    // What a save dialog was asked with; the scripted answer is taken as the name the
    // dialog gave back, its default suffix already added.
    struct SaveDialog {
        QString caption, path, filter, defaultSuffix;
    };

    std::vector<Message> messages;
    // What the status line was told: the text with "%1" for the path, and the path.
    struct Notice {
        QString text, path;
        QString shown() const;
    };
    std::vector<Notice> notices;
    std::vector<SaveDialog> saveDialogs;
    QStringList questions;      // texts of confirmations, in order
    QStringList dialogTitles;   // window titles of the dialogs shown, in order
    QStringList openedUrls;     // pages handed to the browser, in order
    bool browserAnswers = true; // what openUrl reports back

    void message(MessageKind kind, const QString& text) override;
    bool confirm(const QString& text) override;
    QString openFileName(const QString& caption, const QString& folder,
                         const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& path, const QString& filter,
                         const QString& defaultSuffix) override;
    int execDialog(QDialog& dialog) override;
    bool openUrl(const QUrl& url) override;
    void notice(const QString& text, const QString& path) override;

    // True when every scripted answer was used.
    bool allUsed() const { return confirmations.empty() && fileNames.empty() && dialogs.empty(); }
};

} // namespace talvero::test
