#pragma once

// The one way commands talk to the user. The program answers with real dialogs
// (DialogInteraction); tests answer with a script, so a whole command runs headless.

#include <QString>
#include <functional>

class QDialog;
class QUrl;
class QWidget;

namespace talvero {

enum class MessageKind { Error, Warning, Information };

class Interaction {
public:
    virtual ~Interaction() = default;

    // A modal message box of the kind with one OK button; lines joined by "\n".
    virtual void message(MessageKind kind, const QString& text) = 0;
    // A Yes/No confirmation; true for Yes.
    virtual bool confirm(const QString& text) = 0;
    // Standard file dialogs; an empty text when the user cancelled.
    virtual QString openFileName(const QString& caption, const QString& folder,
                                 const QString& filter) = 0;
    // The dialog adds defaultSuffix (no dot) to a name typed without one, before it asks
    // whether an existing file is to be replaced: the question covers the name written.
    virtual QString saveFileName(const QString& caption, const QString& path, const QString& filter,
                                 const QString& defaultSuffix) = 0;
    // Shows the dialog modally and returns its result (QDialog::Accepted / Rejected).
    virtual int execDialog(QDialog& dialog) = 0;
    // Hands a page to the user's browser; false when none could take it.
    virtual bool openUrl(const QUrl& url) = 0;
    // Says what an action did, without asking anything: the program shows it in the status
    // line, where the path can be opened. text holds "%1" where the path stands; path is
    // the file or folder written, or empty when there is nothing on disk to show.
    virtual void notice(const QString& text, const QString& path) = 0;
};

// Where a file dialog opens. A path with a folder is taken as it is; a bare file name
// (or nothing) goes into the folder used last in this run, else the user's documents
// folder, never the program's hidden data folder.
QString FileDialogStart(const QString& given, const QString& lastFolder, const QString& documents);
// The user's documents folder where it exists, else the home folder: a fresh account has
// no documents folder yet, and a dialog started in a missing folder would offer its name
// as the file name.
QString DocumentsFolder();
// The suffix a save dialog adds for a name filter such as "PDF files (*.pdf)": its first
// pattern's, when that is a plain "*.ext"; else empty.
QString FilterSuffix(const QString& filter);
// A notice as plain text, the path in the system's form: for a box or a log.
QString NoticeText(const QString& text, const QString& path);

// Real message boxes and dialogs, parented to the given window.
class DialogInteraction : public Interaction {
public:
    explicit DialogInteraction(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void message(MessageKind kind, const QString& text) override;
    bool confirm(const QString& text) override;
    QString openFileName(const QString& caption, const QString& folder,
                         const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& path, const QString& filter,
                         const QString& defaultSuffix) override;
    int execDialog(QDialog& dialog) override;
    bool openUrl(const QUrl& url) override;
    // In the status line of the window that is in front and of the main window; in an
    // information box when neither has one.
    void notice(const QString& text, const QString& path) override;

private:
    QString start(const QString& given) const;
    void remember(const QString& chosen);

    QWidget* parent_;
    QString lastFolder_;
};

} // namespace talvero
