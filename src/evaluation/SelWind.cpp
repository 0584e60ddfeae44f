/*
 * A modal dialog with two spin boxes for the first and last wind class of a report. The
 * constructor limits both boxes to the classes present and presets the full range. Choose runs the
 * dialog through Interaction and, on OK, reads the range back in order.
 */
#include "evaluation/SelWind.h"

#include "ui/HelpPages.h"
#include "ui/Interaction.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <algorithm>

namespace talvero {

TfrmSelWind::TfrmSelWind(int windClassCount, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Select wind classes"));
    AddHelpKey(*this, HelpTopic::WindClasses, nullptr);
    setObjectName(QStringLiteral("frmSelWind"));
    resize(293, 208);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    setFont(font);

    // Both ends stay within the wind classes the measurement has.
    const int n = std::clamp(windClassCount, 1, 8);
    // n is windClassCount clamped to 1..8: a count of 12 gives 8 and a count of 0 gives 1. Both
    // boxes then accept only 1..n.
    editFirst_ = new QSpinBox;
    editFirst_->setObjectName(QStringLiteral("EditFirst"));
    editLast_ = new QSpinBox;
    editLast_->setObjectName(QStringLiteral("EditLast"));
    for (QSpinBox* edit : {editFirst_, editLast_}) {
        edit->setRange(1, n);
        edit->setSingleStep(1);
    }
    // Presetting 1..n means that pressing OK without a change reports every class.
    SetRange(1, n);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Select wind classes to be reported")), 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("First wind class:")), 1, 0);
    grid->addWidget(editFirst_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Last wind class:")), 2, 0);
    grid->addWidget(editLast_, 2, 1);
    grid->setRowStretch(3, 1);
    grid->addWidget(buttons, 4, 0, 1, 2);
}

void TfrmSelWind::SetRange(int first, int last) {
    editFirst_->setValue(first);
    editLast_->setValue(last);
}

int TfrmSelWind::First() const {
    // The boxes need not stay ordered while the user edits them. First 5 and last 2 come back as
    // First 2 and Last 5.
    return std::min(editFirst_->value(), editLast_->value());
}
int TfrmSelWind::Last() const {
    return std::max(editFirst_->value(), editLast_->value());
}

bool TfrmSelWind::Choose(Interaction& ui, int windClassCount, int& first, int& last,
                         QWidget* parent) {
    TfrmSelWind dialog(windClassCount, parent);
    // Any result other than Accepted returns false before first and last are touched.
    if (ui.execDialog(dialog) != QDialog::Accepted) return false;
    first = dialog.First();
    last = dialog.Last();
    return true;
}

} // namespace talvero
