/*
 * Lets the user choose measurements for a campaign summary. The choice is made from a checkable
 * list of the recorders in dm_, an optional date range, and a grid of the matching matrix rows.
 * Every change to a recorder check, the date switch or either date calls refill(), which rebuilds
 * shown_ through ChooseCampaignRows for each checked recorder and redraws the grid. A change of
 * selection only updates the count line. chosenRows() returns the selected rows in grid order, or
 * all shown rows when none are selected. The Evaluate button is enabled only while that set is not
 * empty.
 */
#include "database/CampaignChoiceDialog.h"

#include "data/DateTimeText.h"
#include "data/NumberText.h"
#include "database/DataModule.h"
#include "ui/ScreenFit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace talvero {

CampaignChoiceDialog::CampaignChoiceDialog(const TDataModule1& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), recorders_(new QListWidget(this)),
      dateCheck_(new QCheckBox(QStringLiteral("Only measurements that begin from"), this)),
      from_(new QDateEdit(this)), to_(new QDateEdit(this)), grid_(new QTableWidget(this)),
      count_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Campaign summary"));

    for (const DeviceRow& device : dm_.Devices()) {
        const QString text =
            device.Desc.isEmpty()
                ? QStringLiteral("Recorder %1").arg(device.SerialNo)
                : QStringLiteral("Recorder %1 – %2").arg(device.SerialNo).arg(device.Desc);
        auto* item = new QListWidgetItem(text, recorders_);
        // The serial number is stored in UserRole, and tickRecorders and refill read it back from
        // there rather than from the text.
        item->setData(Qt::UserRole, static_cast<int>(device.SerialNo));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // Every recorder starts checked, so at first the grid shows all of its measurements.
        item->setCheckState(Qt::Checked);
    }

    const QString datePattern = QLatin1String(ShownDatePattern);
    for (QDateEdit* edit : {from_, to_}) {
        edit->setDisplayFormat(datePattern);
        edit->setCalendarPopup(true);
        // The date edits stay disabled until the date check is ticked, and the toggled handler
        // enables them.
        edit->setEnabled(false);
    }
    // The dates the stored measurements span, as a start.
    DateTime first = 0, last = 0;
    for (const DeviceRow& device : dm_.Devices())
        for (const MatrixRow& row : dm_.Matrices(device.SerialNo)) {
            // A value of 0 means nothing has been seen yet. Both bounds come from Begin, so "to"
            // starts at the begin of the latest measurement, which matches the "begin from"
            // filter.
            if (first == 0 || row.Begin < first) first = row.Begin;
            last = std::max(last, row.Begin);
        }
    // When no measurement is stored, both dates start at today.
    from_->setDate(first != 0 ? ToQDate(first) : ToQDate(CurrentWallTime()));
    to_->setDate(last != 0 ? ToQDate(last) : ToQDate(CurrentWallTime()));

    grid_->setColumnCount(4);
    grid_->setHorizontalHeaderLabels({QStringLiteral("Recorder"), QStringLiteral("Measurement"),
                                      QStringLiteral("Begin"), QStringLiteral("End")});
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->setVisible(false);
    grid_->horizontalHeader()->setStretchLastSection(true);
    // Column 2 (Begin) is sized to a wide sample date-time plus a margin. End, the last column,
    // stretches to fill the rest.
    grid_->setColumnWidth(
        2, fontMetrics().horizontalAdvance(QStringLiteral("88.88.8888 88:88:88")) + 16);

    auto* dates = new QHBoxLayout;
    dates->addWidget(dateCheck_);
    dates->addWidget(from_);
    dates->addWidget(new QLabel(QStringLiteral("to"), this));
    dates->addWidget(to_);
    dates->addStretch(1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton_ = buttons->button(QDialogButtonBox::Ok);
    okButton_->setText(QStringLiteral("Evaluate"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Recorders:"), this));
    layout->addWidget(recorders_, 1);
    layout->addLayout(dates);
    layout->addWidget(
        new QLabel(QStringLiteral("Measurements (select rows to evaluate only those):"), this));
    layout->addWidget(grid_, 2);
    layout->addWidget(count_);
    layout->addWidget(buttons);
    OpenFittedToScreen(*this, QSize(560, 520));

    connect(recorders_, &QListWidget::itemChanged, this, [this] { refill(); });
    connect(dateCheck_, &QCheckBox::toggled, this, [this](bool on) {
        from_->setEnabled(on);
        to_->setEnabled(on);
        refill();
    });
    connect(from_, &QDateEdit::dateChanged, this, [this] { refill(); });
    connect(to_, &QDateEdit::dateChanged, this, [this] { refill(); });
    // A change of selection leaves shown_ and the grid alone and only updates the count and the
    // button.
    connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateCount(); });
    refill();
}

void CampaignChoiceDialog::tickRecorders(const QList<std::uint16_t>& serialNos) {
    // The blocker keeps itemChanged from calling refill once for every item. Instead refill runs
    // once after all checks are set.
    const QSignalBlocker block(recorders_);
    for (int k = 0; k < recorders_->count(); ++k) {
        QListWidgetItem* item = recorders_->item(k);
        const auto serialNo = static_cast<std::uint16_t>(item->data(Qt::UserRole).toInt());
        // A serial number in the list without a matching item is ignored. Every item whose serial
        // number is not in the list is unchecked.
        item->setCheckState(serialNos.contains(serialNo) ? Qt::Checked : Qt::Unchecked);
    }
    refill();
}

void CampaignChoiceDialog::refill() {
    CampaignChoice dates;
    // The dates are applied only while the check is on; otherwise From and To keep
    // CampaignChoice's defaults.
    if (dateCheck_->isChecked()) {
        dates.From = from_->date();
        dates.To = to_->date();
    }
    shown_.clear();
    for (int k = 0; k < recorders_->count(); ++k) {
        QListWidgetItem* item = recorders_->item(k);
        if (item->checkState() != Qt::Checked) continue;
        // Each checked recorder gets its own copy of the date filter. Its rows are appended in
        // list order, so shown_ is grouped by recorder.
        CampaignChoice choice = dates;
        choice.SerialNo = static_cast<std::uint16_t>(item->data(Qt::UserRole).toInt());
        shown_.append(ChooseCampaignRows(dm_, choice));
    }
    grid_->clearContents();
    grid_->setRowCount(static_cast<int>(shown_.size()));
    // Grid row r shows shown_[r], and chosenRows relies on that match when it maps selected rows
    // back.
    for (int r = 0; r < shown_.size(); ++r) {
        const MatrixRow& row = shown_[r];
        const QStringList texts = {QString::number(row.SerialNo), QString::number(row.MeasNo),
                                   DateTimeText(row.Begin), DateTimeText(row.End)};
        for (int c = 0; c < texts.size(); ++c)
            grid_->setItem(r, c, new QTableWidgetItem(texts[c]));
    }
    updateCount();
}

QList<MatrixRow> CampaignChoiceDialog::chosenRows() const {
    const QModelIndexList selected = grid_->selectionModel()->selectedRows();
    // With nothing selected, all shown rows are evaluated.
    if (selected.isEmpty()) return shown_;
    QList<int> indexes;
    for (const QModelIndex& index : selected)
        indexes << index.row();
    // Sorting makes the result follow the grid order rather than the order of selection: selecting
    // rows 5 and then 2 gives 2 and 5.
    std::sort(indexes.begin(), indexes.end());
    QList<MatrixRow> rows;
    for (int k : indexes)
        rows << shown_[k];
    return rows;
}

void CampaignChoiceDialog::updateCount() {
    const qsizetype selected = grid_->selectionModel()->selectedRows().size();
    // With 3 of 10 rows selected the line counts 3 selected measurements; with none selected it
    // counts all 10. A count of 1 chooses "is", and any other count chooses "are".
    const qsizetype chosen = selected > 0 ? selected : shown_.size();
    const QString counted =
        selected > 0
            ? CountedText(chosen, QStringLiteral("selected measurement"),
                          QStringLiteral("selected measurements"))
            : CountedText(chosen, QStringLiteral("measurement"), QStringLiteral("measurements"));
    count_->setText(counted + (chosen == 1 ? QStringLiteral(" is evaluated.")
                                           : QStringLiteral(" are evaluated.")));
    // A count of zero, caused by no checked recorder or no rows in the range, disables Evaluate.
    okButton_->setEnabled(chosen > 0);
}

} // namespace talvero
