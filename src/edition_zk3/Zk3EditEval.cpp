#include "edition_zk3/Zk3EditEval.h"

#include "data/Errors.h"
#include "data/NumberText.h"
#include "database/DataNames.h"
#include "ui/HelpPages.h"
#include "ui/Interaction.h"

#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvero::zk3 {

namespace {

// The text an entry showed for the stored value: while it is unchanged, the stored value
// is taken as it is, with all its digits.
const char* const ShownProperty = "shownText";

QLineEdit* TextEdit(int maxLength, const char* name) {
    auto* edit = new QLineEdit;
    edit->setMaxLength(maxLength);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

void Show(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    edit->setProperty(ShownProperty, edit->text());
}

bool Untouched(const QLineEdit* edit) {
    return edit->text() == edit->property(ShownProperty).toString();
}

} // namespace

TfrmEditEval::TfrmEditEval(const EvalsRow& stored, Interaction& ui, PostEvals postEvals,
                           QWidget* parent)
    : QDialog(parent), ui_(ui), postEvals_(std::move(postEvals)), stored_(stored) {
    setWindowTitle(QStringLiteral("Evaluation setup"));
    AddHelpKey(*this, HelpTopic::Zk3EvaluationSetup, &ui_);
    setObjectName(QStringLiteral("frmEditEval"));
    resize(581, 480);

    pages_ = new QTabWidget;
    pages_->addTab(BuildDescriptionPage(), QStringLiteral("Description"));
    pages_->addTab(BuildBundlePage(), QStringLiteral("Bundle data"));

    // Made in the dialog, so that OK is its default button for good: Return presses OK
    // also after the focus passed another button.
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    auto* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("OkButton"));
    cancel->setObjectName(QStringLiteral("CancelButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TfrmEditEval::OkClick);
    connect(cancel, &QPushButton::clicked, this, &TfrmEditEval::CancelClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buttons);

    ShowStored();
}

QWidget* TfrmEditEval::BuildDescriptionPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    line_ = TextEdit(50, "editLine");
    volt_ = TextEdit(20, "editVolt");
    conductor_ = TextEdit(40, "editConductor");
    location_ = TextEdit(50, "editLocation");
    company_ = TextEdit(50, "editCompany");
    engineer_ = TextEdit(50, "editEngineer");
    terrain_ = TextEdit(50, "editTerrain");
    damper_ = TextEdit(40, "editDamper");
    span_ = TextEdit(5, "editSpan");
    span_->setValidator(new QIntValidator(0, 65535, span_));
    remark_ = new QPlainTextEdit;
    remark_->setObjectName(QStringLiteral("memoRemark"));
    const struct {
        const char* caption;
        QWidget* edit;
    } rows[] = {{"Line:", line_},         {"Voltage:", volt_},    {"Conductor:", conductor_},
                {"Location:", location_}, {"Company:", company_}, {"Engineer:", engineer_},
                {"Terrain:", terrain_},   {"Spacer:", damper_},   {"Span width:", span_},
                {"Remarks:", remark_}};
    int r = 0;
    for (const auto& row : rows) {
        grid->addWidget(new QLabel(QString::fromLatin1(row.caption)), r, 0,
                        Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(row.edit, r++, 1);
    }
    volt_->setMaximumWidth(120);
    span_->setMaximumWidth(120);
    return page;
}

QWidget* TfrmEditEval::BuildBundlePage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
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
        auto* edit = new QLineEdit;
        edit->setObjectName(QLatin1String(e.name));
        auto* validator = new QDoubleValidator(edit);
        validator->setLocale(QLocale::c());
        validator->setNotation(QDoubleValidator::ScientificNotation);
        edit->setValidator(validator);
        edit->setMaximumWidth(140);
        const QString caption = QString::fromLatin1(e.caption);
        numbers_.append({edit, caption, e.field});
        grid->addWidget(new QLabel(caption), r, 0);
        grid->addWidget(edit, r++, 1);
    }
    bundleTyp_ = TextEdit(20, "editBundleTyp");
    bundleTyp_->setMaximumWidth(140);
    grid->addWidget(new QLabel(QStringLiteral("Type of bundle")), r, 0);
    grid->addWidget(bundleTyp_, r++, 1);
    grid->setRowStretch(r, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

void TfrmEditEval::ShowStored() {
    const EvalsRow& e = stored_;
    const std::pair<QLineEdit*, QString> texts[] = {
        {line_, e.Line},          {volt_, e.Volt},       {conductor_, e.Conductor},
        {location_, e.Location},  {company_, e.Company}, {engineer_, e.Engineer},
        {terrain_, e.Terrain},    {damper_, e.Damper},   {span_, QString::number(e.Span)},
        {bundleTyp_, e.BundleTyp}};
    for (const auto& [edit, text] : texts)
        Show(edit, text);
    remark_->setPlainText(e.Remark);
    for (const NumberField& n : numbers_)
        Show(n.edit, QString::number(e.*n.field, 'g', 15));
}

EvalsRow TfrmEditEval::CurrentRow() const {
    EvalsRow e = stored_;
    e.Line = line_->text();
    e.Volt = volt_->text();
    e.Conductor = conductor_->text();
    e.Location = location_->text();
    e.Company = company_->text();
    e.Engineer = engineer_->text();
    e.Terrain = terrain_->text();
    e.Damper = damper_->text();
    e.BundleTyp = bundleTyp_->text();
    e.Remark = remark_->toPlainText();
    if (!Untouched(span_)) {
        const auto span =
            ParseInteger(span_->text().isEmpty() ? QStringLiteral("0") : span_->text());
        if (!span || *span < 0 || *span > 65535)
            throw ConvertError(QStringLiteral("Span width: \"%1\" is not a whole number from 0 "
                                              "to 65535.")
                                   .arg(span_->text()));
        e.Span = static_cast<int>(*span);
    }
    for (const NumberField& n : numbers_) {
        if (Untouched(n.edit)) continue;
        const QString text = n.edit->text();
        const auto value = text.trimmed().isEmpty() ? std::optional<double>(0) : ParseReal(text);
        if (!value)
            throw ConvertError(QStringLiteral("%1: \"%2\" is not a number.").arg(n.caption, text));
        e.*n.field = *value;
    }
    return e;
}

bool TfrmEditEval::EvalsEditing() const {
    try {
        return !(CurrentRow() == stored_);
    } catch (const ConvertError&) {
        return true;
    }
}

bool TfrmEditEval::Post() {
    try {
        const EvalsRow row = CurrentRow();
        postEvals_(row);
        stored_ = row;
        return true;
    } catch (const ConvertError& e) {
        ui_.message(MessageKind::Error, e.text());
    } catch (const std::exception& e) {
        ui_.message(MessageKind::Error, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

void TfrmEditEval::OkClick() {
    if (!EvalsEditing() || Post()) accept();
}

void TfrmEditEval::CancelClick() {
    if (EvalsEditing() && ui_.confirm(QStringLiteral("Save changes?")) && !Post())
        return; // what could not be saved stays on screen
    QDialog::reject();
}

void TfrmEditEval::reject() {
    CancelClick();
}

int ShowEvaluationSetup(const QSqlDatabase& db, qint64 evalNo, Interaction& ui, QWidget* parent) {
    const std::optional<EvalsRow> stored = ReadEvalsRow(db, evalNo);
    if (!stored) throw DatabaseError(QStringLiteral("There is no evaluation row %1.").arg(evalNo));
    TfrmEditEval dialog(
        *stored, ui,
        [&](const EvalsRow& row) {
            EvalsRow keyed = row;
            keyed.EvalNo = evalNo;
            WriteEvalsRow(db, keyed);
        },
        parent);
    return ui.execDialog(dialog);
}

} // namespace talvero::zk3
