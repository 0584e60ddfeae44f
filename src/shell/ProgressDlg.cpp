#include "shell/ProgressDlg.h"

#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace talvero {

TProgressDlg::TProgressDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Wait please..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);
    setFixedSize(384, 169);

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
    placeControls();
}

void TProgressDlg::SetProgress(int percent) {
    OvcMeter1->setValue(std::clamp(percent, 0, 100));
}

int TProgressDlg::Progress() const {
    return OvcMeter1->value();
}

void TProgressDlg::reject() {
    CancelFlag = true;
}

void TProgressDlg::placeControls() {
    const int w = width();
    OvcMeter1->setGeometry(10, 30, w - 20, 26);
    CancelButton->resize(75, 25);
    CancelButton->move((w - CancelButton->width()) / 2, 100);
}

void TProgressDlg::showEvent(QShowEvent* event) {
    placeControls();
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
