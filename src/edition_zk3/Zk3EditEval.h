#pragma once

// "Evaluation setup" of the second program: the EVALS row of one measurement on two pages,
// the description of the measuring point and the bundle data that correct the matrix. The
// dialog shows the stored values, keeps the user's changes pending and hands them to the
// post function on OK and on "Save changes?" Yes.

#include "edition_zk3/Zk3EvalTables.h"
#include "evaluation/NumberEntries.h"

#include <QDialog>
#include <QList>
#include <functional>

class QLineEdit;
class QTabWidget;

namespace talvero {
class EvalDescriptionPage;
class Interaction;
} // namespace talvero

namespace talvero::zk3 {

class TfrmEditEval : public QDialog {
    Q_OBJECT
public:
    // The post function writes to the table; it throws on failure (the message is shown
    // and the changes stay pending).
    using PostEvals = std::function<void(const EvalsRow&)>;

    TfrmEditEval(const EvalsRow& stored, Interaction& ui, PostEvals postEvals,
                 QWidget* parent = nullptr);

    // Whether the row differs from what is stored (an entry that is no number counts as a
    // change).
    bool EvalsEditing() const;
    // What the controls show now, with the stored value for every untouched entry. Throws
    // ConvertError naming the field when an entry is no number.
    EvalsRow CurrentRow() const;
    const EvalsRow& Stored() const { return stored_; }

    void OkClick();         // "OK"
    void CancelClick();     // "Cancel"
    void reject() override; // the window's close box and Escape act as "Cancel"

private:
    QWidget* BuildBundlePage();
    void ShowStored();
    bool Post();

    Interaction& ui_;
    PostEvals postEvals_;
    EvalsRow stored_;

    QTabWidget* pages_ = nullptr;
    EvalDescriptionPage* description_ = nullptr;
    QLineEdit* bundleTyp_ = nullptr;
    NumberEntries<EvalsRow> numbers_;
};

// Shows "Evaluation setup" for the row evalNo (which must exist; DatabaseError otherwise)
// and returns the dialog's result. The caller corrects and redraws whatever the result.
int ShowEvaluationSetup(const QSqlDatabase& db, qint64 evalNo, Interaction& ui,
                        QWidget* parent = nullptr);

} // namespace talvero::zk3
