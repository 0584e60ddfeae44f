/*
 * Builds a dialog that lists every DEVICES row in a grid sorted by serial number, with the chosen
 * recorder's serial, model, description and comments beside it. When the grid's current row moves,
 * keepEdits writes the changed fields of the row being left into the model's cache, then showRow
 * fills the fields for the new row. row_ always names the row the fields belong to. Edits to
 * several recorders collect in the model until accept submits them together and makes the shown
 * recorder the data module's current one; reject reverts them all.
 */
#include "database/EditRecDesc.h"

#include "database/DataModule.h"
#include "database/DescriptionEdits.h"
#include "database/GridSetup.h"
#include "ui/DialogButtons.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSqlError>
#include <QTableView>
#include <QVBoxLayout>

Q_DECLARE_LOGGING_CATEGORY(lcDatabase)

namespace talvero {

TfrmEditRecDesc::TfrmEditRecDesc(TDataModule1& dm, Interaction* ui, QWidget* parent)
    : QDialog(parent), dm_(dm), ui_(ui) {
    setObjectName(QStringLiteral("TfrmEditRecDesc"));
    setWindowTitle(QStringLiteral("Edit Recorder Description"));
    resize(565, 361);

    // With manual submit, edits to several rows stay cached until accept, so Cancel can drop them
    // all.
    devices_ = new QSqlTableModel(this, dm.database());
    devices_->setTable(Quoted(QStringLiteral("DEVICES")));
    devices_->setEditStrategy(QSqlTableModel::OnManualSubmit);
    // The column index comes from record(), which needs the table set but not yet selected.
    devices_->setSort(devices_->record().indexOf(QStringLiteral("SERIALNO")), Qt::AscendingOrder);
    devices_->select();

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("recorderGrid"));
    QList<GridColumn> columns{{"SERIALNO", 8, QStringLiteral("Serial no.")}};
    // The MODEL column appears only when the data module shows recorder models; the model label
    // below follows the same switch.
    if (dm.recorderModelShown()) columns.append({"MODEL", 10, QStringLiteral("Model")});
    SetUpGrid(*grid_, *devices_, columns);
    serial_ = new QLabel(this);
    serial_->setObjectName(QStringLiteral("serialLabel"));
    model_ = new QLabel(this);
    model_->setObjectName(QStringLiteral("modelLabel"));
    desc_ = new QLineEdit(this);
    desc_->setObjectName(QStringLiteral("descriptionEdit"));
    desc_->setMaxLength(80);
    // Room for a description of some words beside the recorder list.
    desc_->setMinimumWidth(desc_->fontMetrics().averageCharWidth() * 30);
    comments_ = new QPlainTextEdit(this);
    comments_->setObjectName(QStringLiteral("commentsEdit"));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Recorder serial no.:"), serial_);
    if (dm.recorderModelShown())
        fields->addRow(QStringLiteral("Model"), model_);
    else
        model_->hide();
    fields->addRow(QStringLiteral("Recorder description:"), desc_);
    fields->addRow(QStringLiteral("Comments:"), comments_);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Select a recorder:"), this));
    left->addWidget(grid_);
    // The 24 is added to the widths of the visible columns; for example, columns 80 and 100 wide
    // give a minimum of 204.
    int gridWidth = 24;
    for (int c = 0; c < devices_->columnCount(); ++c)
        if (!grid_->isColumnHidden(c)) gridWidth += grid_->columnWidth(c);
    grid_->setMinimumWidth(gridWidth);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(fields, 1);

    const DialogButtons buttons = AddDialogButtons(*this, HelpTopic::RecorderDescription, ui_);
    okButton_ = buttons.Ok;
    cancelButton_ = buttons.Cancel;
    helpButton_ = buttons.Help;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons.Row);

    // The connection is made before the first setCurrentIndex, so the opening row goes through
    // showRow too. keepEdits must come before showRow, while row_ still names the row being left.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                keepEdits();
                showRow(current.row());
            });

    int row = 0;
    if (const std::optional<DeviceRow> device = dm_.CurrentDevice()) {
        // std::max turns a negative result from FindModelRow into row 0, the first recorder.
        row = std::max(0, FindModelRow(*devices_, "SERIALNO", device->SerialNo));
    }
    if (devices_->rowCount() > 0) {
        grid_->setCurrentIndex(devices_->index(row, 0));
    } else {
        // An empty table gives row_ -1: the labels and fields are blank, and accept neither writes
        // nor changes the current device.
        showRow(-1);
    }
}

// A disabled grid stops the current row from moving, so the fields stay on one recorder.
void TfrmEditRecDesc::setRecorderListEnabled(bool enabled) {
    grid_->setEnabled(enabled);
}

void TfrmEditRecDesc::showRow(int row) {
    // Set before the fields are filled, so the next keepEdits writes into this row.
    row_ = row;
    const QSqlRecord r = row >= 0 ? devices_->record(row) : QSqlRecord();
    serial_->setText(r.value(QStringLiteral("SERIALNO")).toString());
    model_->setText(r.value(QStringLiteral("MODEL")).toString());
    ShowDescription(*devices_, row, *desc_, *comments_);
}

void TfrmEditRecDesc::keepEdits() {
    KeepDescription(*devices_, row_, *desc_, *comments_);
}

void TfrmEditRecDesc::accept() {
    // Grid moves only save the row being left, so the row still shown is kept here.
    keepEdits();
    // A failed post closes the dialog all the same; the log keeps the reason.
    if (devices_->isDirty() && !devices_->submitAll()) {
        qCWarning(lcDatabase).noquote()
            << "recorder description not stored:" << devices_->lastError().text();
        devices_->revertAll();
    }
    // Runs after the submit, or after its revert, so the serial of the shown row becomes the
    // current device even when storing failed.
    if (row_ >= 0) {
        dm_.SetCurrentDevice(static_cast<std::uint16_t>(
            devices_->record(row_).value(QStringLiteral("SERIALNO")).toUInt()));
    }
    QDialog::accept();
}

// Drops the edits of every row visited, not only the one shown.
void TfrmEditRecDesc::reject() {
    devices_->revertAll();
    QDialog::reject();
}

} // namespace talvero
