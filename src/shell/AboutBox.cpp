/*
 * Builds the Info dialog: a painted 72-pixel picture and text labels in a sunken panel, above a
 * centred OK button. The labels are filled from ProgramVersion() in the constructor and again on
 * every show. The Build label is always left empty. When the parent is the main window, its
 * edition title replaces the product name from the version record.
 */
#include "shell/AboutBox.h"

#include "shell/MainWindow.h"

#include "shell/Version.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace talvero {

namespace {

// A conductor between two clamps, swinging: the program's picture.
QPixmap ProgramPicture() {
    QPixmap picture(72, 72);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 2));
    p.drawRect(QRectF(1, 1, 70, 70));
    p.setBrush(QColor(96, 96, 96));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(6, 30, 6, 12));
    p.drawRect(QRectF(60, 30, 6, 12));
    QPainterPath wave;
    wave.moveTo(12, 36);
    // The wave follows y = 36 - 12·sin(π(x-12)/16)·sin(π(x-12)/48). It is zero at x = 12 and at x
    // = 60, so it meets both clamps. Example: at x = 36 the product is -1·1, which gives y = 48.
    for (int x = 12; x <= 60; ++x)
        wave.lineTo(x, 36 - 12 * std::sin((x - 12) * 3.14159265 / 16.0) *
                                std::sin((x - 12) * 3.14159265 / 48.0));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 200), 2));
    p.drawPath(wave);
    p.setPen(QPen(QColor(160, 160, 160), 1, Qt::DashLine));
    // A dashed rest line joins the inner edges of the two clamps, under the swinging conductor.
    p.drawLine(QPointF(12, 36), QPointF(60, 36));
    return picture;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Info"));
    // CustomizeWindowHint drops the default frame buttons, so only the title bar and the close
    // button are kept.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* picture = new QLabel(this);
    picture->setPixmap(ProgramPicture());
    picture->setFrameShape(QFrame::Panel);
    picture->setFrameShadow(QFrame::Sunken);

    ProductName = new QLabel(this);
    QFont big = ProductName->font();
    big.setBold(true);
    // The name is 1.4 times the label's own size; for example, 9 pt becomes 12.6 pt.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    ProductName->setFont(big);
    Version = new QLabel(this);
    Build = new QLabel(this);
    Copyright = new QLabel(this);
    Comments = new QLabel(this);
    Comments->setWordWrap(true);

    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    auto* grid = new QGridLayout(panel);
    grid->addWidget(picture, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(ProductName, 0, 1);
    grid->addWidget(Version, 1, 1);
    grid->addWidget(Build, 2, 1);
    grid->addWidget(Copyright, 3, 0, 1, 2);
    grid->addWidget(Comments, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(buttons);
    // The width is fixed, so the word-wrapped comments grow the dialog in height rather than in
    // width.
    setFixedWidth(320);

    fillFromVersionData();
}

void TAboutBox::fillFromVersionData() {
    const VersionInfo info = ProgramVersion();
    // The program's own name: both programs share this box.
    auto* main = qobject_cast<TfrmMain*>(parentWidget());
    ProductName->setText(main ? main->Edition().Title : info.ProductName);
    Version->setText(QStringLiteral("Version ") + info.FileVersion);
    Build->clear();
    Copyright->setText(info.LegalCopyright);
    Comments->setText(info.Comments);
}

void TAboutBox::showEvent(QShowEvent* event) {
    // The labels are refilled before the base class shows the dialog, so the box opens with
    // current text.
    fillFromVersionData();
    QDialog::showEvent(event);
}

} // namespace talvero
