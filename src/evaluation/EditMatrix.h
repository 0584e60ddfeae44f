#pragma once

// "Matrix Edit": the peak-valley counts of one measurement, one wind class at a time, as
// a grid of whole numbers. It works on its own copy of the records; the caller takes the
// edited counts (TakeEditedCounts) after OK, writes the file and redraws.

#include "data/Records.h"

#include <QDialog>
#include <QStringList>
#include <memory>

class QSpinBox;
class QTableWidget;
class QTableWidgetItem;
class QUndoStack;

namespace talvero {

class Interaction;

// How the grid is labelled. The defaults are this program's: whole-number limits of the
// setup in µm and Hz, and the wind-class field. A recorder with real limits and without
// wind classes hands its own header texts and hides the field.
struct MatrixEditLabels {
    QString AmplitudeUnit = QStringLiteral("\u00B5m");
    QStringList AmplitudeLimits; // one text per amplitude class; empty: the setup's limits
    QStringList FrequencyLimits; // one text per frequency class; empty: the setup's limits
    bool WindClassField = true;
};

class TfrmEditMatrix : public QDialog {
    Q_OBJECT
public:
    TfrmEditMatrix(const SettingTyp& setup, const MeasurementData& data, Interaction& ui,
                   QWidget* parent = nullptr);
    TfrmEditMatrix(const SettingTyp& setup, const MeasurementData& data,
                   const MatrixEditLabels& labels, Interaction& ui, QWidget* parent = nullptr);
    ~TfrmEditMatrix() override;

    const SettingTyp& Setup() const { return setup_; }
    const MeasurementData& Data() const { return *data_; }
    int WindClass() const;

    void FormShow();
    // The wind class shown changed: when cells of the class shown before were changed,
    // the user is asked whether to keep them (an unreadable cell keeps the old class in
    // view); then the cells show the new class.
    void EditWindClassChange();
    // "OK": checks every cell first and stores them only when all are whole counts; a cell
    // that is not is named in an error box and nothing is stored.
    void OkClick();
    // "Cancel", Escape and closing the window: with counts changed, the user is asked
    // first and may go back to them.
    void reject() override;

    // The edits of the cells of the wind class in view, undone and redone one at a time
    // (Ctrl+Z, Ctrl+Y); a change of wind class starts afresh.
    QUndoStack& UndoStack() { return *undo_; }

private:
    class CellEdit;
    // Puts a text into a cell without taking it as an edit.
    void SetCellText(int row, int column, const QString& text);
    void CellChanged(QTableWidgetItem* item);
    // Stores the grid into the counts of the wind class shown; false (said) when a cell
    // is no whole count.
    bool StoreCells();
    bool CellsChanged() const;
    // The header texts of the columns and the rows.
    QStringList AmplitudeLimits() const;
    QStringList FrequencyLimits() const;
    void ShowWindClass();
    int shownWind_ = 1;

    Interaction& ui_;
    MatrixEditLabels labels_;
    SettingTyp setup_;
    std::unique_ptr<MeasurementData> data_;
    QSpinBox* editWindClass_ = nullptr;
    QTableWidget* matrixGrid_ = nullptr;
    QUndoStack* undo_ = nullptr;
    bool filling_ = false;     // the cells are being set, not edited
    bool keptChanges_ = false; // changes of another wind class were kept
};

} // namespace talvero
