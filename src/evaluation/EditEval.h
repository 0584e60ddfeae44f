#pragma once

// "Evaluation setup": the EVALS row of one measurement with its strand layers. The dialog
// shows the stored values, keeps the user's changes pending and hands them to the post
// functions on OK, on the layer navigator's "Save changes" and on "Save changes?" Yes.
// A computed stress/amplitude factor is only shown, never posted.

#include "data/EvaluationInput.h"
#include "data/Records.h"
#include "evaluation/NumberEntries.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QToolButton;

namespace talvero {

class EvalDescriptionPage;
class Interaction;

class TfrmEditEval : public QDialog {
    Q_OBJECT
public:
    // Both post functions write to the tables; they throw on failure (the message is
    // shown and the changes stay pending).
    using PostEvals = std::function<void(const EvalsRow&)>;
    using PostLayers = std::function<void(const QList<LayerRow>&)>;

    TfrmEditEval(const EvaluationInput& stored, Interaction& ui, PostEvals postEvals,
                 PostLayers postLayers, QWidget* parent = nullptr);

    // Whether the EVALS row / the layers differ from what is stored (an entry that is not
    // a number counts as a change).
    bool EvalsEditing() const;
    bool LayersEditing() const;
    // What the controls show now, with the stored value for every untouched entry.
    // Throws ConvertError naming the field when an entry is not a number.
    EvaluationInput CurrentInput() const;
    const EvaluationInput& Stored() const { return stored_; }

    // The handlers of the controls, named after them.
    void FormShow();
    void UseChoiceClick(int item);
    void RainflowClick(bool checked);
    void CalculateClick(); // "Calculate"
    void OkClick();        // "OK"
    void CancelClick();    // "Cancel"
    void UpdateFactorControls();
    void ShowCalculatedFactor();
    void LayerInsert();
    void LayerDelete();
    void LayerPost();
    void LayerCancel();

    void reject() override; // the window's close box and Escape act as "Cancel"

private:
    QWidget* BuildSNCurvePage();
    QWidget* BuildConductorPage();
    QLineEdit* AddNumber(const QString& caption, double EvalsRow::*field);
    void ShowStoredEvals();
    void FillLayers(const QList<LayerRow>& layers);
    QList<LayerRow> CurrentLayers() const;
    bool PostPending(bool evals, bool layers);
    int UseCode() const { return use_ & 0x0F; }

    Interaction& ui_;
    PostEvals postEvals_;
    PostLayers postLayers_;
    EvaluationInput stored_;
    int use_ = 0;

    QTabWidget* pages_ = nullptr;
    EvalDescriptionPage* description_ = nullptr;
    NumberEntries<EvalsRow> numbers_;
    QTableWidget* layers_ = nullptr;
    QButtonGroup* useChoice_ = nullptr;
    QCheckBox* rainflowBox_ = nullptr;
    QComboBox* outerMaterial_ = nullptr;
    QPushButton* calculateButton_ = nullptr;
    QLabel* result_ = nullptr;
};

} // namespace talvero
