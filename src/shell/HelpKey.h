#pragma once

// F1 in a dialog without a manual page of its own: the manual's contents. The main window's own F1
// is its "&Help..." item; a dialog is a window of its own (a modal one shadows the main window's
// keys), so the key is taken on its way to any dialog of the program.

#include <QObject>

namespace talvero {

class Interaction;

class HelpKey : public QObject {
public:
    // Watches the keys of the whole application while it lives.
    HelpKey(Interaction& ui, QObject* parent);
    ~HelpKey() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Interaction& ui_;
};

} // namespace talvero
