#include "database/SelTimeHist.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvero {

TfrmSelTimeHist::TfrmSelTimeHist(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmSelTimeHist"));
    setWindowTitle(QStringLiteral("Select time history"));
    resize(307, 480);

    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPixelSize(13);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("listBox"));
    list_->setFont(mono);
    list_->setUniformItemSizes(true);
    list_->setStyleSheet(QStringLiteral("QListWidget::item { height: 16px; }"));

    auto* headings = new QHBoxLayout;
    headings->addWidget(new QLabel(QStringLiteral("Date/time"), this));
    headings->addStretch();
    headings->addWidget(new QLabel(QStringLiteral("Max. amplitude [µm]"), this));

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(headings);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        list_->setCurrentItem(item);
        accept();
    });
}

void TfrmSelTimeHist::setLines(const QStringList& lines) {
    list_->clear();
    list_->addItems(lines);
    if (!lines.isEmpty()) list_->setCurrentRow(0);
}

int TfrmSelTimeHist::selectedIndex() const {
    return list_->currentRow();
}

} // namespace talvero
