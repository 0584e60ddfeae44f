#pragma once

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace talvero {

// Progress of a long transfer with a "Cancel" button. Cancel and Esc only set the cancel
// flag; the transfer looks at it while it waits for a reply and between requests and
// ends itself, so the dialog stays open until its command destroys it.
class TProgressDlg : public QDialog {
    Q_OBJECT
public:
    explicit TProgressDlg(QWidget* parent = nullptr);

    // Percent 0..100.
    void SetProgress(int percent);
    int Progress() const;
    // A line or two under the meter.
    void SetDetail(const QString& text);
    QString Detail() const;
    // The meter follows one transfer from now on: the line under it shows the link's step
    // and, from the time the part done took, about how long the rest will take.
    void FollowTransfer();
    // What the link is doing; nothing unless the dialog follows a transfer.
    void SetStep(const QString& step);
    // A request the link had to ask again (a damaged reply on a noisy line): the last one
    // and how many so far, on a line of its own under the step.
    void NoteRepeat(const QString& text);
    int Repeats() const { return repeats_; }

    bool CancelFlag = false;
    QProgressBar* OvcMeter1 = nullptr;
    QPushButton* CancelButton = nullptr;

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeControls();
    void showStepAndTimeLeft();

    QLabel* detail_ = nullptr;
    bool following_ = false;
    QString step_;
    QString repeat_;
    int repeats_ = 0;
    QElapsedTimer started_;
};

// "about 40 s", "about 3 min": how long something will take, roughly.
QString AboutDurationText(double seconds);

} // namespace talvero
