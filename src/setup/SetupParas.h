#pragma once

// "Setup Parameters": edits a recorder setup before it is sent to the recorder. The
// dialog writes into the record it was given; the caller reads the recorder first,
// enables the pages the recorder supports and sends the record afterwards.

#include "data/Records.h"
#include "setup/TimingFields.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTimeEdit;

namespace talvero {

class Interaction;

class TfrmSetupParas : public QDialog {
    Q_OBJECT
public:
    enum Page { AmplitudePage, FrequencyPage, TemperaturePage, WindPage, DateTimePage };

    TfrmSetupParas(SettingTyp& setup, Interaction& ui, QWidget* parent = nullptr);

    // Temperature and wind pages only with their sensors, the date/time page only for
    // recorders that know begin and end dates.
    void EnablePagesFor(const SettingTyp& setup);

    bool Accepted() const { return accepted_; }

    QTabWidget* Pages() const { return pages_; }
    QTableWidget* Grid(Page page) const;
    QSpinBox* LowestField(Page page) const;
    QSpinBox* FilterField() const { return filter_; }
    QSpinBox* TriggerField() const { return trigger_; }
    QSpinBox* CycleTimeField() const { return timing_.CycleTime; }
    QSpinBox* DurationField() const { return timing_.Duration; }
    QSpinBox* HistDurationField() const { return timing_.HistDuration; }
    QDateEdit* BeginDateField() const { return timing_.BeginDate; }
    QTimeEdit* BeginTimeField() const { return timing_.BeginTime; }
    QDateEdit* EndDateField() const { return timing_.EndDate; }
    QTimeEdit* EndTimeField() const { return timing_.EndTime; }
    QPushButton* SendButton() const { return send_; }
    QPushButton* CancelButton() const { return cancel_; }

    void done(int result) override;

private:
    QWidget* ClassPage(Page page, const QString& unit, int lowestMin, int lowestMax,
                       const QString& gridTitle, int rows);
    void ShowRecord();
    // Moves the fields into the record; false (with the reason shown) when a cell is
    // no whole number or the limits do not rise.
    bool ReadFields();
    bool ReadGrid(Page page, ClassLimits& limits);
    bool TimingAccepted();
    void SendClicked();

    SettingTyp& setup_;
    Interaction& ui_;
    bool accepted_ = false;

    QTabWidget* pages_ = nullptr;
    QTableWidget* grids_[5] = {};
    QSpinBox* lowest_[5] = {};
    QSpinBox* filter_ = nullptr;
    QSpinBox* trigger_ = nullptr;
    QLabel* triggerLabel_ = nullptr;
    QLabel* triggerUnit_ = nullptr;
    TimingFields timing_;
    QPushButton* send_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace talvero
