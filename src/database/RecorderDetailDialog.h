#pragma once

// The frame the two selection dialogs share (TfrmSelectMatrix, TfrmSelectTimeHist): a
// grid of recorders above a grid of one table's rows of the chosen recorder, newest
// first. Moving in the recorder grid refills the lower grid; a double click on the lower
// grid is OK. On OK the chosen rows become the data module's current rows.

#include "database/GridSetup.h"

#include <QDialog>
#include <optional>

class QLabel;
class QPushButton;
class QSqlTableModel;
class QTableView;

namespace talvero {

class Interaction;
class TDataModule1;

class RecorderDetailDialog : public QDialog {
    Q_OBJECT
public:
    QTableView* recorderGrid() const { return recorderGrid_; }
    QTableView* detailGrid() const { return detailGrid_; }
    QPushButton* okButton() const { return okButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QPushButton* helpButton() const { return helpButton_; } // null when the dialog has none
    QSqlTableModel* recorderModel() const { return devices_; }
    QSqlTableModel* detailModel() const { return details_; }

    // Moves the grids as a user would by clicking; false when there is no such row.
    bool selectRecorder(std::uint16_t serialNo);
    bool selectDetail(std::uint16_t measNo);
    std::optional<std::uint16_t> selectedSerialNo() const;
    std::optional<std::uint16_t> selectedMeasNo() const; // none for an empty list

    // Reads the tables again and goes to the data module's current rows (the delete
    // commands show the dialog again after each deletion).
    void refresh();

protected:
    RecorderDetailDialog(TDataModule1& dm, const QString& detailTable,
                         const QList<GridColumn>& detailColumns, const char* helpTopic,
                         bool helpButton, Interaction* ui, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    void accept() override;
    virtual void makeCurrent(std::uint16_t serialNo, std::optional<std::uint16_t> measNo) = 0;
    virtual std::optional<std::uint16_t> currentDetail() const = 0;
    TDataModule1& dm_;

private:
    void recorderChanged();
    std::optional<std::uint16_t> selectedValue(const QTableView* grid, const char* field) const;

    Interaction* ui_;
    QSqlTableModel* devices_;
    QSqlTableModel* details_;
    QTableView* recorderGrid_;
    QTableView* detailGrid_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QPushButton* helpButton_ = nullptr;
};

} // namespace talvero
