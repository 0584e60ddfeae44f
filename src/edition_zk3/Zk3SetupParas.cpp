/*
 * Setup parameter dialog of the subspan recorder. Three tab pages (amplitude classes, frequency
 * classes, date/time) edit a SettingTyp owned by the caller. ShowRecord fills the pages from that
 * record. done() reads them back into a copy and replaces the record only when both class grids
 * read without a warning, then keeps the dialog open while the timing rules warn. Save and load go
 * through fileSetup_, a separate record. A loaded file therefore changes only the fields shown and
 * reaches the caller's record only when the dialog is accepted. Controls that change the recorder
 * beyond one campaign are hidden unless adminMode is set.
 */
#include "edition_zk3/Zk3SetupParas.h"

#include "data/PictureFormat.h"
#include "edition_zk3/Zk3FileFormat.h"
#include "edition_zk3/Zk3SetupFile.h"
#include "setup/ClassGrid.h"
#include "ui/DialogButtons.h"
#include "ui/Interaction.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace talvero::zk3 {

namespace {

const QString SetupFileFilter = QStringLiteral("Recorder-Setup (*.QMS *.qms)");

// Indexed by Page; tab indexes equal Page values, so the entry order must follow the tab order.
struct PageText {
    const char* caption;
    const char* quantity; // as it reads in a message: "amplitude class 3"
};
const PageText PageTexts[] = {
    {"&Amplitude classes", "amplitude"},
    {"&Frequency classes", "frequency"},
    {"&Date/time", ""},
};

// One decimal, no arrows, from 0 to max: the amplitude page allows 768 mm, the frequency page 200
// Hz.
QDoubleSpinBox* RealField(const char* name, double max) {
    auto* field = new QDoubleSpinBox;
    field->setObjectName(QString::fromLatin1(name));
    field->setDecimals(1);
    field->setRange(0, max);
    field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    field->setMinimumWidth(90);
    return field;
}

// One "caption: field unit" line of a page.
void AddFieldLine(QGridLayout& form, int& line, const QString& caption, QWidget* field,
                  const QString& unit) {
    // Uses columns 0 to 2; each page puts its stretch in column 3.
    form.addWidget(new QLabel(caption), line, 0);
    form.addWidget(field, line, 1);
    form.addWidget(new QLabel(unit), line, 2);
    ++line;
}

// One decimal, the same picture the report prints class limits with.
QString LimitCell(double value) {
    return FormatFloat(QStringLiteral("##0.0"), value);
}

} // namespace

TfrmSetupParas::TfrmSetupParas(SettingTyp& setup, Interaction& ui, bool adminMode, QWidget* parent)
    : QDialog(parent), setup_(setup), ui_(ui) {
    setObjectName(QStringLiteral("frmSetupParas"));
    setWindowTitle(QStringLiteral("Setup Parameters"));

    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("Pages"));
    // Tabs are added in Page order, which lets Page values serve as tab indexes. AmplitudeWidget
    // and FrequencyWidget also create every field that ShowRecord and the visibility loop below
    // use, so they must run first.
    pages_->addTab(AmplitudeWidget(), QString::fromLatin1(PageTexts[AmplitudePage].caption));
    pages_->addTab(FrequencyWidget(), QString::fromLatin1(PageTexts[FrequencyPage].caption));
    // CreateTimingPage fills timing_ with the fields ShowRecord, ReadFields and TimingWarning work
    // on.
    pages_->addTab(CreateTimingPage(timing_), QString::fromLatin1(PageTexts[DateTimePage].caption));

    const DialogButtons buttons = AddDialogButtons(*this, nullptr, &ui_, "Send to recorder");
    AddHelpKey(*this, HelpTopic::Zk3RecorderParameters, &ui_);
    // The dialog's accept button is the plain send; the default button sets a flag before
    // accepting.
    send_ = buttons.Ok;
    send_->setObjectName(QStringLiteral("SendButton"));
    cancel_ = buttons.Cancel;
    cancel_->setObjectName(QStringLiteral("CancelButton"));
    saveToFile_ = new QPushButton(QStringLiteral("Save to file..."), this);
    saveToFile_->setObjectName(QStringLiteral("SaveToFileButton"));
    loadFromFile_ = new QPushButton(QStringLiteral("Load from file..."), this);
    loadFromFile_->setObjectName(QStringLiteral("LoadFromFileButton"));
    sendAsDefault_ = new QPushButton(QStringLiteral("Send to recorder as default"), this);
    sendAsDefault_->setObjectName(QStringLiteral("SendAsDefaultButton"));
    buttons.Row->insertWidget(0, saveToFile_);
    buttons.Row->insertWidget(1, loadFromFile_);
    buttons.Row->insertWidget(3, sendAsDefault_); // after the stretch, before "Send to recorder"
    connect(saveToFile_, &QPushButton::clicked, this, &TfrmSetupParas::SaveToFileClick);
    connect(loadFromFile_, &QPushButton::clicked, this, &TfrmSetupParas::LoadFromFileClick);
    connect(sendAsDefault_, &QPushButton::clicked, this, &TfrmSetupParas::SendAsDefaultClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addLayout(buttons.Row);

    // What changes the recorder beyond one measurement campaign is the administrator's.
    for (QWidget* w : {static_cast<QWidget*>(saveToFile_), static_cast<QWidget*>(loadFromFile_),
                       static_cast<QWidget*>(sendAsDefault_), lowPassControls_})
        w->setVisible(adminMode);

    setMinimumSize(640, 420);
    // Runs last, once every field it writes to exists.
    ShowRecord();
}

QWidget* TfrmSetupParas::AmplitudeWidget() {
    auto* widget = new QWidget;
    auto* form = new QGridLayout(widget);
    const QString mm = QStringLiteral("[mm]");
    int line = 0;
    lowest_[AmplitudePage] = RealField("LowestField", 768);
    AddFieldLine(*form, line, QStringLiteral("Lowest value:"), lowest_[AmplitudePage], mm);
    // Shows the setup's Hysteresis.
    filter_ = NumberField("FilterField", 0, 1000);
    AddFieldLine(*form, line, QStringLiteral("Amplitude filter value:"), filter_, mm);
    grids_[AmplitudePage] = CreateClassGrid(4);
    form->addWidget(ClassGridBox(QStringLiteral("Upper limits of amplitude classes (p-p) [mm]"),
                                 grids_[AmplitudePage]),
                    line++, 0, 1, 4);
    // Shows TimeHistHyst. The setup file does not store it, so loading a file leaves this field
    // alone.
    trigger_ = NumberField("TriggerField", 0, 1000);
    AddFieldLine(*form, line, QStringLiteral("Time history trigger value:"), trigger_, mm);
    form->setColumnStretch(3, 1);
    form->setRowStretch(line, 1);
    return widget;
}

QWidget* TfrmSetupParas::FrequencyWidget() {
    auto* widget = new QWidget;
    auto* form = new QGridLayout(widget);
    int line = 0;
    lowest_[FrequencyPage] = RealField("LowestField", 200);
    AddFieldLine(*form, line, QStringLiteral("Lowest value:"), lowest_[FrequencyPage],
                 QStringLiteral("[Hz]"));
    grids_[FrequencyPage] = CreateClassGrid(4);
    form->addWidget(ClassGridBox(QStringLiteral("Upper limits of frequency class ranges [Hz]"),
                                 grids_[FrequencyPage]),
                    line++, 0, 1, 4);

    lowPassControls_ = new QWidget;
    auto* filter = new QHBoxLayout(lowPassControls_);
    filter->setContentsMargins(0, 0, 0, 0);
    lowPass_ = new QCheckBox(QStringLiteral("Activate low pass filter"));
    lowPass_->setObjectName(QStringLiteral("LowPassBox"));
    filter->addWidget(lowPass_);
    filter->addSpacing(24);
    filter->addWidget(new QLabel(QStringLiteral("Filter shifts:")));
    // Three fields, one per FilterShift byte, each 0 to 6.
    for (int i = 0; i < 3; ++i) {
        shifts_[i] = NumberField("ShiftField", 0, 6);
        shifts_[i]->setMinimumWidth(40);
        filter->addWidget(shifts_[i]);
    }
    filter->addStretch();
    form->addWidget(lowPassControls_, line++, 0, 1, 4);

    form->setColumnStretch(3, 1);
    form->setRowStretch(line, 1);
    return widget;
}

// The date/time page has no grid and no lowest field, so both lookups give nullptr for it.
QTableWidget* TfrmSetupParas::Grid(Page page) const {
    return page == DateTimePage ? nullptr : grids_[page];
}

QDoubleSpinBox* TfrmSetupParas::LowestField(Page page) const {
    return page == DateTimePage ? nullptr : lowest_[page];
}

void TfrmSetupParas::ShowRecord() {
    // The file-held values first, then what only the record has: begin and end dates and the
    // trigger value.
    ShowFileValues(setup_);
    ShowTimingDates(timing_, setup_.BeginDate, setup_.EndDate);
    trigger_->setValue(setup_.TimeHistHyst);
}

// Sets only values a setup file holds, so after a load the dates and trigger field keep what they
// showed.
void TfrmSetupParas::ShowFileValues(const SettingTyp& values) {
    timing_.CycleTime->setValue(values.CycleTime);
    timing_.Duration->setValue(values.Duration);
    timing_.HistDuration->setValue(values.HistDuration);
    lowest_[AmplitudePage]->setValue(values.AmpliClasses.Lowest());
    lowest_[FrequencyPage]->setValue(values.FreqClasses.Lowest());
    filter_->setValue(values.Hysteresis);
    lowPass_->setChecked(values.LowPassFilter);
    for (int i = 0; i < 3; ++i)
        shifts_[i]->setValue(values.FilterShift[static_cast<std::size_t>(i)]);
    for (const auto& [page, limits] : {std::pair{AmplitudePage, &values.AmpliClasses},
                                       std::pair{FrequencyPage, &values.FreqClasses}}) {
        QStringList texts;
        // At most MaxClasses cells, even when the count says more; a count of 0 leaves the grid
        // empty.
        for (int q = 1; q <= std::min(limits->Count(), MaxClasses); ++q)
            texts << LimitCell(limits->Upper(q));
        ShowClassCells(*grids_[page], texts);
    }
}

bool TfrmSetupParas::ReadGrid(Page page, RealClassLimits& limits) {
    // The caption loses its accelerator sign: "&Amplitude classes" becomes "Amplitude classes" in
    // the warning.
    const ClassGridRules rules{QString::fromLatin1(PageTexts[page].caption).remove(u'&'),
                               QString::fromLatin1(PageTexts[page].quantity), false, true, true};
    // Cells are checked against limits.Lowest(), which ReadFields has just set from the lowest
    // field.
    const ClassGridValues read = ReadClassGrid(*grids_[page], rules, limits.Lowest());
    if (!read.Warning.isEmpty()) {
        // The faulty page and cell are shown before the warning, so the user sees what to correct.
        pages_->setCurrentIndex(page);
        SelectClassCell(*grids_[page], read.BadClass);
        ui_.message(MessageKind::Warning, read.Warning);
        return false;
    }
    // Nothing of an earlier, longer list stays behind the new one.
    const double lowest = limits.Lowest();
    // The lowest value is saved above because this reset clears it too.
    limits = RealClassLimits{};
    limits[1] = lowest;
    const int count = static_cast<int>(read.Uppers.size());
    limits.n = static_cast<std::uint8_t>(count);
    for (int q = 1; q <= count; ++q)
        limits[q + 2] = read.Uppers[static_cast<std::size_t>(q - 1)];
    // Top is the last upper limit: uppers 1.0, 2.5, 4.0 give n = 3, v[3..5] = those and v[2] =
    // 4.0; with no classes Upper(0) reads v[2] itself, still 0.
    limits[2] = limits.Upper(count);
    return true;
}

bool TfrmSetupParas::ReadFields(SettingTyp& target) {
    target.CycleTime = static_cast<std::uint16_t>(timing_.CycleTime->value());
    target.Duration = static_cast<std::uint8_t>(timing_.Duration->value());
    target.HistDuration = static_cast<std::uint8_t>(timing_.HistDuration->value());
    target.BeginDate = BeginOf(timing_);
    target.EndDate = EndOf(timing_);
    target.TimeHistHyst = static_cast<std::uint16_t>(trigger_->value());
    target.Hysteresis = static_cast<std::uint16_t>(filter_->value());
    target.LowPassFilter = lowPass_->isChecked();
    for (int i = 0; i < 3; ++i)
        target.FilterShift[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(shifts_[i]->value());
    // The lowest values go in before ReadGrid, which checks the cells against them.
    target.AmpliClasses[1] = lowest_[AmplitudePage]->value();
    target.FreqClasses[1] = lowest_[FrequencyPage]->value();
    // && stops at the amplitude grid's warning, so one page is reported at a time and the
    // frequency limits stay unread then.
    return ReadGrid(AmplitudePage, target.AmpliClasses) &&
           ReadGrid(FrequencyPage, target.FreqClasses);
}

void TfrmSetupParas::SendAsDefaultClick() {
    // done() takes and clears this flag, so it marks only this acceptance.
    asDefaultPressed_ = true;
    accept();
}

void TfrmSetupParas::done(int result) {
    // Taken and cleared at once, so a refused or rejected attempt does not carry the flag into the
    // next one.
    const bool asDefault = std::exchange(asDefaultPressed_, false);
    // Rejecting leaves the record untouched.
    if (result != QDialog::Accepted) {
        accepted_ = false;
        asDefault_ = false;
        QDialog::done(result);
        return;
    }
    // Set even when a check below keeps the dialog open; the next done() sets them again.
    accepted_ = true;
    asDefault_ = asDefault;
    // A grid the recorder would misread leaves the record as it was; the timing values
    // are in the record before their rules are checked, as in the first program.
    SettingTyp edited = setup_;
    if (!ReadFields(edited)) return;
    setup_ = edited;
    const QString warning = TimingWarning(timing_);
    if (!warning.isEmpty()) {
        // Shows the date/time tab, where the fields the warning is about are.
        pages_->setCurrentIndex(DateTimePage);
        ui_.message(MessageKind::Warning, warning);
        return;
    }
    QDialog::done(result);
}

void TfrmSetupParas::LoadFromFileClick() {
    const QString path =
        ui_.openFileName(QStringLiteral("Load from file"), QString(), SetupFileFilter);
    if (path.isEmpty()) return;
    // Loaded into a fresh record, so a failing file changes neither fileSetup_ nor the fields.
    SettingTyp loaded;
    try {
        LoadSetupFile(path, loaded);
    } catch (const EInvalidFileFormat& e) {
        ui_.message(MessageKind::Warning, e.text());
        return;
    } catch (const ConvertError& e) {
        ui_.message(MessageKind::Error, e.text());
        return;
    }
    // Kept as the base record of the next save.
    fileSetup_ = loaded;
    ShowFileValues(fileSetup_);
}

void TfrmSetupParas::SaveToFileClick() {
    // The grids are checked before the user picks a file, not after.
    SettingTyp values = fileSetup_;
    if (!ReadFields(values)) return;
    // A name to start from, in the folder used last (else the documents folder).
    const QString proposed = setup_.SerialNo > 0
                                 ? QStringLiteral("Setup %1.QMS").arg(setup_.SerialNo)
                                 : QStringLiteral("Setup.QMS");
    const QString path = ui_.saveFileName(QStringLiteral("Save to file"), proposed, SetupFileFilter,
                                          QStringLiteral("QMS"));
    if (path.isEmpty()) return;
    // Stored only once a name is picked, so a cancelled save leaves fileSetup_ as it was.
    fileSetup_ = values;
    try {
        SaveSetupFile(path, fileSetup_);
    } catch (const ConvertError& e) {
        ui_.message(MessageKind::Error, e.text());
    }
}

} // namespace talvero::zk3
