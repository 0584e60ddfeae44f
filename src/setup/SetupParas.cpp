/*
 * Edits a recorder setup record in a tabbed dialog with four class-limit pages and a date/time
 * page, where each tab's index equals its Page value. The constructor builds the pages, then
 * ShowRecord copies the record into the fields. When the send button accepts, done calls
 * ReadFields, which writes the fields straight into the record and reads each grid through
 * ReadClassGrid, and then calls TimingAccepted. A warning from either one switches to the page
 * concerned and keeps the dialog open. EnablePagesFor disables the pages that the recorder's
 * sensors or software version do not support.
 */
#include "setup/SetupParas.h"

#include "setup/ClassGrid.h"
#include "ui/DialogButtons.h"
#include "ui/Interaction.h"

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

namespace talvero {

namespace {

struct PageText {
    const char* caption;
    const char* quantity; // as it reads in a message: "amplitude class 3"
};
// Indexed by Page, so the entries must keep the enum's order; the date/time page has no grid and
// therefore no quantity.
const PageText PageTexts[] = {
    {"&Amplitude classes", "amplitude"},
    {"&Frequency classes", "frequency"},
    {"&Temperature classes", "temperature"},
    {"&Wind classes", "wind"},
    {"&Date/time", ""},
};

ClassLimits& LimitsOf(SettingTyp& setup, TfrmSetupParas::Page page) {
    switch (page) {
    case TfrmSetupParas::FrequencyPage:
        return setup.FreqClasses;
    case TfrmSetupParas::TemperaturePage:
        return setup.TemprClasses;
    case TfrmSetupParas::WindPage:
        return setup.WindClasses;
    // Any other page, the date/time page included, falls back to the amplitude limits; callers
    // pass only the four class pages.
    default:
        return setup.AmpliClasses;
    }
}

} // namespace

TfrmSetupParas::TfrmSetupParas(SettingTyp& setup, Interaction& ui, QWidget* parent)
    : QDialog(parent), setup_(setup), ui_(ui) {
    setObjectName(QStringLiteral("frmSetupParas"));
    setWindowTitle(QStringLiteral("Setup Parameters"));

    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("Pages"));
    // Tabs are added in Page order because setTabEnabled and setCurrentIndex use the Page values
    // as tab indexes.
    pages_->addTab(ClassPage(AmplitudePage, QStringLiteral("[µm]"), 0, 2000,
                             QStringLiteral("Upper limits of amplitude classes (p-p) [µm]"), 4),
                   QString::fromUtf8(PageTexts[AmplitudePage].caption));
    pages_->addTab(ClassPage(FrequencyPage, QStringLiteral("[Hz]"), 0, 200,
                             QStringLiteral("Upper limits of frequency class ranges [Hz]"), 4),
                   QString::fromUtf8(PageTexts[FrequencyPage].caption));
    pages_->addTab(ClassPage(TemperaturePage, QStringLiteral("[°C]"), -40, 125,
                             QStringLiteral("Upper limits of temperature classes [°C]"), 4),
                   QString::fromUtf8(PageTexts[TemperaturePage].caption));
    // The wind page has one grid row, which holds eight classes; the other pages have four rows,
    // which hold 32 classes.
    pages_->addTab(ClassPage(WindPage, QStringLiteral("[m/s]"), 0, 40,
                             QStringLiteral("Upper limits of wind classes [m/s]"), 1),
                   QString::fromUtf8(PageTexts[WindPage].caption));
    pages_->addTab(CreateTimingPage(timing_), QString::fromUtf8(PageTexts[DateTimePage].caption));

    const DialogButtons buttons = AddDialogButtons(*this, nullptr, &ui_, "Send to recorder");
    AddHelpKey(*this, HelpTopic::RecorderParameters, &ui_);
    send_ = buttons.Ok;
    send_->setObjectName(QStringLiteral("SendButton"));
    cancel_ = buttons.Cancel;
    cancel_->setObjectName(QStringLiteral("CancelButton"));
    // Setup files are a feature of the second program; the buttons stay out of sight here.
    auto* save = new QPushButton(QStringLiteral("Save to file..."));
    save->setObjectName(QStringLiteral("SaveToFileButton"));
    // The hidden buttons are still inserted at the front of the button row.
    save->setVisible(false);
    auto* load = new QPushButton(QStringLiteral("Load from file..."));
    load->setObjectName(QStringLiteral("LoadFromFileButton"));
    load->setVisible(false);
    buttons.Row->insertWidget(0, save);
    buttons.Row->insertWidget(1, load);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addLayout(buttons.Row);

    setMinimumSize(640, 420);
    // ShowRecord needs every page to be built, including the filter and trigger fields of the
    // amplitude page.
    ShowRecord();
}

QWidget* TfrmSetupParas::ClassPage(Page page, const QString& unit, int lowestMin, int lowestMax,
                                   const QString& gridTitle, int rows) {
    auto* widget = new QWidget;
    auto* form = new QGridLayout(widget);
    int line = 0;
    // Places a caption, the field and the unit in columns 0 to 2 of the next row, and hands back
    // the caption and unit labels when asked for them.
    auto addField = [&](const QString& label, QSpinBox* field, QLabel** labelOut = nullptr,
                        QLabel** unitOut = nullptr) {
        auto* caption = new QLabel(label);
        auto* unitLabel = new QLabel(unit);
        form->addWidget(caption, line, 0);
        form->addWidget(field, line, 1);
        form->addWidget(unitLabel, line, 2);
        if (labelOut) *labelOut = caption;
        if (unitOut) *unitOut = unitLabel;
        ++line;
    };

    lowest_[page] = NumberField("LowestField", lowestMin, lowestMax);
    addField(QStringLiteral("Lowest value:"), lowest_[page]);
    if (page == AmplitudePage) {
        // The filter and trigger fields exist only on the amplitude page, so filter_ and trigger_
        // are set only when that page is built.
        filter_ = NumberField("FilterField", 0, 1000);
        addField(QStringLiteral("Amplitude filter value:"), filter_);
    }

    grids_[page] = CreateClassGrid(rows);
    // The grid spans four columns on a row of its own between the fields.
    form->addWidget(ClassGridBox(gridTitle, grids_[page]), line++, 0, 1, 4);

    if (page == AmplitudePage) {
        trigger_ = NumberField("TriggerField", 0, 1000);
        // The trigger's label and unit are kept so that ShowRecord can hide all three for older
        // recorders.
        addField(QStringLiteral("Time history trigger value:"), trigger_, &triggerLabel_,
                 &triggerUnit_);
    }
    // The empty fourth column takes the spare width and the row after the last one takes the spare
    // height, which keeps the fields at the top left.
    form->setColumnStretch(3, 1);
    form->setRowStretch(line, 1);
    return widget;
}

void TfrmSetupParas::EnablePagesFor(const SettingTyp& setup) {
    pages_->setTabEnabled(TemperaturePage, setup.HasTempr);
    pages_->setTabEnabled(WindPage, setup.HasWind);
    // A version above 41 is the same bound as ShowRecord's extended test of 42 and up.
    pages_->setTabEnabled(DateTimePage, setup.SWVersion > 41);
}

QTableWidget* TfrmSetupParas::Grid(Page page) const {
    // The date/time page has no grid and no lowest field, so both accessors return null for it.
    return page == DateTimePage ? nullptr : grids_[page];
}

QSpinBox* TfrmSetupParas::LowestField(Page page) const {
    return page == DateTimePage ? nullptr : lowest_[page];
}

void TfrmSetupParas::ShowRecord() {
    timing_.CycleTime->setValue(setup_.CycleTime);
    timing_.Duration->setValue(setup_.Duration);
    timing_.HistDuration->setValue(setup_.HistDuration);
    filter_->setValue(setup_.Hysteresis);
    for (Page page : {AmplitudePage, FrequencyPage, TemperaturePage, WindPage})
        lowest_[page]->setValue(LimitsOf(setup_, page).Lowest());

    // Older recorders know neither a trigger value nor begin and end dates.
    const bool extended = setup_.SWVersion >= 42;
    for (QWidget* w : {static_cast<QWidget*>(trigger_), static_cast<QWidget*>(triggerLabel_),
                       static_cast<QWidget*>(triggerUnit_)})
        w->setVisible(extended);
    if (extended) {
        ShowTimingDates(timing_, setup_.BeginDate, setup_.EndDate);
        trigger_->setValue(setup_.TimeHistHyst);
    }

    for (Page page : {AmplitudePage, FrequencyPage, TemperaturePage, WindPage}) {
        const ClassLimits& limits = LimitsOf(setup_, page);
        // A record that claims more classes than the grid holds, or a negative count, is clamped:
        // a count of 12 on the eight-cell wind grid shows 8 classes, and ShowClassCells clears the
        // rest.
        const int count = std::clamp(limits.Count(), 0, ClassGridCapacity(*grids_[page]));
        QStringList texts;
        for (int q = 1; q <= count; ++q)
            texts << QString::number(limits.Upper(q));
        ShowClassCells(*grids_[page], texts);
    }
}

bool TfrmSetupParas::ReadGrid(Page page, ClassLimits& limits) {
    QTableWidget* grid = grids_[page];
    // A page the recorder has no sensor for cannot be corrected here, so its limits are
    // not held against the user.
    const ClassGridRules rules{QString::fromUtf8(PageTexts[page].caption).remove(u'&'),
                               QString::fromLatin1(PageTexts[page].quantity), true,
                               pages_->isTabEnabled(page)};
    const ClassGridValues read = ReadClassGrid(*grid, rules, limits.Lowest());
    if (!read.Warning.isEmpty()) {
        // Shows the page and the cell that the warning names before the message appears.
        pages_->setCurrentIndex(page);
        SelectClassCell(*grid, read.BadClass);
        ui_.message(MessageKind::Warning, read.Warning);
        return false;
    }
    const int count = static_cast<int>(read.Uppers.size());
    // Index 0 gets the class count and index q+2 gets the upper limit of class q: for uppers 10,
    // 20 and 30, index 0 gets 3 and indexes 3 to 5 get 10, 20 and 30.
    limits[0] = count;
    for (int q = 1; q <= count; ++q)
        limits[q + 2] = static_cast<std::int32_t>(read.Uppers[q - 1]);
    // Index 2 repeats the top class's upper limit, as Upper returns it.
    limits[2] = limits.Upper(count);
    return true;
}

bool TfrmSetupParas::ReadFields() {
    // The dates and the trigger exist only from version 42 on, so older records keep those fields
    // as they were.
    if (setup_.SWVersion > 41) {
        setup_.BeginDate = BeginOf(timing_);
        setup_.EndDate = EndOf(timing_);
        setup_.TimeHistHyst = static_cast<std::uint16_t>(trigger_->value());
    }
    setup_.CycleTime = static_cast<std::uint16_t>(timing_.CycleTime->value());
    setup_.Duration = static_cast<std::uint8_t>(timing_.Duration->value());
    setup_.HistDuration = static_cast<std::uint8_t>(timing_.HistDuration->value());
    for (Page page : {AmplitudePage, FrequencyPage, TemperaturePage, WindPage})
        LimitsOf(setup_, page)[1] = lowest_[page]->value();
    setup_.Hysteresis = static_cast<std::uint16_t>(filter_->value());

    // The record is changed in place as the fields are read, so a refused grid leaves the earlier
    // fields and grids already written. The && stops at the first bad grid, so only one warning is
    // shown.
    return ReadGrid(AmplitudePage, setup_.AmpliClasses) &&
           ReadGrid(FrequencyPage, setup_.FreqClasses) &&
           ReadGrid(TemperaturePage, setup_.TemprClasses) && ReadGrid(WindPage, setup_.WindClasses);
}

bool TfrmSetupParas::TimingAccepted() {
    // An empty warning means the timing fields passed.
    const QString warning = TimingWarning(timing_);
    if (warning.isEmpty()) return true;
    pages_->setCurrentIndex(DateTimePage);
    ui_.message(MessageKind::Warning, warning);
    return false;
}

void TfrmSetupParas::done(int result) {
    // Closing without sending only clears accepted_; the record keeps its values.
    if (result != QDialog::Accepted) {
        accepted_ = false;
        QDialog::done(result);
        return;
    }
    accepted_ = true;
    // Grids are checked before timing, so a grid warning is shown first; either failure leaves the
    // dialog open with accepted_ set to true.
    if (!ReadFields() || !TimingAccepted()) return;
    QDialog::done(result);
}

} // namespace talvero
