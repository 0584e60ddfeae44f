#pragma once

// The "&Date/time" page of the recorder parameter dialogs and its two timing rules, the
// same in both programs: cycle time, measurement and time-history duration, begin and
// end of the measurement.

#include "data/Records.h"

#include <QString>

class QDateEdit;
class QSpinBox;
class QTimeEdit;
class QWidget;

namespace talvero {

// A whole-number field without spinner buttons, as the parameter dialogs use them.
QSpinBox* NumberField(const char* name, int min, int max);

struct TimingFields {
    QSpinBox* CycleTime = nullptr;
    QSpinBox* Duration = nullptr;
    QSpinBox* HistDuration = nullptr;
    QDateEdit* BeginDate = nullptr;
    QTimeEdit* BeginTime = nullptr;
    QDateEdit* EndDate = nullptr;
    QTimeEdit* EndTime = nullptr;
};

// Creates the fields and the page that holds them.
QWidget* CreateTimingPage(TimingFields& fields);

// The fields show hours and minutes only: the dates are rounded to the whole minute.
void ShowTimingDates(const TimingFields& fields, DateTime begin, DateTime end);
DateTime BeginOf(const TimingFields& fields);
DateTime EndOf(const TimingFields& fields);

// The warning a recorder would earn with these values, empty when they pass.
QString TimingWarning(int cycleTime, int duration, int histDuration);
QString TimingWarning(const TimingFields& fields);

} // namespace talvero
