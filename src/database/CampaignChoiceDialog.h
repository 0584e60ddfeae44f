#pragma once

// "Campaign summary": which stored measurements the summary takes. Recorders are ticked
// in a list (all of them at first), the measurements may be limited to those that begin
// within a range of days, and the grid below lists what that gives; rows selected in the
// grid narrow the choice to them.

#include "database/CampaignRows.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace talvero {

class TDataModule1;

class CampaignChoiceDialog : public QDialog {
    Q_OBJECT
public:
    explicit CampaignChoiceDialog(const TDataModule1& dm, QWidget* parent = nullptr);

    // The measurements chosen: the selected rows of the grid, or all of it when none is
    // selected; recorders ascending, measurements by number.
    QList<MatrixRow> chosenRows() const;

    QListWidget* recorderList() const { return recorders_; }
    QCheckBox* dateCheck() const { return dateCheck_; }
    QDateEdit* fromEdit() const { return from_; }
    QDateEdit* toEdit() const { return to_; }
    QTableWidget* measurementGrid() const { return grid_; }
    QPushButton* okButton() const { return okButton_; }
    QLabel* countLabel() const { return count_; }

    // Ticks exactly the given recorders.
    void tickRecorders(const QList<std::uint16_t>& serialNos);
    // Fills the grid anew from the ticks and the dates.
    void refill();

private:
    void updateCount();

    const TDataModule1& dm_;
    QListWidget* recorders_;
    QCheckBox* dateCheck_;
    QDateEdit* from_;
    QDateEdit* to_;
    QTableWidget* grid_;
    QLabel* count_;
    QPushButton* okButton_;
    QList<MatrixRow> shown_;
};

} // namespace talvero
