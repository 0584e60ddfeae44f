/*
 * Shows a non-modal progress meter with a wrapping detail line and a Cancel button that only sets
 * CancelFlag. Once FollowTransfer starts the timer, SetProgress, SetStep and NoteRepeat rebuild
 * the detail line from the current step, an estimate of the time left and the latest repeated
 * request. Before that, SetDetail and NoteRepeat write the line directly. Every showing clears
 * CancelFlag and centres the dialog on the primary screen.
 */
#include "shell/ProgressDlg.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace talvero {

TProgressDlg::TProgressDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Wait please..."));
    // With CustomizeWindowHint and only the title hint, the title bar has no close button, so
    // Cancel is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);
    setFixedSize(384, 199);

    OvcMeter1 = new QProgressBar(this);
    OvcMeter1->setRange(0, 100);
    OvcMeter1->setValue(0);
    OvcMeter1->setTextVisible(true);
    OvcMeter1->setAlignment(Qt::AlignCenter);
    // The percentage stands in the middle of the meter, on the filled part from half-way
    // on: a light blue keeps the dark text readable there (pure blue would not).
    OvcMeter1->setStyleSheet(QStringLiteral(
        "QProgressBar { border: 1px solid gray; background: palette(window); height: 24px; "
        "color: black; }"
        "QProgressBar::chunk { background: #6495ed; }"));

    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setDefault(true);
    CancelButton->setAutoDefault(true);
    connect(CancelButton, &QPushButton::clicked, this, &TProgressDlg::reject);

    detail_ = new QLabel(this);
    detail_->setObjectName(QStringLiteral("ProgressDetail"));
    detail_->setAlignment(Qt::AlignCenter);
    detail_->setWordWrap(true);
    placeControls();
}

// From 90 s on the text is in whole minutes, so 150 s gives "about 3 min" because lround rounds
// 2.5 away from zero. Below that it is in seconds with at least 1, so 0.3 s gives "about 1 s".
QString AboutDurationText(double seconds) {
    if (seconds >= 90) return QStringLiteral("about %1 min").arg(std::lround(seconds / 60));
    return QStringLiteral("about %1 s").arg(std::max(1L, std::lround(seconds)));
}

void TProgressDlg::SetProgress(int percent) {
    // Values outside 0..100 are clamped, so 130 shows 100.
    OvcMeter1->setValue(std::clamp(percent, 0, 100));
    if (following_) showStepAndTimeLeft();
}

void TProgressDlg::SetDetail(const QString& text) {
    detail_->setText(text);
}

QString TProgressDlg::Detail() const {
    return detail_->text();
}

void TProgressDlg::FollowTransfer() {
    following_ = true;
    started_.start();
    showStepAndTimeLeft();
}

void TProgressDlg::SetStep(const QString& step) {
    // An empty step keeps the one shown before.
    if (!following_ || step.isEmpty()) return;
    step_ = step;
    showStepAndTimeLeft();
}

void TProgressDlg::NoteRepeat(const QString& text) {
    ++repeats_;
    // The count carries across calls: the first repeat shows only its text, and the third shows
    // "text (3 repeats so far)".
    repeat_ =
        repeats_ == 1 ? text : QStringLiteral("%1 (%2 repeats so far)").arg(text).arg(repeats_);
    if (following_)
        showStepAndTimeLeft();
    else
        detail_->setText(repeat_);
}

void TProgressDlg::showStepAndTimeLeft() {
    QString text = step_;
    const int percent = Progress();
    if (percent > 0 && percent < 100) {
        // The time left is scaled from the time so far: 20 s elapsed at 25 % gives 20 × 75 / 25 =
        // 60 s left. At 0 % the division is skipped, and at 100 % nothing is left to show.
        const double seconds = started_.elapsed() / 1000.0 * (100 - percent) / percent;
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + AboutDurationText(seconds) +
                QStringLiteral(" left");
    }
    if (!repeat_.isEmpty()) text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + repeat_;
    detail_->setText(text);
}

int TProgressDlg::Progress() const {
    return OvcMeter1->value();
}

// Replaces QDialog::reject, so Cancel and Esc leave the dialog open. The work that polls
// CancelFlag decides when to stop.
void TProgressDlg::reject() {
    CancelFlag = true;
}

void TProgressDlg::placeControls() {
    const int w = width();
    OvcMeter1->setGeometry(10, 30, w - 20, 26);
    // Room for the step, the time left and a request asked again.
    detail_->setGeometry(10, 60, w - 20, 64);
    CancelButton->resize(75, 25);
    CancelButton->move((w - CancelButton->width()) / 2, 130);
}

void TProgressDlg::showEvent(QShowEvent* event) {
    placeControls();
    // Each showing starts without a cancel request left over from an earlier one.
    CancelFlag = false;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

void TProgressDlg::resizeEvent(QResizeEvent* event) {
    placeControls();
    QDialog::resizeEvent(event);
}

} // namespace talvero
