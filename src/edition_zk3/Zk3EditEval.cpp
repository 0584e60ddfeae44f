/*
 * Builds and runs the two-page evaluation-setup dialog against one stored EVALS row. The
 * constructor builds the description and bundle pages, wires OK and Cancel through
 * BuildEvalSetupFrame, and fills the controls from stored_. CurrentRow overlays the controls on
 * stored_, which lets EvalsEditing compare the two. Post hands the row to postEvals_ and makes it
 * the new stored_ only once that returns. ShowEvaluationSetup reads the row, runs the dialog and
 * writes the row under its number.
 */
#include "edition_zk3/Zk3EditEval.h"

#include "data/Errors.h"
#include "database/DataNames.h"
#include "evaluation/EvalDescriptionPage.h"
#include "evaluation/EvalSetupFrame.h"
#include "ui/HelpPages.h"
#include "ui/Interaction.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace talvero::zk3 {

TfrmEditEval::TfrmEditEval(const EvalsRow& stored, Interaction& ui, PostEvals postEvals,
                           QWidget* parent)
    : QDialog(parent), ui_(ui), postEvals_(std::move(postEvals)), stored_(stored) {
    // In this program the Damper field is captioned "Spacer:".
    description_ = new EvalDescriptionPage({{EvalDescriptionPage::Line, "Line:"},
                                            {EvalDescriptionPage::Volt, "Voltage:"},
                                            {EvalDescriptionPage::Conductor, "Conductor:"},
                                            {EvalDescriptionPage::Location, "Location:"},
                                            {EvalDescriptionPage::Company, "Company:"},
                                            {EvalDescriptionPage::Engineer, "Engineer:"},
                                            {EvalDescriptionPage::Terrain, "Terrain:"},
                                            {EvalDescriptionPage::Damper, "Spacer:"},
                                            {EvalDescriptionPage::Span, "Span width:"},
                                            {EvalDescriptionPage::Remark, "Remarks:"}});
    pages_ = BuildEvalSetupFrame(
        *this,
        {{description_, QStringLiteral("Description")},
         {BuildBundlePage(), QStringLiteral("Bundle data")}},
        [this] { OkClick(); }, [this] { CancelClick(); });
    AddHelpKey(*this, HelpTopic::Zk3EvaluationSetup, &ui_);
    // Runs last because it fills controls on both pages.
    ShowStored();
}

QWidget* TfrmEditEval::BuildBundlePage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // Each entry ties a caption and object name to an EvalsRow member, so numbers_ shows and takes
    // all five numbers without code per field.
    const struct {
        const char* caption;
        const char* name;
        double EvalsRow::*field;
    } entries[] = {
        {"Distance between sensor and the nearer spacer damper clamp [m]", "editDist",
         &EvalsRow::Dist},
        {"Conductor weight [kg/m]", "editWeight", &EvalsRow::Weight},
        {"Conductor tension force [N]", "editForce", &EvalsRow::Force},
        {"Subspan length [m]", "editSubspan", &EvalsRow::Subspan},
        {"Bundle spacing [m]", "editBundle", &EvalsRow::Bundle},
    };
    int r = 0;
    for (const auto& e : entries) {
        const QString caption = QString::fromLatin1(e.caption);
        QLineEdit* edit = numbers_.Add(caption, e.field);
        edit->setObjectName(QLatin1String(e.name));
        grid->addWidget(new QLabel(caption), r, 0);
        // r advances after each row, so the bundle type lands below the last number.
        grid->addWidget(edit, r++, 1);
    }
    bundleTyp_ = new QLineEdit;
    bundleTyp_->setMaxLength(20);
    bundleTyp_->setObjectName(QStringLiteral("editBundleTyp"));
    bundleTyp_->setMaximumWidth(140);
    grid->addWidget(new QLabel(QStringLiteral("Type of bundle")), r, 0);
    grid->addWidget(bundleTyp_, r++, 1);
    // The empty stretching row and column keep the entries packed top-left.
    grid->setRowStretch(r, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

void TfrmEditEval::ShowStored() {
    description_->Show(DescriptionOf(stored_));
    bundleTyp_->setText(stored_.BundleTyp);
    numbers_.Show(stored_);
}

EvalsRow TfrmEditEval::CurrentRow() const {
    // Starting from stored_ keeps every field without a control, such as EvalNo, at its stored
    // value.
    EvalsRow e = stored_;
    TakeDescription(description_->Current(), e);
    e.BundleTyp = bundleTyp_->text();
    numbers_.Take(e);
    return e;
}

bool TfrmEditEval::EvalsEditing() const {
    try {
        return !(CurrentRow() == stored_);
    } catch (const ConvertError&) {
        // An entry that does not convert counts as a change, so OK and Cancel try to post it
        // instead of closing silently.
        return true;
    }
}

bool TfrmEditEval::Post() {
    return PostOrShowError(ui_, [&] {
        const EvalsRow row = CurrentRow();
        postEvals_(row);
        // stored_ moves only after postEvals_ returned. A throwing post leaves stored_ as it was,
        // and the changes stay pending.
        stored_ = row;
    });
}

void TfrmEditEval::OkClick() {
    // Unchanged closes at once; changed closes only after a successful post.
    if (!EvalsEditing() || Post()) accept();
}

void TfrmEditEval::CancelClick() {
    // With no changes or a "No" answer the dialog closes and drops the edits; on "Yes" it closes
    // only if the post succeeds.
    if (EvalsEditing() && ui_.confirm(QStringLiteral("Save changes?")) && !Post())
        return; // what could not be saved stays on screen
    QDialog::reject();
}

void TfrmEditEval::reject() {
    // Escape and the close box take the Cancel path and its question. CancelClick ends in
    // QDialog::reject, so this does not recurse.
    CancelClick();
}

int ShowEvaluationSetup(const QSqlDatabase& db, qint64 evalNo, Interaction& ui, QWidget* parent) {
    const std::optional<EvalsRow> stored = ReadEvalsRow(db, evalNo);
    if (!stored) throw DatabaseError(QStringLiteral("There is no evaluation row %1.").arg(evalNo));
    TfrmEditEval dialog(
        *stored, ui,
        [&](const EvalsRow& row) {
            // The row is written under evalNo whatever EvalNo the dialog's row holds.
            EvalsRow keyed = row;
            keyed.EvalNo = evalNo;
            WriteEvalsRow(db, keyed);
        },
        parent);
    // The post lambda holds db and evalNo by reference, which stays valid because the dialog lives
    // only inside this call.
    return ui.execDialog(dialog);
}

} // namespace talvero::zk3
