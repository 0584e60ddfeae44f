#pragma once

#include <QDialog>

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
};

} // namespace talvero
