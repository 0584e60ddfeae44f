/*
 * Edits the peak-valley counts of one measurement as a grid, with amplitude classes as columns and
 * frequency classes as rows, showing one wind class at a time from the dialog's own copy of the
 * data. ShowWindClass fills the grid from that copy and records each cell's shown text under
 * ShownText. CellChanged turns each user edit into a CellEdit on the undo stack, while SetCellText
 * lets undo and redo rewrite cells without being taken as edits again. StoreCells parses the whole
 * grid back into the copy, both on OK and when the user keeps changes before switching wind class.
 * CellsChanged compares the grid with the copy and decides whether switching or cancelling asks
 * first.
 */
#include "evaluation/EditMatrix.h"

#include "evaluation/EditedCounts.h"
#include "evaluation/Lifetime.h"
#include "ui/HelpPages.h"
#include "ui/Interaction.h"
#include "ui/VerticalLabel.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QUndoCommand>
#include <QUndoStack>
#include <algorithm>

namespace talvero {
namespace {

// Clamps the class count to 0..most, so a setup with a negative or oversized count gives an empty
// or capped grid; for example, 40 classes with most 32 give 32.
int Count(const ClassLimits& limits, int most) {
    return std::clamp(limits.Count(), 0, most);
}

// Upper limit of class k, the last class ending at Top.
int UpperLimit(const ClassLimits& limits, int k) {
    // Classes are numbered from 1: with 3 classes, classes 1 and 2 end at Upper(1) and Upper(2),
    // and class 3 ends at Top().
    return k == limits.Count() ? limits.Top() : limits.Upper(k);
}

// The text a cell had before the user's edit, kept with the cell.
constexpr int ShownText = Qt::UserRole;

// Makes a dialog-wide action that starts disabled until the undo stack's canUndo/canRedo signals
// enable it; the tooltip shows the first shortcut, so keys must not be empty.
QAction* EditAction(QWidget& dialog, const QString& caption, const QString& name,
                    const QList<QKeySequence>& keys) {
    auto* action = new QAction(caption, &dialog);
    action->setObjectName(name);
    action->setShortcuts(keys);
    // In the dialog only; the cell being typed in keeps its own undo.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    action->setToolTip(
        QStringLiteral("%1 (%2)").arg(caption, keys.first().toString(QKeySequence::NativeText)));
    action->setEnabled(false);
    dialog.addAction(action);
    return action;
}

// A text-only tool button that follows the action's caption, tooltip and enabled state.
QToolButton* EditButton(QAction* action) {
    auto* button = new QToolButton;
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

// One cell's edit: its text before and after.
class TfrmEditMatrix::CellEdit : public QUndoCommand {
public:
    // The command holds the dialog by reference; the stack that owns it is a child of the dialog.
    CellEdit(TfrmEditMatrix& dialog, int row, int column, QString before, QString after)
        : dialog_(dialog), row_(row), column_(column), before_(std::move(before)),
          after_(std::move(after)) {
        setText(QStringLiteral("Edit"));
    }
    void undo() override { apply(before_); }
    void redo() override { apply(after_); }

private:
    // Writes through SetCellText so the change is not pushed again as a new edit, and moves the
    // current cell so the user sees which cell was undone or redone.
    void apply(const QString& text) {
        dialog_.SetCellText(row_, column_, text);
        dialog_.matrixGrid_->setCurrentCell(row_, column_);
    }
    TfrmEditMatrix& dialog_;
    int row_, column_;
    QString before_, after_;
};

TfrmEditMatrix::TfrmEditMatrix(const SettingTyp& setup, const MeasurementData& data,
                               Interaction& ui, QWidget* parent)
    : TfrmEditMatrix(setup, data, MatrixEditLabels{}, ui, parent) {}

// The measurement is copied, so edits change only data_ until the caller takes the counts; the
// setup is copied as well.
TfrmEditMatrix::TfrmEditMatrix(const SettingTyp& setup, const MeasurementData& data,
                               const MatrixEditLabels& labels, Interaction& ui, QWidget* parent)
    : QDialog(parent), ui_(ui), labels_(labels), setup_(setup),
      data_(std::make_unique<MeasurementData>(data)) {
    setWindowTitle(QStringLiteral("Matrix Edit"));
    AddHelpKey(*this, HelpTopic::MatrixEdit, &ui_);
    setObjectName(QStringLiteral("frmEditMatrix"));
    setSizeGripEnabled(true);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    setFont(font);

    editWindClass_ = new QSpinBox;
    editWindClass_->setObjectName(QStringLiteral("EditWindClass"));
    // This range is provisional; FormShow sets the real one from the setup.
    editWindClass_->setRange(1, 8);
    editWindClass_->setSingleStep(1);
    editWindClass_->setAccelerated(true);
    editWindClass_->setWrapping(false);
    // Connected before FormShow runs, which blocks this signal while it sets the first class.
    connect(editWindClass_, &QSpinBox::valueChanged, this, &TfrmEditMatrix::EditWindClassChange);

    matrixGrid_ = new QTableWidget;
    matrixGrid_->setObjectName(QStringLiteral("MatrixGrid"));
    matrixGrid_->verticalHeader()->setDefaultSectionSize(24);
    matrixGrid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    matrixGrid_->horizontalHeader()->setDefaultSectionSize(60);
    matrixGrid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Every item change reaches CellChanged, including those made while filling; the filling_ flag
    // tells them apart.
    connect(matrixGrid_, &QTableWidget::itemChanged, this, &TfrmEditMatrix::CellChanged);

    undo_ = new QUndoStack(this);
    QAction* undo = EditAction(*this, QStringLiteral("Undo"), QStringLiteral("UndoAction"),
                               {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    QAction* redo = EditAction(
        *this, QStringLiteral("Redo"), QStringLiteral("RedoAction"),
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(undo, &QAction::triggered, undo_, &QUndoStack::undo);
    connect(redo, &QAction::triggered, undo_, &QUndoStack::redo);
    // The actions follow the stack, so they stay disabled while there is nothing to undo or redo.
    connect(undo_, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(undo_, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);

    auto* top = new QHBoxLayout;
    auto* windLabel = new QLabel(QStringLiteral("Wind class:"));
    top->addWidget(windLabel);
    top->addWidget(editWindClass_);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("Amplitude [%1]").arg(labels_.AmplitudeUnit)));
    top->addStretch();
    top->addWidget(EditButton(undo));
    top->addWidget(EditButton(redo));
    windLabel->setVisible(labels_.WindClassField);
    editWindClass_->setVisible(labels_.WindClassField);

    // Made in the dialog, so that OK is its default button for good: Return presses OK
    // also after the focus passed another button.
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelButton"));
    // OK goes through OkClick rather than the box's accepted signal, so the dialog closes only
    // when every cell parses.
    connect(ok, &QPushButton::clicked, this, &TfrmEditMatrix::OkClick);
    // Cancel reaches the overridden reject, which asks before discarding changed counts.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addLayout(top, 0, 0, 1, 2);
    grid->addWidget(new VerticalLabel(QStringLiteral("Frequency [Hz]")), 1, 0);
    grid->addWidget(matrixGrid_, 1, 1);
    grid->addWidget(buttons, 2, 0, 1, 2);

    FormShow();
}

TfrmEditMatrix::~TfrmEditMatrix() = default;

QStringList TfrmEditMatrix::AmplitudeLimits() const {
    // Header texts given by the caller take precedence over the setup's limits.
    if (!labels_.AmplitudeLimits.isEmpty()) return labels_.AmplitudeLimits;
    QStringList texts;
    for (int i = 1; i <= Count(setup_.AmpliClasses, MaxClasses); ++i)
        texts << QString::number(UpperLimit(setup_.AmpliClasses, i));
    return texts;
}

QStringList TfrmEditMatrix::FrequencyLimits() const {
    if (!labels_.FrequencyLimits.isEmpty()) return labels_.FrequencyLimits;
    QStringList texts;
    for (int j = 1; j <= Count(setup_.FreqClasses, MaxClasses); ++j)
        texts << QString::number(UpperLimit(setup_.FreqClasses, j));
    return texts;
}

int TfrmEditMatrix::WindClass() const {
    return editWindClass_->value();
}

void TfrmEditMatrix::FormShow() {
    {
        const QSignalBlocker block(editWindClass_);
        const bool wind = UsesWindClasses(setup_);
        // Without wind classes only class 1 exists and the field is disabled.
        editWindClass_->setRange(1, wind ? Count(setup_.WindClasses, MaxWindClasses) : 1);
        editWindClass_->setValue(1);
        editWindClass_->setEnabled(wind);
    }
    const int nA = Count(setup_.AmpliClasses, MaxClasses);
    const int nF = Count(setup_.FreqClasses, MaxClasses);
    matrixGrid_->setColumnCount(nA);
    matrixGrid_->setRowCount(nF);
    matrixGrid_->setHorizontalHeaderLabels(AmplitudeLimits());
    matrixGrid_->setVerticalHeaderLabels(FrequencyLimits());
    // Set before ShowWindClass, which reads the class to show from shownWind_.
    shownWind_ = WindClass();
    ShowWindClass();
    // Typing goes straight into the first count.
    matrixGrid_->setCurrentCell(0, 0);
    matrixGrid_->setFocus();
    // Large enough for a 16 x 16 matrix without scrolling; larger ones scroll.
    const int columns = std::min(std::max(nA, 8), 16), rows = std::min(std::max(nF, 8), 16);
    resize(std::max(630, 110 + columns * 60), std::max(470, 150 + rows * 24));
}

bool TfrmEditMatrix::CellsChanged() const {
    // Compares the trimmed cell text with the decimal text of the stored count, so " 12" is no
    // change while "012" is; a missing item counts as empty text.
    const auto w = static_cast<std::size_t>(shownWind_ - 1);
    for (int j = 0; j < matrixGrid_->rowCount(); ++j)
        for (int i = 0; i < matrixGrid_->columnCount(); ++i) {
            const QTableWidgetItem* item = matrixGrid_->item(j, i);
            const QString text = item ? item->text().trimmed() : QString();
            const auto stored =
                data_->PV[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)][w];
            if (text != QString::number(stored)) return true;
        }
    return false;
}

void TfrmEditMatrix::EditWindClassChange() {
    const int wanted = WindClass();
    if (wanted == shownWind_) return;
    // Unchanged cells just switch to the new class; otherwise the user may keep or drop the
    // changes.
    if (CellsChanged()) {
        const bool keep = ui_.confirm(
            QStringLiteral("The counts of wind class %1 were changed.\nKeep the changes?")
                .arg(shownWind_));
        const int wantedClass = wanted;
        if (keep) {
            // The spin box goes back to the old class while storing, so a failed store leaves it
            // matching the cells in view; the blocker keeps these setValue calls from re-entering
            // this handler.
            const QSignalBlocker block(editWindClass_);
            editWindClass_->setValue(shownWind_);
            if (!StoreCells()) return; // the unreadable cell stays in view
            editWindClass_->setValue(wantedClass);
            keptChanges_ = true;
        }
    }
    // Dropped changes are simply overwritten, because ShowWindClass reloads every cell from data_.
    shownWind_ = wanted;
    ShowWindClass();
}

void TfrmEditMatrix::ShowWindClass() {
    const auto w = static_cast<std::size_t>(shownWind_ - 1);
    // Keeps the itemChanged signals raised by setItem from being taken as user edits.
    filling_ = true;
    for (int j = 0; j < matrixGrid_->rowCount(); ++j)
        for (int i = 0; i < matrixGrid_->columnCount(); ++i) {
            const auto count =
                data_->PV[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)][w];
            auto* item = new QTableWidgetItem(QString::number(count));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // This shown text is the baseline that CellChanged compares each edit against.
            item->setData(ShownText, item->text());
            matrixGrid_->setItem(j, i, item);
        }
    filling_ = false;
    // The undo entries refer to cells of the previous class, so they are dropped.
    undo_->clear();
}

void TfrmEditMatrix::SetCellText(int row, int column, const QString& text) {
    QTableWidgetItem* item = matrixGrid_->item(row, column);
    if (!item) return;
    filling_ = true;
    item->setText(text);
    // Keeps the baseline equal to the text, so the next user edit is measured from here.
    item->setData(ShownText, text);
    filling_ = false;
}

void TfrmEditMatrix::CellChanged(QTableWidgetItem* item) {
    if (filling_) return;
    const QString before = item->data(ShownText).toString();
    const QString after = item->text();
    // An edit that leaves the text as it was, such as retyping the same number, pushes nothing.
    if (before == after) return;
    // Pushing applies the edit, which is already in the cell; it keeps the new text.
    undo_->push(new CellEdit(*this, item->row(), item->column(), before, after));
}

// Parses every cell before writing any, so one unreadable cell leaves the stored counts of this
// class untouched.
bool TfrmEditMatrix::StoreCells() {
    const int nA = matrixGrid_->columnCount(), nF = matrixGrid_->rowCount();
    std::vector<std::uint32_t> counts;
    counts.reserve(static_cast<std::size_t>(nA * nF));
    for (int i = 0; i < nA; ++i)
        for (int j = 0; j < nF; ++j) {
            const QTableWidgetItem* item = matrixGrid_->item(j, i);
            const QString text = item ? item->text() : QString();
            const auto count = ParseCount(text);
            if (!count) {
                // Selects the offending cell so it is in view while the message is shown.
                matrixGrid_->setCurrentCell(j, i);
                ui_.message(MessageKind::Error,
                            QStringLiteral("Amplitude class %1 (%2 %3), frequency class %4 "
                                           "(%5 Hz): \"%6\" is not a whole number of cycles.\n"
                                           "Nothing was changed.")
                                .arg(i + 1)
                                .arg(AmplitudeLimits().value(i), labels_.AmplitudeUnit)
                                .arg(j + 1)
                                .arg(FrequencyLimits().value(j), text));
                return false;
            }
            counts.push_back(*count);
        }
    // Written in the same column-then-row order as parsed, so the iterator pairs each count with
    // its cell.
    const auto w = static_cast<std::size_t>(shownWind_ - 1);
    auto next = counts.begin();
    for (std::size_t i = 0; i < static_cast<std::size_t>(nA); ++i)
        for (std::size_t j = 0; j < static_cast<std::size_t>(nF); ++j)
            data_->PV[i][j][w] = *next++;
    return true;
}

void TfrmEditMatrix::OkClick() {
    if (StoreCells()) accept();
}

void TfrmEditMatrix::reject() {
    // keptChanges_ covers counts kept from another wind class, which CellsChanged cannot see once
    // they are stored in data_.
    if ((keptChanges_ || CellsChanged()) &&
        !ui_.confirm(QStringLiteral("The counts were changed.\nDiscard the changes?")))
        return;
    QDialog::reject();
}

} // namespace talvero
