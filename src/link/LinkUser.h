#pragma once

// What the recorder link asks of the person in front of the program: the status line
// with the wait cursor, the progress meter and its Cancel, a warning or note with one
// OK button, and the administrator's correction box. The program answers with its
// status line and dialogs, tests with scripted answers, the command-line tool on its
// terminal.

#include <QString>
#include <optional>

namespace talvero {

class LinkUser {
public:
    virtual ~LinkUser() = default;

    // Shows the text in the status line with the wait cursor; an empty text restores
    // the normal cursor and clears the line.
    virtual void showStatus(const QString& text) = 0;
    virtual void setProgress(int percent) = 0;
    virtual bool cancelRequested() = 0;
    // A request that only reads was asked again because its reply came damaged (or a
    // text reply disagreed with the one before): one line, for the progress dialog or the
    // terminal, so that a slow transfer is seen to be fighting a noisy line.
    virtual void noteRepeat(const QString& text) = 0;
    // Message boxes with one OK button; lines joined by a carriage return.
    virtual void warn(const QString& text) = 0;
    virtual void inform(const QString& text) = 0;
    // An input box with the given caption, prompt and default; nothing when dismissed.
    virtual std::optional<QString> askText(const QString& caption, const QString& prompt,
                                           const QString& value) = 0;
};

// Says nothing, asks nothing, is never cancelled.
class SilentLinkUser : public LinkUser {
public:
    void showStatus(const QString&) override {}
    void setProgress(int) override {}
    bool cancelRequested() override { return false; }
    void noteRepeat(const QString&) override {}
    void warn(const QString&) override {}
    void inform(const QString&) override {}
    std::optional<QString> askText(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
};

} // namespace talvero
