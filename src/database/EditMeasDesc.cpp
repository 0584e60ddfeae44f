/*
 * Builds a dialog for one MATRICES row, the data module's current measurement: read-only labels
 * for recorder, measurement number and time span, and edit fields for description and comments.
 * The model is filtered down to that row and holds edits in its cache. ShowDescription fills the
 * fields once at construction. OK copies only the changed fields into the model through
 * KeepDescription and submits them; Cancel reverts. row_ is 0 when the filter found a row and -1
 * otherwise, and KeepDescription leaves the model alone for -1.
 */
#include "database/EditMeasDesc.h"

#include "database/DataModule.h"
#include "database/DescriptionEdits.h"
#include "database/GridSetup.h"
#include "ui/DialogButtons.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSqlError>
#include <QVBoxLayout>

Q_DECLARE_LOGGING_CATEGORY(lcDatabase)

namespace talvero {

TfrmEditMeasDesc::TfrmEditMeasDesc(TDataModule1& dm, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmEditMeasDesc"));
    setWindowTitle(QStringLiteral("Edit Measurement Description"));
    resize(424, 422);

    // The model is a child of the dialog, so it is deleted with it; OnManualSubmit keeps typed
    // changes in the model's cache until accept submits them.
    matrices_ = new QSqlTableModel(this, dm.database());
    matrices_->setTable(Quoted(QStringLiteral("MATRICES")));
    matrices_->setEditStrategy(QSqlTableModel::OnManualSubmit);
    // With no current measurement the filter "1 = 0" selects nothing, so row_ becomes -1, the
    // labels stay empty and OK writes nothing.
    const std::optional<MatrixRow> current = dm.CurrentMatrix();
    // Numbers of our own, not user text: nothing can reach the SQL through them.
    matrices_->setFilter(current ? QStringLiteral("\"SERIALNO\" = %1 AND \"MEASNO\" = %2")
                                       .arg(current->SerialNo)
                                       .arg(current->MeasNo)
                                 : QStringLiteral("1 = 0"));
    matrices_->select();
    // Only the first row found is edited; any further row with the same serial and measurement
    // numbers stays untouched.
    row_ = matrices_->rowCount() > 0 ? 0 : -1;

    // Labels the user can select and copy but not edit.
    const auto display = [this](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    serial_ = display("serialLabel");
    measNo_ = display("measNoLabel");
    begin_ = display("beginLabel");
    end_ = display("endLabel");
    desc_ = new QLineEdit(this);
    desc_->setObjectName(QStringLiteral("descriptionEdit"));
    desc_->setMaxLength(80);
    comments_ = new QPlainTextEdit(this);
    comments_->setObjectName(QStringLiteral("commentsEdit"));
    if (current) {
        serial_->setText(QString::number(current->SerialNo));
        measNo_->setText(QString::number(current->MeasNo));
        begin_->setText(GridDateTimeText(current->Begin));
        end_->setText(GridDateTimeText(current->End));
    }
    // The fields show the values as stored, read through the model, so KeepDescription can later
    // compare against them.
    ShowDescription(*matrices_, row_, *desc_, *comments_);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Recorder serial no.:"), serial_);
    fields->addRow(QStringLiteral("Measurement serial no."), measNo_);
    fields->addRow(QStringLiteral("Measurement begin:"), begin_);
    fields->addRow(QStringLiteral("Measurement end:"), end_);
    fields->addRow(QStringLiteral("Measurement description:"), desc_);
    fields->addRow(QStringLiteral("Comments:"), comments_);

    // No Interaction object is handed to the buttons here.
    const DialogButtons buttons =
        AddDialogButtons(*this, HelpTopic::MeasurementDescription, nullptr);
    okButton_ = buttons.Ok;
    cancelButton_ = buttons.Cancel;
    helpButton_ = buttons.Help;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons.Row);
    desc_->setFocus();
}

// KeepDescription runs first so that only fields that really differ make the model dirty;
// unchanged text leaves isDirty false and no submit happens.
void TfrmEditMeasDesc::accept() {
    KeepDescription(*matrices_, row_, *desc_, *comments_);
    // A failed post closes the dialog all the same; the log keeps the reason.
    if (matrices_->isDirty() && !matrices_->submitAll()) {
        qCWarning(lcDatabase).noquote()
            << "measurement description not stored:" << matrices_->lastError().text();
        // Drops the cached edits after a failed submit, so they do not stay pending in the model.
        matrices_->revertAll();
    }
    QDialog::accept();
}

// Discards anything cached in the model, so Cancel writes nothing to the table.
void TfrmEditMeasDesc::reject() {
    matrices_->revertAll();
    QDialog::reject();
}

} // namespace talvero
