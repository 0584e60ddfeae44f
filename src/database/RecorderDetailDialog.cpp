/*
 * Builds the frame shared by the selection dialogs: a recorder grid over DEVICES and a detail grid
 * over one table, each backed by its own QSqlTableModel. The detail model's filter follows the
 * recorder grid's current row through recorderChanged. The constructor only builds; refresh(), run
 * by the derived constructor, reloads the recorders and moves to the data module's current device
 * and detail. accept() hands the chosen numbers to the derived makeCurrent before closing.
 */
#include "database/RecorderDetailDialog.h"

#include "database/DataModule.h"
#include "ui/DialogButtons.h"
#include "ui/Interaction.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QVBoxLayout>

namespace talvero {

namespace {

QSqlTableModel* TableModel(TDataModule1& dm, const QString& table, const char* sortField,
                           Qt::SortOrder order, QObject* parent) {
    // Manual submit: the grids cannot edit, and nothing is written back unless submitted.
    auto* model = new QSqlTableModel(parent, dm.database());
    model->setTable(Quoted(table));
    model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    // The sort column is looked up in the record that setTable has just read.
    model->setSort(model->record().indexOf(QLatin1String(sortField)), order);
    return model;
}

} // namespace

RecorderDetailDialog::RecorderDetailDialog(TDataModule1& dm, const QString& detailTable,
                                           const QList<GridColumn>& detailColumns,
                                           const char* helpTopic, bool helpButton, Interaction* ui,
                                           QWidget* parent)
    : QDialog(parent), dm_(dm), ui_(ui) {
    devices_ = TableModel(dm, QStringLiteral("DEVICES"), "SERIALNO", Qt::AscendingOrder, this);
    // Newest first; the model fetches rows as the grid scrolls, so a recorder with tens of
    // thousands of measurements opens at once.
    details_ = TableModel(dm, detailTable, "MEASNO", Qt::DescendingOrder, this);
    // A filter that matches no row keeps the lower grid empty until a recorder is current.
    details_->setFilter(QStringLiteral("1 = 0"));

    recorderGrid_ = new QTableView(this);
    recorderGrid_->setObjectName(QStringLiteral("recorderGrid"));
    // A program that knows one recorder model only has no model to show.
    QList<GridColumn> recorderColumns{{"SERIALNO", 8, QStringLiteral("Serial no.")}};
    // The model column is only shown when the data module says so.
    if (dm.recorderModelShown()) recorderColumns.append({"MODEL", 10, QStringLiteral("Model")});
    recorderColumns.append({"DESC", 80, QStringLiteral("Description")});
    SetUpGrid(*recorderGrid_, *devices_, recorderColumns);
    detailGrid_ = new QTableView(this);
    detailGrid_->setObjectName(QStringLiteral("detailGrid"));
    SetUpGrid(*detailGrid_, *details_, detailColumns);

    const DialogButtons buttons = AddDialogButtons(*this, helpButton ? helpTopic : nullptr, ui_);
    // Without a help button the help topic is still reached through a key.
    if (!helpButton) AddHelpKey(*this, helpTopic, ui_);
    okButton_ = buttons.Ok;
    cancelButton_ = buttons.Cancel;
    helpButton_ = buttons.Help;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select a recorder:"), this));
    layout->addWidget(recorderGrid_, 1);
    layout->addWidget(new QLabel(QStringLiteral("Select a measurement:"), this));
    layout->addWidget(detailGrid_, 2);
    layout->addLayout(buttons.Row);

    // An invalid index (a click outside the rows) does nothing; otherwise that row becomes current
    // before OK.
    connect(detailGrid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!index.isValid()) return;
        detailGrid_->setCurrentIndex(index);
        accept();
    });
    // The selection model exists only once SetUpGrid has set the model, so this connection must
    // come after it.
    connect(recorderGrid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { recorderChanged(); });
    // refresh() asks the derived dialog for its current row: the derived constructor runs it.
}

void RecorderDetailDialog::refresh() {
    const std::optional<DeviceRow> device = dm_.CurrentDevice();
    const std::optional<std::uint16_t> detail = currentDetail();
    devices_->select();
    // Falls back to the first recorder when there is no current device or its serial number is no
    // longer listed.
    if (!device || !selectRecorder(device->SerialNo)) {
        if (devices_->rowCount() > 0) {
            // Making a row current emits currentRowChanged, which refills the lower grid.
            recorderGrid_->setCurrentIndex(devices_->index(0, 0));
        } else {
            // With no recorders no row change fires, so the lower grid is emptied here by hand.
            recorderChanged();
        }
    }
    // Runs after the recorder is chosen: the detail model holds only that recorder's rows, so a
    // measurement of another recorder is not found and the first row stays current.
    if (detail) selectDetail(*detail);
}

void RecorderDetailDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    recorderGrid_->setFocus();
}

void RecorderDetailDialog::recorderChanged() {
    const std::optional<std::uint16_t> serial = selectedValue(recorderGrid_, "SERIALNO");
    // A number of our own, not user text: nothing can reach the SQL through it.
    details_->setFilter(serial ? QStringLiteral("\"SERIALNO\" = %1").arg(*serial)
                               : QStringLiteral("1 = 0"));
    details_->select();
    // Sorted by MEASNO descending, so the first row is the newest measurement.
    if (details_->rowCount() > 0) detailGrid_->setCurrentIndex(details_->index(0, 0));
}

std::optional<std::uint16_t> RecorderDetailDialog::selectedValue(const QTableView* grid,
                                                                 const char* field) const {
    const QModelIndex current = grid->currentIndex();
    // No current row (empty or not yet chosen) gives no number.
    if (!current.isValid()) return std::nullopt;
    const auto* model = static_cast<const QSqlTableModel*>(grid->model());
    const int column = model->record().indexOf(QLatin1String(field));
    // Only the current row is used; the field's column is found by name, and the value is cut to
    // 16 bits.
    return static_cast<std::uint16_t>(model->index(current.row(), column).data().toUInt());
}

bool RecorderDetailDialog::selectRecorder(std::uint16_t serialNo) {
    // May fetch further rows until the serial number is found or the table ends.
    const int row = FindModelRow(*devices_, "SERIALNO", serialNo);
    if (row < 0) return false;
    recorderGrid_->setCurrentIndex(devices_->index(row, 0));
    recorderGrid_->scrollTo(devices_->index(row, 0));
    return true;
}

bool RecorderDetailDialog::selectDetail(std::uint16_t measNo) {
    // Searches only the rows of the recorder now shown, fetching more as needed.
    const int row = FindModelRow(*details_, "MEASNO", measNo);
    if (row < 0) return false;
    detailGrid_->setCurrentIndex(details_->index(row, 0));
    detailGrid_->scrollTo(details_->index(row, 0));
    return true;
}

std::optional<std::uint16_t> RecorderDetailDialog::selectedSerialNo() const {
    return selectedValue(recorderGrid_, "SERIALNO");
}

std::optional<std::uint16_t> RecorderDetailDialog::selectedMeasNo() const {
    return selectedValue(detailGrid_, "MEASNO");
}

void RecorderDetailDialog::accept() {
    // With no recorder chosen, the data module keeps its current rows, but the dialog still closes
    // as accepted.
    if (const std::optional<std::uint16_t> serial = selectedSerialNo()) {
        makeCurrent(*serial, selectedMeasNo());
    }
    QDialog::accept();
}

} // namespace talvero
