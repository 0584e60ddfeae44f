#pragma once

// "Edit Recorder Description": a grid of recorders and the description and comments of
// the one chosen. OK stores what was typed, Cancel forgets it.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSqlTableModel;
class QTableView;

namespace talvero {

class Interaction;
class TDataModule1;

class TfrmEditRecDesc : public QDialog {
    Q_OBJECT
public:
    // Opens on the data module's current recorder.
    explicit TfrmEditRecDesc(TDataModule1& dm, Interaction* ui = nullptr,
                             QWidget* parent = nullptr);

    // After a new recorder was stored only that one may be described.
    void setRecorderListEnabled(bool enabled);

    QTableView* recorderGrid() const { return grid_; }
    QLineEdit* descriptionEdit() const { return desc_; }
    QPlainTextEdit* commentsEdit() const { return comments_; }
    QLabel* serialLabel() const { return serial_; }
    QLabel* modelLabel() const { return model_; }
    QPushButton* okButton() const { return okButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QPushButton* helpButton() const { return helpButton_; }

    void accept() override;
    void reject() override;

private:
    void showRow(int row);
    void keepEdits();

    TDataModule1& dm_;
    Interaction* ui_;
    QSqlTableModel* devices_;
    QTableView* grid_;
    QLabel* serial_;
    QLabel* model_;
    QLineEdit* desc_;
    QPlainTextEdit* comments_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QPushButton* helpButton_;
    int row_ = -1;
};

} // namespace talvero
