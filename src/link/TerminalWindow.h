#pragma once

// The terminal: the recorder's raw output and a keyboard on the same port. While it is
// visible it shows every byte that arrives, the replies to the main window's link
// operations too; what is typed goes to the recorder unchanged and is shown as well
// (half duplex). Typing is refused while a link operation runs, because a stray byte
// inside an exchange would corrupt it. Closing only hides the window; it lives as
// long as the main window. It must not outlive the link.

#include <QWidget>

class QLabel;
class QToolButton;

namespace talvero {

class RecorderLink;
class TerminalView;

class TerminalWindow : public QWidget {
    Q_OBJECT
public:
    explicit TerminalWindow(RecorderLink& link, QWidget* parent = nullptr);

    // The command "Terminal...": shows the window, or brings it to the front, and
    // returns at once.
    void ShowTerminal();

    TerminalView* View() const { return view_; }
    QToolButton* CloseButton() const { return close_; }
    QLabel* LineLabel() const { return line_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onReceived(const QByteArray& bytes);
    void onTyped(const QByteArray& bytes);
    void showLine();

    RecorderLink& link_;
    TerminalView* view_;
    QToolButton* close_;
    QLabel* line_;
    bool placed_ = false;
};

} // namespace talvero
