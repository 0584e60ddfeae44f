/*
 * Edits one evaluation's EVALS row and its strand layers in a three-page dialog: description, S-N
 * curve parameters and conductor data. The dialog keeps stored_ as the last posted state and use_
 * as the working UseCode together with the rainflow flag. Every check for unsaved changes rebuilds
 * a full EvaluationInput from the widgets through CurrentInput and CurrentLayers and compares it
 * field by field with stored_. Posting goes through the postEvals_ and postLayers_ callbacks, and
 * stored_ is updated after each post returns. The constructor must fill the widgets before
 * FormShow, because FormShow computes the shown factor from the widgets.
 */
#include "evaluation/EditEval.h"

#include "data/Errors.h"
#include "data/NumberText.h"
#include "data/PictureFormat.h"
#include "evaluation/ConductorFactor.h"
#include "evaluation/EvalDescriptionPage.h"
#include "evaluation/EvalSetupFrame.h"
#include "evaluation/MaterialLookup.h"
#include "ui/HelpPages.h"
#include "ui/Interaction.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvero {
namespace {

// The property that ties a control to the UseCode it belongs to (UseCode + 1; 0 = always).
const char* const TagProperty = "tag";
// The text a cell showed for the stored value: while it is unchanged, the stored value is
// taken as it is, with all its digits.
constexpr int ShownRole = Qt::UserRole + 8;
constexpr int StoredRole = Qt::UserRole + 9;

// Fifteen significant digits keep values readable, while the cell roles carry the exact double for
// values this text would not reproduce.
QString NumberText(double value) {
    return QString::number(value, 'g', 15);
}

// Tag n enables the widget only while UseCode is n - 1. Untagged widgets read as 0 and are left
// alone.
void Tag(QWidget* widget, int tag) {
    widget->setProperty(TagProperty, tag);
}

QLabel* Bold(const QString& text) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Layers match only in the same order. D is compared exactly, which is why cells that still show
// the stored text hand back the stored double.
bool SameLayers(const QList<LayerRow>& a, const QList<LayerRow>& b) {
    if (a.size() != b.size()) return false;
    for (int k = 0; k < a.size(); ++k)
        if (a[k].N != b[k].N || a[k].D != b[k].D || a[k].Mat != b[k].Mat) return false;
    return true;
}

// Use takes part along with every shown field, so switching the radio choice or the rainflow box
// alone counts as an unsaved change. Doubles compare exactly.
bool SameEvals(const EvalsRow& a, const EvalsRow& b) {
    return a.Line == b.Line && a.Volt == b.Volt && a.Conductor == b.Conductor &&
           a.Location == b.Location && a.Company == b.Company && a.Engineer == b.Engineer &&
           a.Terrain == b.Terrain && a.Damper == b.Damper && a.Span == b.Span &&
           a.Remark == b.Remark && a.A == b.A && a.B == b.B && a.Y == b.Y && a.Z == b.Z &&
           a.M == b.M && a.Mat == b.Mat && a.Stress == b.Stress && a.Temp == b.Temp &&
           a.Dist == b.Dist && a.Area == b.Area && a.EI == b.EI && a.Factor == b.Factor &&
           a.Use == b.Use && a.Dout == b.Dout;
}

enum LayerColumn { ColumnN, ColumnD, ColumnMaterial };

} // namespace

// use_ starts from the stored Use and reaches the row only through CurrentInput.
TfrmEditEval::TfrmEditEval(const EvaluationInput& stored, Interaction& ui, PostEvals postEvals,
                           PostLayers postLayers, QWidget* parent)
    : QDialog(parent), ui_(ui), postEvals_(std::move(postEvals)),
      postLayers_(std::move(postLayers)), stored_(stored), use_(stored.Evals.Use) {
    description_ = new EvalDescriptionPage({{EvalDescriptionPage::Line, "Line:"},
                                            {EvalDescriptionPage::Location, "Location:"},
                                            {EvalDescriptionPage::Company, "Company:"},
                                            {EvalDescriptionPage::Engineer, "Engineer:"},
                                            {EvalDescriptionPage::Terrain, "Terrain:"},
                                            {EvalDescriptionPage::Volt, "Voltage:"},
                                            {EvalDescriptionPage::Span, "Span width:"},
                                            {EvalDescriptionPage::Conductor, "Conductor:"},
                                            {EvalDescriptionPage::Damper, "Damper:"},
                                            {EvalDescriptionPage::Remark, "Remarks:"}});
    pages_ = BuildEvalSetupFrame(
        *this,
        {{description_, QStringLiteral("Description")},
         {BuildSNCurvePage(), QStringLiteral("SN-Curve")},
         {BuildConductorPage(), QStringLiteral("Conductor data")}},
        [this] { OkClick(); }, [this] { CancelClick(); });
    AddHelpKey(*this, HelpTopic::EvaluationSetup, &ui_);

    ShowStoredEvals();
    FillLayers(stored_.Layers);
    FormShow();
}

// Registers the edit with numbers_, whose Show and Take then move it to and from the given
// EvalsRow field.
QLineEdit* TfrmEditEval::AddNumber(const QString& caption, double EvalsRow::*field) {
    return numbers_.Add(caption, field);
}

QWidget* TfrmEditEval::BuildSNCurvePage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Parameters for SN-curve:")), 0, 0, 1, 4);
    // A and B share row 1, Y and Z share row 2, and M has row 3. Each edit sits one column to the
    // right of its label.
    const struct {
        const char* name;
        double EvalsRow::*field;
        int row, column;
    } edits[] = {{"A", &EvalsRow::A, 1, 0},
                 {"B", &EvalsRow::B, 1, 2},
                 {"Y", &EvalsRow::Y, 2, 0},
                 {"Z", &EvalsRow::Z, 2, 2},
                 {"M", &EvalsRow::M, 3, 0}};
    for (const auto& e : edits) {
        const QString name = QString::fromLatin1(e.name);
        QLineEdit* edit = AddNumber(name, e.field);
        edit->setObjectName(QStringLiteral("edit") + name);
        grid->addWidget(new QLabel(name + QLatin1Char(':')), e.row, e.column, Qt::AlignRight);
        grid->addWidget(edit, e.row, e.column + 1);
    }
    // The formula lines follow from row 4, and the row after them takes the spare height.
    int r = 4;
    for (const char* text :
         {"with:", "Sigma = A x N^Y for Sigma >= M", "Sigma = B x N^Z for Sigma <   M"})
        grid->addWidget(new QLabel(QString::fromLatin1(text)), r++, 0, 1, 4);
    grid->setRowStretch(r, 1);
    grid->setColumnStretch(4, 1);
    return page;
}

QWidget* TfrmEditEval::BuildConductorPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);

    // Strand layers with their navigator.
    auto* strands = new QLabel(QStringLiteral("Strands data:"));
    // Tag 1 means the strand label, table and navigator are enabled only for UseCode 0.
    Tag(strands, 1);
    layers_ = new QTableWidget(0, 3);
    layers_->setObjectName(QStringLiteral("gridLayers"));
    layers_->setHorizontalHeaderLabels({QStringLiteral("No. of strands"),
                                        QStringLiteral("Strands diameter"),
                                        QStringLiteral("Material")});
    layers_->horizontalHeader()->setSectionResizeMode(ColumnN, QHeaderView::ResizeToContents);
    layers_->horizontalHeader()->setSectionResizeMode(ColumnD, QHeaderView::ResizeToContents);
    layers_->horizontalHeader()->setStretchLastSection(true);
    layers_->verticalHeader()->setDefaultSectionSize(22);
    layers_->setSelectionBehavior(QAbstractItemView::SelectRows);
    layers_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The material cell carries its ID in MaterialIdRole, which CurrentLayers reads; its text is
    // only the name.
    layers_->setItemDelegateForColumn(ColumnMaterial,
                                      new MaterialDelegate(stored_.Materials, layers_));
    Tag(layers_, 1);
    auto* navigator = new QWidget;
    navigator->setObjectName(QStringLiteral("navLayers"));
    Tag(navigator, 1);
    auto* navLayout = new QHBoxLayout(navigator);
    navLayout->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* name;
        const char* text;
        const char* hint;
        void (TfrmEditEval::*handler)();
    } navButtons[] = {{"navInsert", "+", "Add a layer", &TfrmEditEval::LayerInsert},
                      {"navDelete", "\u2212", "Delete layer", &TfrmEditEval::LayerDelete},
                      {"navPost", "\u2713", "Save changes", &TfrmEditEval::LayerPost},
                      {"navCancel", "\u2717", "Discard changes", &TfrmEditEval::LayerCancel}};
    for (const auto& b : navButtons) {
        auto* button = new QToolButton;
        button->setObjectName(QLatin1String(b.name));
        button->setText(QString::fromUtf8(b.text));
        button->setToolTip(QString::fromLatin1(b.hint));
        connect(button, &QToolButton::clicked, this, b.handler);
        navLayout->addWidget(button);
    }
    navLayout->addStretch();
    grid->addWidget(strands, 0, 0, 1, 2);
    grid->addWidget(layers_, 1, 0, 3, 2);
    grid->addWidget(navigator, 4, 0, 1, 2);

    // What to use.
    auto* box = new QGroupBox(QStringLiteral("What to use"));
    box->setObjectName(QStringLiteral("UseChoice"));
    auto* boxLayout = new QVBoxLayout(box);
    useChoice_ = new QButtonGroup(this);
    int item = 0;
    // The button IDs 0 to 3 are the UseCode values, so UseChoiceClick receives the code directly.
    for (const char* text : {"Strand data", "Area/EI", "Stress/ampli factor", "None"}) {
        auto* radio = new QRadioButton(QString::fromLatin1(text));
        useChoice_->addButton(radio, item++);
        boxLayout->addWidget(radio);
    }
    connect(useChoice_, &QButtonGroup::idClicked, this, &TfrmEditEval::UseChoiceClick);
    rainflowBox_ = new QCheckBox(QStringLiteral("Use RF-Matrix for lifetime evaluation"));
    rainflowBox_->setObjectName(QStringLiteral("RainflowBox"));
    connect(rainflowBox_, &QCheckBox::clicked, this, &TfrmEditEval::RainflowClick);
    grid->addWidget(box, 0, 2, 3, 2);
    grid->addWidget(rainflowBox_, 3, 2, 1, 2);

    // Entries that belong to one way of getting the factor, then the common ones.
    const struct {
        const char* caption;
        const char* name;
        double EvalsRow::*field;
        int tag;
    } entries[] = {
        {"Conductor area:", "editArea", &EvalsRow::Area, 2},
        {"EI:", "editEI", &EvalsRow::EI, 2},
        {"Stress/ampli factor:", "editFactor", &EvalsRow::Factor, 3},
        {"Conductor tensile stress:", "editStress", &EvalsRow::Stress, 0},
        {"at temperature:", "editTemp", &EvalsRow::Temp, 0},
        {"Strand diameter of outer layer:", "editDout", &EvalsRow::Dout, 0},
    };
    int r = 5;
    for (const auto& e : entries) {
        auto* label = new QLabel(QString::fromLatin1(e.caption));
        // chopped(1) drops the trailing colon, so the caption registered for "at temperature:" is
        // "at temperature".
        QLineEdit* edit = AddNumber(label->text().chopped(1), e.field);
        edit->setObjectName(QLatin1String(e.name));
        if (e.tag) {
            Tag(label, e.tag);
            Tag(edit, e.tag);
        }
        grid->addWidget(label, r, 0);
        grid->addWidget(edit, r++, 1);
    }
    grid->addWidget(new QLabel(QStringLiteral("Material of outer layer:")), r, 0);
    outerMaterial_ = new QComboBox;
    outerMaterial_->setObjectName(QStringLiteral("comboOuterMaterial"));
    grid->addWidget(outerMaterial_, r++, 1);
    auto* distLabel = new QLabel(QStringLiteral("Distance between sensor and clamp:"));
    QLineEdit* dist = AddNumber(distLabel->text().chopped(1), &EvalsRow::Dist);
    dist->setObjectName(QStringLiteral("editDist"));
    grid->addWidget(distLabel, r, 0);
    grid->addWidget(dist, r++, 1);

    calculateButton_ = new QPushButton(QStringLiteral("Calculate"));
    calculateButton_->setObjectName(QStringLiteral("CalculateButton"));
    connect(calculateButton_, &QPushButton::clicked, this, &TfrmEditEval::CalculateClick);
    result_ = Bold(QString());
    result_->setObjectName(QStringLiteral("labelResult"));
    result_->setWordWrap(true);
    // Calculate and the result take rows 5 to 8 of the right-hand columns, beside the entries on
    // the left.
    grid->addWidget(calculateButton_, 5, 2);
    grid->addWidget(result_, 6, 2, 3, 2, Qt::AlignTop);
    // r is 13 here: six entries fill rows 5 to 10, the material row 11 and the distance row 12.
    grid->addWidget(Bold(QStringLiteral("NOTE: All data must be based on the units N,mm and "
                                        "\u00B0C")),
                    r, 0, 1, 4);
    grid->setColumnStretch(3, 1);
    return page;
}

void TfrmEditEval::ShowStoredEvals() {
    const EvalsRow& e = stored_.Evals;
    description_->Show(DescriptionOf(e));
    numbers_.Show(e);
    // CurrentInput and LayerInsert read the material ID back from the combo's current data.
    FillMaterialCombo(*outerMaterial_, stored_.Materials, e.Mat);
}

void TfrmEditEval::FillLayers(const QList<LayerRow>& layers) {
    // The table's signals are blocked while it is rebuilt, so no change signal fires for cells
    // that are still being set up.
    const QSignalBlocker block(layers_);
    layers_->setRowCount(0);
    for (const LayerRow& layer : layers) {
        const int row = layers_->rowCount();
        layers_->insertRow(row);
        auto* n = new QTableWidgetItem(QString::number(layer.N));
        auto* d = new QTableWidgetItem(NumberText(layer.D));
        // The D cell remembers both the text it shows and the exact stored double, which
        // CurrentLayers compares.
        d->setData(ShownRole, d->text());
        d->setData(StoredRole, layer.D);
        auto* m = new QTableWidgetItem(MaterialName(stored_.Materials, layer.Mat));
        m->setData(MaterialIdRole, layer.Mat);
        layers_->setItem(row, ColumnN, n);
        layers_->setItem(row, ColumnD, d);
        layers_->setItem(row, ColumnMaterial, m);
    }
}

QList<LayerRow> TfrmEditEval::CurrentLayers() const {
    QList<LayerRow> layers;
    for (int row = 0; row < layers_->rowCount(); ++row) {
        auto text = [&](int column) {
            const QTableWidgetItem* item = layers_->item(row, column);
            return item ? item->text() : QString();
        };
        LayerRow layer;
        const auto n = ParseInteger(text(ColumnN));
        // A ConvertError thrown here propagates to CurrentInput and to the editing checks, which
        // count it as a change.
        if (!n || *n < 0 || *n > 65535)
            throw ConvertError(QStringLiteral("Layer %1: the number of strands \"%2\" is not a "
                                              "whole number from 0 to 65535.")
                                   .arg(row + 1)
                                   .arg(text(ColumnN)));
        layer.N = static_cast<int>(*n);
        const QTableWidgetItem* d = layers_->item(row, ColumnD);
        // While the D text is still what FillLayers put there, the stored double is taken without
        // parsing, so an untouched value survives even when its 15-digit text would not parse back
        // to the same double. New rows from LayerInsert have no StoredRole and are parsed.
        if (d && d->data(StoredRole).isValid() && d->text() == d->data(ShownRole).toString()) {
            layer.D = d->data(StoredRole).toDouble();
        } else {
            const auto value = ParseReal(text(ColumnD));
            if (!value)
                throw ConvertError(QStringLiteral("Layer %1: the strand diameter \"%2\" is not a "
                                                  "number.")
                                       .arg(row + 1)
                                       .arg(text(ColumnD)));
            layer.D = *value;
        }
        const QTableWidgetItem* m = layers_->item(row, ColumnMaterial);
        // A row with no material cell falls back to the outer material's stored ID.
        layer.Mat = m ? m->data(MaterialIdRole).toInt() : stored_.Evals.Mat;
        layers.append(layer);
    }
    return layers;
}

EvaluationInput TfrmEditEval::CurrentInput() const {
    // Starts from a copy of stored_, so fields and lists the dialog does not edit, such as the
    // materials, pass through unchanged.
    EvaluationInput input = stored_;
    EvalsRow& e = input.Evals;
    TakeDescription(description_->Current(), e);
    numbers_.Take(e);
    e.Mat = outerMaterial_->currentData().toInt();
    // Use comes from use_ and not from the widgets, so the radio and rainflow handlers must keep
    // use_ current.
    e.Use = use_;
    input.Layers = CurrentLayers();
    return input;
}

bool TfrmEditEval::EvalsEditing() const {
    try {
        // An entry that does not convert counts as a change, so OK and Cancel go on to posting,
        // where the same error is raised again.
        return !SameEvals(CurrentInput().Evals, stored_.Evals);
    } catch (const ConvertError&) {
        return true;
    }
}

bool TfrmEditEval::LayersEditing() const {
    try {
        return !SameLayers(CurrentLayers(), stored_.Layers);
    } catch (const ConvertError&) {
        return true;
    }
}

void TfrmEditEval::FormShow() {
    // The radio IDs are 0 to 3, so a UseCode without a button takes the else branch.
    if (auto* radio = useChoice_->button(UseCode()))
        radio->setChecked(true);
    else
        for (auto* radio : useChoice_->buttons())
            radio->setChecked(false);
    // Bit 0x10 of use_ is the rainflow flag, and the low four bits hold the UseCode.
    rainflowBox_->setChecked((use_ & 0x10) != 0);
    UpdateFactorControls();
    ShowCalculatedFactor();
}

void TfrmEditEval::UseChoiceClick(int item) {
    // Keeps the upper four bits and replaces the lower four: use_ 0x11 with item 2 becomes 0x12.
    use_ = (use_ & 0xF0) | (item & 0x0F);
    if (auto* radio = useChoice_->button(item)) radio->setChecked(true);
    // The result label keeps its text until Calculate is pressed, except that UpdateFactorControls
    // clears it for UseCode 3 and above.
    UpdateFactorControls();
}

void TfrmEditEval::RainflowClick(bool checked) {
    rainflowBox_->setChecked(checked);
    // Rebuilt as the UseCode plus 16 when checked: UseCode 1 checked gives 17, and unchecked gives
    // 1.
    use_ = UseCode() + (checked ? 16 : 0);
}

void TfrmEditEval::UpdateFactorControls() {
    const int useCode = UseCode();
    // Walks every child widget of the dialog, and only tagged ones change. With UseCode 1, tag 2
    // (area and EI) is enabled while tags 1 and 3 are disabled.
    for (QWidget* widget : findChildren<QWidget*>()) {
        const int tag = widget->property(TagProperty).toInt();
        if (tag != 0) widget->setEnabled(tag == useCode + 1);
    }
    calculateButton_->setEnabled(useCode < 3);
    if (useCode >= 3) result_->clear();
}

void TfrmEditEval::ShowCalculatedFactor() {
    if (UseCode() >= 3) {
        result_->clear();
        return;
    }
    EvaluationInput input;
    try {
        // A conversion error in any field or layer is shown in the result label in place of a
        // factor.
        input = CurrentInput();
    } catch (const ConvertError& e) {
        result_->setText(e.text());
        return;
    }
    ConductorData conductor;
    const EvaluationStatus status = LoadConductorData(input, conductor);
    // A positive factor is shown whatever the status. Otherwise the status's reason is shown, and
    // a computable status without a positive factor shows nothing.
    if (conductor.Factor > 0)
        result_->setText(QStringLiteral("Calculated stress/apli factor: ") +
                         FormatFloat(QStringLiteral("####0.0#"), conductor.Factor));
    else
        result_->setText(status.Computable ? QString() : status.Reason);
}

void TfrmEditEval::CalculateClick() {
    ShowCalculatedFactor();
}

bool TfrmEditEval::PostPending(bool evals, bool layers) {
    return PostOrShowError(ui_, [&] {
        // Posting the layers alone must not stumble over an unfinished entry of the row.
        const EvalsRow row = evals ? CurrentInput().Evals : stored_.Evals;
        const QList<LayerRow> rows = layers ? CurrentLayers() : stored_.Layers;
        // stored_ follows each callback only after it returns, so if posting the layers fails, the
        // row already posted still counts as saved.
        if (evals) {
            postEvals_(row);
            stored_.Evals = row;
        }
        if (layers) {
            postLayers_(rows);
            stored_.Layers = rows;
        }
    });
}

void TfrmEditEval::OkClick() {
    // Both checks run before posting, and the dialog closes only when PostPending reports success.
    if (PostPending(EvalsEditing(), LayersEditing())) accept();
}

void TfrmEditEval::CancelClick() {
    const bool evals = EvalsEditing(), layers = LayersEditing();
    // Declining the question discards the changes and closes the dialog; confirming tries to post
    // first.
    if ((evals || layers) && ui_.confirm(QStringLiteral("Save changes?")) &&
        !PostPending(evals, layers))
        return; // what could not be saved stays on screen
    QDialog::reject();
}

// Routes every reject, including Escape and the window's close button, through the save question.
void TfrmEditEval::reject() {
    CancelClick();
}

void TfrmEditEval::LayerInsert() {
    const int row = layers_->rowCount();
    layers_->insertRow(row);
    // New rows start with 0 strands of 0 mm in the currently chosen outer material. Their D cell
    // has no stored roles, so its text is always parsed.
    layers_->setItem(row, ColumnN, new QTableWidgetItem(QStringLiteral("0")));
    layers_->setItem(row, ColumnD, new QTableWidgetItem(QStringLiteral("0")));
    const int mat = outerMaterial_->currentData().toInt();
    auto* m = new QTableWidgetItem(MaterialName(stored_.Materials, mat));
    m->setData(MaterialIdRole, mat);
    layers_->setItem(row, ColumnMaterial, m);
    layers_->setCurrentCell(row, ColumnN);
}

void TfrmEditEval::LayerDelete() {
    const int row = layers_->currentRow();
    // A removal exists only on screen until the layers are posted.
    if (row >= 0) layers_->removeRow(row);
}

void TfrmEditEval::LayerPost() {
    // Posts only the layers, and only when they differ. The refill then gives every D cell its
    // stored roles, so the posted values are read back unchanged.
    if (LayersEditing() && PostPending(false, true)) FillLayers(stored_.Layers);
}

void TfrmEditEval::LayerCancel() {
    // Discards every layer edit, including inserted and deleted rows, by refilling the table from
    // stored_.
    FillLayers(stored_.Layers);
}

} // namespace talvero
