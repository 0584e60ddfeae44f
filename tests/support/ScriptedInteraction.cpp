/*
 * Each question a command asks takes the front of its scripted queue; an empty queue records a
 * non-fatal test failure and gives a refusing answer, so the test fails without stopping.
 * Messages, notices, confirmation texts, dialog titles and URLs are appended to logs for
 * assertions.
 */
#include "ScriptedInteraction.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace talvero::test {

void ScriptedInteraction::message(MessageKind kind, const QString& text) {
    messages.push_back({kind, text});
}

void ScriptedInteraction::notice(const QString& text, const QString& path) {
    notices.push_back({text, path});
}

QString ScriptedInteraction::Notice::shown() const {
    return NoticeText(text, path);
}

bool ScriptedInteraction::confirm(const QString& text) {
    // Logged before the queue is checked, so unexpected questions are listed too.
    questions << text;
    if (confirmations.empty()) {
        ADD_FAILURE() << "unexpected confirmation: " << text.toStdString();
        return false;
    }
    const bool answer = confirmations.front();
    confirmations.pop_front();
    return answer;
}

QString ScriptedInteraction::openFileName(const QString& caption, const QString&, const QString&) {
    if (fileNames.empty()) {
        ADD_FAILURE() << "unexpected open dialog: " << caption.toStdString();
        return {};
    }
    const QString name = fileNames.front();
    fileNames.pop_front();
    return name;
}

QString ScriptedInteraction::saveFileName(const QString& caption, const QString& path,
                                          const QString& filter, const QString& defaultSuffix) {
    saveDialogs.push_back({caption, path, filter, defaultSuffix});
    // Takes its answer from the same fileNames queue as the open dialog.
    return openFileName(caption, path, filter);
}

int ScriptedInteraction::execDialog(QDialog& dialog) {
    dialogTitles << dialog.windowTitle();
    if (dialogs.empty()) {
        ADD_FAILURE() << "unexpected dialog: " << dialog.windowTitle().toStdString();
        return QDialog::Rejected;
    }
    // Removed before the script runs, so a dialog the script opens in turn takes the next script.
    auto script = std::move(dialogs.front());
    dialogs.pop_front();
    return script(dialog);
}

bool ScriptedInteraction::openUrl(const QUrl& url) {
    openedUrls << url.toString();
    return browserAnswers;
}

} // namespace talvero::test
