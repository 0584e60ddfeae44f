#pragma once

// What to do first, in the empty workspace: open the demonstration measurement, read a
// recorder, read the manual. It lies over the window area while no window is open.

#include <QFrame>
#include <functional>

class QCommandLinkButton;

namespace talvero {

class StartHint : public QFrame {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> OpenDemonstration;
        std::function<void()> ReadRecorder;
        std::function<void()> Manual;
    };

    // Centred over area, and kept so when it is resized.
    StartHint(QWidget* area, Actions actions);

    QCommandLinkButton* DemonstrationButton() const { return demonstration_; }
    QCommandLinkButton* ReadButton() const { return read_; }
    QCommandLinkButton* ManualButton() const { return manual_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Centre();

    QCommandLinkButton* demonstration_;
    QCommandLinkButton* read_;
    QCommandLinkButton* manual_;
};

} // namespace talvero
