#include "setup/SetupParas.h"

#include "data/DateTimeText.h"
#include "ui/Interaction.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace talvero {

namespace {

constexpr int GridColumns = 9;
constexpr int ClassesPerRow = 8;

const char* const RowCaptions[] = {"  1- 8", "  9-16", " 17-24", " 25-32"};

struct PageText {
    const char* caption;
    const char* quantity; // as it reads in a message: "amplitude class 3"
};
const PageText PageTexts[] = {
    {"&Amplitude classes", "amplitude"},
    {"&Frequency classes", "frequency"},
    {"&Temperature classes", "temperature"},
    {"&Wind classes", "wind"},
    {"&Date/time", ""},
};

QSpinBox* NumberField(const char* name, int min, int max) {
    auto* field = new QSpinBox;
    field->setObjectName(QString::fromLatin1(name));
    field->setRange(min, max);
    field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    field->setMinimumWidth(90);
    return field;
}

QDateEdit* DateField(const char* name) {
    auto* field = new QDateEdit;
    field->setObjectName(QString::fromLatin1(name));
    field->setCalendarPopup(true);
    field->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    field->setMinimumDate(DateTimeEpoch());
    return field;
}

QTimeEdit* TimeField(const char* name) {
    auto* field = new QTimeEdit;
    field->setObjectName(QString::fromLatin1(name));
    field->setDisplayFormat(QStringLiteral("HH:mm"));
    return field;
}

// Grid position of class q (1-based): rows of eight beside the row caption.
int RowOf(int q) {
    return (q - 1) / ClassesPerRow;
}
int ColumnOf(int q) {
    return (q - 1) % ClassesPerRow + 1;
}

ClassLimits& LimitsOf(SettingTyp& setup, TfrmSetupParas::Page page) {
    switch (page) {
    case TfrmSetupParas::FrequencyPage:
        return setup.FreqClasses;
    case TfrmSetupParas::TemperaturePage:
        return setup.TemprClasses;
    case TfrmSetupParas::WindPage:
        return setup.WindClasses;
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
    pages_->addTab(ClassPage(AmplitudePage, QStringLiteral("[µm]"), 0, 2000,
                             QStringLiteral("Upper limits of amplitude classes (p-p) [µm]"), 4),
                   QString::fromUtf8(PageTexts[AmplitudePage].caption));
    pages_->addTab(ClassPage(FrequencyPage, QStringLiteral("[Hz]"), 0, 200,
                             QStringLiteral("Upper limits of frequency class ranges [Hz]"), 4),
                   QString::fromUtf8(PageTexts[FrequencyPage].caption));
    pages_->addTab(ClassPage(TemperaturePage, QStringLiteral("[°C]"), -40, 125,
                             QStringLiteral("Upper limits of temperature classes [°C]"), 4),
                   QString::fromUtf8(PageTexts[TemperaturePage].caption));
    pages_->addTab(ClassPage(WindPage, QStringLiteral("[m/s]"), 0, 40,
                             QStringLiteral("Upper limits of wind classes [m/s]"), 1),
                   QString::fromUtf8(PageTexts[WindPage].caption));
    pages_->addTab(DateTimeWidget(), QString::fromUtf8(PageTexts[DateTimePage].caption));

    send_ = new QPushButton(QStringLiteral("Send to recorder"));
    send_->setObjectName(QStringLiteral("SendButton"));
    send_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"));
    cancel_->setObjectName(QStringLiteral("CancelButton"));
    // Setup files are a feature of the second program; the buttons stay out of sight here.
    auto* save = new QPushButton(QStringLiteral("Save to file..."));
    save->setObjectName(QStringLiteral("SaveToFileButton"));
    save->setVisible(false);
    auto* load = new QPushButton(QStringLiteral("Load from file..."));
    load->setObjectName(QStringLiteral("LoadFromFileButton"));
    load->setVisible(false);
    connect(send_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(load);
    buttons->addStretch();
    buttons->addWidget(send_);
    buttons->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addLayout(buttons);

    setMinimumSize(640, 420);
    ShowRecord();
}

QWidget* TfrmSetupParas::ClassPage(Page page, const QString& unit, int lowestMin, int lowestMax,
                                   const QString& gridTitle, int rows) {
    auto* widget = new QWidget;
    auto* form = new QGridLayout(widget);
    int line = 0;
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
        filter_ = NumberField("FilterField", 0, 1000);
        addField(QStringLiteral("Amplitude filter value:"), filter_);
    }

    auto* grid = new QTableWidget(rows, GridColumns);
    grid->setObjectName(QStringLiteral("ClassGrid"));
    grid->verticalHeader()->setVisible(false);
    QStringList headers{QStringLiteral("Classes")};
    for (int c = 1; c < GridColumns; ++c)
        headers << QString();
    grid->setHorizontalHeaderLabels(headers);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int r = 0; r < rows; ++r) {
        auto* caption = new QTableWidgetItem(QString::fromLatin1(RowCaptions[r]));
        caption->setFlags(Qt::ItemIsEnabled);
        caption->setBackground(palette().button());
        grid->setItem(r, 0, caption);
        for (int c = 1; c < GridColumns; ++c)
            grid->setItem(r, c, new QTableWidgetItem);
    }
    grid->resizeColumnToContents(0);
    grid->setFixedHeight(grid->horizontalHeader()->sizeHint().height() +
                         rows * grid->verticalHeader()->defaultSectionSize() +
                         2 * grid->frameWidth());
    grids_[page] = grid;

    auto* box = new QGroupBox(gridTitle);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(grid);
    form->addWidget(box, line++, 0, 1, 4);

    if (page == AmplitudePage) {
        trigger_ = NumberField("TriggerField", 0, 1000);
        addField(QStringLiteral("Time history trigger value:"), trigger_, &triggerLabel_,
                 &triggerUnit_);
    }
    form->setColumnStretch(3, 1);
    form->setRowStretch(line, 1);
    return widget;
}

QWidget* TfrmSetupParas::DateTimeWidget() {
    auto* widget = new QWidget;
    auto* form = new QGridLayout(widget);
    cycleTime_ = NumberField("CycleTimeField", 0, 3600);
    duration_ = NumberField("DurationField", 1, 60);
    histDuration_ = NumberField("HistDurationField", 1, 60);
    int line = 0;
    for (auto [label, field] : {std::pair{"Measurement cycle time:", cycleTime_},
                                std::pair{"Measurement duration:", duration_},
                                std::pair{"Time-History duration:", histDuration_}}) {
        form->addWidget(new QLabel(QString::fromLatin1(label)), line, 0);
        form->addWidget(field, line, 1);
        form->addWidget(new QLabel(QStringLiteral("[s]")), line, 2);
        ++line;
    }
    beginDate_ = DateField("BeginDateField");
    beginTime_ = TimeField("BeginTimeField");
    endDate_ = DateField("EndDateField");
    endTime_ = TimeField("EndTimeField");
    for (auto [title, date, time] : {std::tuple{"Measurement begin", beginDate_, beginTime_},
                                     std::tuple{"Measurement end", endDate_, endTime_}}) {
        auto* box = new QGroupBox(QString::fromLatin1(title));
        auto* boxLayout = new QGridLayout(box);
        boxLayout->addWidget(new QLabel(QStringLiteral("Date:")), 0, 0);
        boxLayout->addWidget(date, 0, 1);
        boxLayout->addWidget(new QLabel(QStringLiteral("Time:")), 1, 0);
        boxLayout->addWidget(time, 1, 1);
        form->addWidget(box, line++, 0, 1, 3);
    }
    form->setColumnStretch(3, 1);
    form->setRowStretch(line, 1);
    return widget;
}

void TfrmSetupParas::EnablePagesFor(const SettingTyp& setup) {
    pages_->setTabEnabled(TemperaturePage, setup.HasTempr);
    pages_->setTabEnabled(WindPage, setup.HasWind);
    pages_->setTabEnabled(DateTimePage, setup.SWVersion > 41);
}

QTableWidget* TfrmSetupParas::Grid(Page page) const {
    return page == DateTimePage ? nullptr : grids_[page];
}

QSpinBox* TfrmSetupParas::LowestField(Page page) const {
    return page == DateTimePage ? nullptr : lowest_[page];
}

void TfrmSetupParas::ShowRecord() {
    cycleTime_->setValue(setup_.CycleTime);
    duration_->setValue(setup_.Duration);
    histDuration_->setValue(setup_.HistDuration);
    filter_->setValue(setup_.Hysteresis);
    for (Page page : {AmplitudePage, FrequencyPage, TemperaturePage, WindPage})
        lowest_[page]->setValue(LimitsOf(setup_, page).Lowest());

    // Older recorders know neither a trigger value nor begin and end dates.
    const bool extended = setup_.SWVersion >= 42;
    for (QWidget* w : {static_cast<QWidget*>(trigger_), static_cast<QWidget*>(triggerLabel_),
                       static_cast<QWidget*>(triggerUnit_)})
        w->setVisible(extended);
    if (extended) {
        const DateTime begin = RoundToMinute(setup_.BeginDate, false);
        const DateTime end = RoundToMinute(setup_.EndDate, false);
        beginDate_->setDate(ToQDate(begin));
        beginTime_->setTime(ToQTime(begin));
        endDate_->setDate(ToQDate(end));
        endTime_->setTime(ToQTime(end));
        trigger_->setValue(setup_.TimeHistHyst);
    }

    for (Page page : {AmplitudePage, FrequencyPage, TemperaturePage, WindPage}) {
        const ClassLimits& limits = LimitsOf(setup_, page);
        const int count = std::clamp(limits.Count(), 0, page == WindPage ? ClassesPerRow : 32);
        for (int q = 1; q <= count; ++q)
            grids_[page]->item(RowOf(q), ColumnOf(q))->setText(QString::number(limits.Upper(q)));
    }
}

bool TfrmSetupParas::ReadGrid(Page page, ClassLimits& limits, int maxClasses) {
    QTableWidget* grid = grids_[page];
    const QString quantity = QString::fromLatin1(PageTexts[page].quantity);
    limits[0] = maxClasses;
    for (int q = 1; q <= maxClasses; ++q) {
        const int row = RowOf(q), column = ColumnOf(q);
        const QString text = grid->item(row, column)->text().trimmed();
        if (text.isEmpty()) {
            limits[0] = q - 1;
            break;
        }
        bool ok = false;
        const int value = text.toInt(&ok);
        const QString cell = QStringLiteral("%1 class %2 (row \"%3\", column %4)")
                                 .arg(quantity)
                                 .arg(q)
                                 .arg(QString::fromLatin1(RowCaptions[row]).trimmed())
                                 .arg(column);
        if (!ok) {
            pages_->setCurrentIndex(page);
            grid->setCurrentCell(row, column);
            ui_.message(
                MessageKind::Warning,
                QStringLiteral("Page \"%1\": \"%2\" is no whole number (%3).")
                    .arg(QString::fromUtf8(PageTexts[page].caption).remove(u'&'), text, cell));
            return false;
        }
        limits[q + 2] = value;
        // A recorder set up with falling limits would count nonsense for months. A page
        // the recorder has no sensor for cannot be corrected here, so it is not held
        // against the user.
        const std::int32_t below = limits.Lower(q);
        if (value <= below && pages_->isTabEnabled(page)) {
            pages_->setCurrentIndex(page);
            grid->setCurrentCell(row, column);
            ui_.message(MessageKind::Warning,
                        QStringLiteral("The upper limit %1 of %2 must be greater than %3.")
                            .arg(value)
                            .arg(cell, QString::number(below)));
            return false;
        }
    }
    limits[2] = limits.Upper(limits.Count());
    return true;
}

bool TfrmSetupParas::ReadFields() {
    if (setup_.SWVersion > 41) {
        setup_.BeginDate = ToDateTime(beginDate_->date(), beginTime_->time());
        setup_.EndDate = ToDateTime(endDate_->date(), endTime_->time());
        setup_.TimeHistHyst = static_cast<std::uint16_t>(trigger_->value());
    }
    setup_.CycleTime = static_cast<std::uint16_t>(cycleTime_->value());
    setup_.Duration = static_cast<std::uint8_t>(duration_->value());
    setup_.HistDuration = static_cast<std::uint8_t>(histDuration_->value());
    for (Page page : {AmplitudePage, FrequencyPage, TemperaturePage, WindPage})
        LimitsOf(setup_, page)[1] = lowest_[page]->value();
    setup_.Hysteresis = static_cast<std::uint16_t>(filter_->value());

    return ReadGrid(AmplitudePage, setup_.AmpliClasses, 32) &&
           ReadGrid(FrequencyPage, setup_.FreqClasses, 32) &&
           ReadGrid(TemperaturePage, setup_.TemprClasses, 32) &&
           ReadGrid(WindPage, setup_.WindClasses, ClassesPerRow);
}

bool TfrmSetupParas::TimingAccepted() {
    const int cycle = cycleTime_->value();
    const int duration = duration_->value();
    if (cycle > 0 && duration + 3 >= cycle) {
        pages_->setCurrentIndex(DateTimePage);
        ui_.message(MessageKind::Warning,
                    QStringLiteral("Measurement duration must be more than 3 seconds less than "
                                   "the measurement cycle time."));
        return false;
    }
    if (duration < histDuration_->value()) {
        pages_->setCurrentIndex(DateTimePage);
        ui_.message(MessageKind::Warning,
                    QStringLiteral(
                        "Time-History duration cannot be longer than the measurement duration."));
        return false;
    }
    return true;
}

void TfrmSetupParas::done(int result) {
    if (result != QDialog::Accepted) {
        accepted_ = false;
        QDialog::done(result);
        return;
    }
    accepted_ = true;
    if (!ReadFields() || !TimingAccepted()) return;
    QDialog::done(result);
}

} // namespace talvero
