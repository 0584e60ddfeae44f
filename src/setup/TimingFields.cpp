/*
 * Builds the shared date/time page: three whole-second number fields, plus two group boxes that
 * each hold a date edit and a time edit. All of these widgets are stored into the caller's
 * TimingFields, and the other functions read and write them there. CreateTimingPage must run
 * before ShowTimingDates, BeginOf, EndOf or TimingWarning, since those dereference the pointers it
 * fills in. The warning check returns the text of the first rule the values break, in a fixed
 * order, or an empty string.
 */
#include "setup/TimingFields.h"

#include "data/DateTimeText.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QTimeEdit>
#include <tuple>

namespace talvero {

namespace {

QDateEdit* DateField(const char* name) {
    auto* field = new QDateEdit;
    field->setObjectName(QString::fromLatin1(name));
    field->setCalendarPopup(true);
    field->setDisplayFormat(QLatin1String(ShownDatePattern));
    field->setMinimumDate(DateTimeEpoch());
    return field;
}

QTimeEdit* TimeField(const char* name) {
    auto* field = new QTimeEdit;
    field->setObjectName(QString::fromLatin1(name));
    field->setDisplayFormat(QLatin1String(ShownTimePattern));
    return field;
}

} // namespace

QSpinBox* NumberField(const char* name, int min, int max) {
    auto* field = new QSpinBox;
    field->setObjectName(QString::fromLatin1(name));
    field->setRange(min, max);
    field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    field->setMinimumWidth(90);
    return field;
}

QWidget* CreateTimingPage(TimingFields& f) {
    auto* widget = new QWidget;
    auto* form = new QGridLayout(widget);
    // A cycle time of 0 is allowed; TimingWarning then skips the rule that compares the duration
    // with the cycle time.
    f.CycleTime = NumberField("CycleTimeField", 0, 3600);
    f.Duration = NumberField("DurationField", 1, 60);
    f.HistDuration = NumberField("HistDurationField", 1, 60);
    int line = 0;
    for (auto [label, field] : {std::pair{"Measurement cycle time:", f.CycleTime},
                                std::pair{"Measurement duration:", f.Duration},
                                std::pair{"Time-History duration:", f.HistDuration}}) {
        form->addWidget(new QLabel(QString::fromLatin1(label)), line, 0);
        form->addWidget(field, line, 1);
        form->addWidget(new QLabel(QStringLiteral("[s]")), line, 2);
        ++line;
    }
    f.BeginDate = DateField("BeginDateField");
    f.BeginTime = TimeField("BeginTimeField");
    f.EndDate = DateField("EndDateField");
    f.EndTime = TimeField("EndTimeField");
    // After the first loop, line is 3, so the begin and end boxes take rows 3 and 4, each spanning
    // the three columns; line ends at 5.
    for (auto [title, date, time] : {std::tuple{"Measurement begin", f.BeginDate, f.BeginTime},
                                     std::tuple{"Measurement end", f.EndDate, f.EndTime}}) {
        auto* box = new QGroupBox(QString::fromLatin1(title));
        auto* boxLayout = new QGridLayout(box);
        boxLayout->addWidget(new QLabel(QStringLiteral("Date:")), 0, 0);
        boxLayout->addWidget(date, 0, 1);
        boxLayout->addWidget(new QLabel(QStringLiteral("Time:")), 1, 0);
        boxLayout->addWidget(time, 1, 1);
        form->addWidget(box, line++, 0, 1, 3);
    }
    // The empty column 3 and the empty row 5 take up any extra space, so the fields stay packed at
    // the top left.
    form->setColumnStretch(3, 1);
    form->setRowStretch(line, 1);
    return widget;
}

void ShowTimingDates(const TimingFields& f, DateTime begin, DateTime end) {
    // Both values are rounded before they are shown, so the edits receive whole-minute values.
    begin = RoundToMinute(begin, false);
    end = RoundToMinute(end, false);
    f.BeginDate->setDate(ToQDate(begin));
    f.BeginTime->setTime(ToQTime(begin));
    f.EndDate->setDate(ToQDate(end));
    f.EndTime->setTime(ToQTime(end));
}

DateTime BeginOf(const TimingFields& f) {
    return ToDateTime(f.BeginDate->date(), f.BeginTime->time());
}

DateTime EndOf(const TimingFields& f) {
    return ToDateTime(f.EndDate->date(), f.EndTime->time());
}

QString TimingWarning(int cycleTime, int duration, int histDuration) {
    // Example: cycle 60 and duration 57 gives 57 + 3 = 60 >= 60, so the warning is returned;
    // duration 56 passes. A cycle time of 0 never triggers this rule.
    if (cycleTime > 0 && duration + 3 >= cycleTime)
        return QStringLiteral("Measurement duration must be more than 3 seconds less than the "
                              "measurement cycle time.");
    // Example: duration 20 and history 30 is refused; equal values pass. When both rules are
    // broken, only the cycle-time message is returned.
    if (duration < histDuration)
        return QStringLiteral(
            "Time-History duration cannot be longer than the measurement duration.");
    return {};
}

QString TimingWarning(const TimingFields& f) {
    return TimingWarning(f.CycleTime->value(), f.Duration->value(), f.HistDuration->value());
}

} // namespace talvero
