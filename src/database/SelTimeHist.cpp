/*
 * Builds a plain "Select time history" dialog: a monospaced list under two headings, with OK and
 * Cancel below. The caller fills it with ready-made lines and reads back the chosen line's index;
 * a double click makes that line current and accepts.
 */
#include "database/SelTimeHist.h"

#include "ui/DialogButtons.h"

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

    // A monospaced font at a fixed pixel size keeps the caller's padded columns aligned under the
    // headings; the type-writer hint picks another fixed-pitch font if this one is absent.
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPixelSize(13);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("listBox"));
    list_->setFont(mono);
    list_->setUniformItemSizes(true);
    // Fixed 16-pixel items pair with uniform sizes, so every line is as high as the others.
    list_->setStyleSheet(QStringLiteral("QListWidget::item { height: 16px; }"));

    auto* headings = new QHBoxLayout;
    headings->addWidget(new QLabel(QStringLiteral("Date/time"), this));
    headings->addStretch();
    peakHeading_ = new QLabel(QStringLiteral("Max. amplitude [µm]"), this);
    headings->addWidget(peakHeading_);

    // No help button here; help is reached through a key only.
    const DialogButtons buttons = AddDialogButtons(*this, nullptr, nullptr);
    AddHelpKey(*this, HelpTopic::SelectTimeHistory, nullptr);
    okButton_ = buttons.Ok;
    cancelButton_ = buttons.Cancel;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(headings);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons.Row);

    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        list_->setCurrentItem(item);
        accept();
    });
}

void TfrmSelTimeHist::setLines(const QStringList& lines) {
    list_->clear();
    list_->addItems(lines);
    // An empty list leaves no row current, so selectedIndex gives -1.
    if (!lines.isEmpty()) list_->setCurrentRow(0);
}

int TfrmSelTimeHist::selectedIndex() const {
    return list_->currentRow();
}

void TfrmSelTimeHist::setPeakHeading(const QString& heading) {
    peakHeading_->setText(heading);
}

} // namespace talvero
