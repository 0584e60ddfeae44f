/*
 * Declares the dialog that edits the description and comments of the current measurement. The
 * accessors hand out the child widgets, which the dialog owns through Qt parenting. accept and
 * reject are overridden to store or discard the model's cached edits.
 */
#pragma once

// "Edit Measurement Description" of the data module's current measurement. OK stores
// what was typed, Cancel forgets it.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSqlTableModel;

namespace talvero {

class TDataModule1;

class TfrmEditMeasDesc : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEditMeasDesc(TDataModule1& dm, QWidget* parent = nullptr);

    QLabel* serialLabel() const { return serial_; }
    QLabel* measNoLabel() const { return measNo_; }
    QLabel* beginLabel() const { return begin_; }
    QLabel* endLabel() const { return end_; }
    QLineEdit* descriptionEdit() const { return desc_; }
    QPlainTextEdit* commentsEdit() const { return comments_; }
    QPushButton* okButton() const { return okButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QPushButton* helpButton() const { return helpButton_; }

    void accept() override;
    void reject() override;

private:
    // A model of MATRICES filtered to the current measurement; its edits wait in its cache until
    // accept.
    QSqlTableModel* matrices_;
    QLabel* serial_;
    QLabel* measNo_;
    QLabel* begin_;
    QLabel* end_;
    QLineEdit* desc_;
    QPlainTextEdit* comments_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QPushButton* helpButton_;
    // The model row the edit fields belong to, or -1 when the filter found none.
    int row_ = -1;
};

} // namespace talvero
