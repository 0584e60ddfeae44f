/*
 * Edits a recorder date and time, to the minute, in a date field and a time field. The constructor
 * fills both fields from the given value, and the PC-clock button overwrites them with the current
 * wall time. done writes the fields back into value_ only when OK is pressed and both fields hold
 * a valid value.
 */
#include "setup/SetClockDlg.h"

#include "data/DateTimeText.h"
#include "ui/HelpPages.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>

namespace talvero {

TSetClockDlg::TSetClockDlg(DateTime value, QWidget* parent) : QDialog(parent), value_(value) {
    setObjectName(QStringLiteral("SetClockDlg"));
    setWindowTitle(QStringLiteral("Recorder date/time"));
    AddHelpKey(*this, HelpTopic::RecorderClock, nullptr);

    date_ = new QDateEdit;
    date_->setObjectName(QStringLiteral("DateField"));
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QLatin1String(ShownDatePattern));
    // Dates before DateTimeEpoch cannot be chosen.
    date_->setMinimumDate(DateTimeEpoch());
    time_ = new QTimeEdit;
    time_->setObjectName(QStringLiteral("TimeField"));
    time_->setDisplayFormat(QLatin1String(ShownTimePattern));

    // The recorder's clock is set to the minute: the seconds are dropped, not rounded.
    const DateTime shown = RoundToMinute(value, true);
    date_->setDate(ToQDate(shown));
    const QTime time = ToQTime(shown);
    // Building the time from the hour and minute alone leaves the seconds at zero.
    time_->setTime(QTime(time.hour(), time.minute()));

    readPcClock_ = new QPushButton(QStringLiteral("Read PC's clock"), this);
    readPcClock_->setObjectName(QStringLiteral("ReadPcClockButton"));
    // The PC time is cut to the minute in the same way as the recorder's clock.
    connect(readPcClock_, &QPushButton::clicked, this, [this] {
        const DateTime now = CurrentWallTime();
        date_->setDate(ToQDate(now));
        time_->setTime(QTime(ToQTime(now).hour(), ToQTime(now).minute()));
    });
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("OkButton"));
    ok_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Date:")), 0, 0);
    grid->addWidget(date_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Time:")), 1, 0);
    grid->addWidget(time_, 1, 1);
    grid->addWidget(readPcClock_, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    // Wide enough for the caption and the title bar's buttons: the window manager
    // shortens a caption that does not fit.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) * 2 + 120);
}

// Accepting is refused while either field holds an invalid value: done returns without closing,
// and value_ keeps what it had. accepted_ is set before that check, so it reads true even then.
void TSetClockDlg::done(int result) {
    if (result == QDialog::Accepted) {
        accepted_ = true;
        if (!date_->date().isValid() || !time_->time().isValid()) return;
        value_ = ToDateTime(date_->date(), time_->time());
    }
    // On reject, value_ still holds the value given to the constructor, seconds included.
    QDialog::done(result);
}

} // namespace talvero
