#pragma once

// "Recorder date/time": shows the recorder's clock to the minute and lets the user set
// it, or take the PC's clock. The caller reads the clock before and sends after.

#include "data/Records.h"

#include <QDialog>

class QDateEdit;
class QPushButton;
class QTimeEdit;

namespace talvero {

class TSetClockDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSetClockDlg(DateTime value, QWidget* parent = nullptr);

    // The date and time chosen, valid after the dialog was accepted.
    DateTime Value() const { return value_; }
    bool Accepted() const { return accepted_; }

    QDateEdit* DateField() const { return date_; }
    QTimeEdit* TimeField() const { return time_; }
    QPushButton* ReadPcClockButton() const { return readPcClock_; }
    QPushButton* OkButton() const { return ok_; }

    void done(int result) override;

private:
    DateTime value_;
    bool accepted_ = false;
    QDateEdit* date_ = nullptr;
    QTimeEdit* time_ = nullptr;
    QPushButton* readPcClock_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace talvero
