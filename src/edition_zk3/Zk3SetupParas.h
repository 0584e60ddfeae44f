#pragma once

// "Setup Parameters" of the second program: the subspan recorder's class limits in
// millimetres and hertz, its timing and, for the administrator, the low-pass filter,
// setup files and sending the setup as the recorder's default. Like the first program's
// dialog it writes into the record it was given; the caller sends that record.

#include "edition_zk3/Zk3Records.h"
#include "setup/TimingFields.h"

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace talvero {
class Interaction;
}

namespace talvero::zk3 {

class TfrmSetupParas : public QDialog {
    Q_OBJECT
public:
    enum Page { AmplitudePage, FrequencyPage, DateTimePage };

    // adminMode shows the setup-file buttons, "Send to recorder as default" and the
    // low-pass filter controls.
    TfrmSetupParas(SettingTyp& setup, Interaction& ui, bool adminMode, QWidget* parent = nullptr);

    // Whether "Send to recorder" or "Send to recorder as default" closed the dialog.
    bool Accepted() const { return accepted_; }
    // Whether it was "Send to recorder as default".
    bool AsDefault() const { return asDefault_; }

    QTabWidget* Pages() const { return pages_; }
    QTableWidget* Grid(Page page) const;
    QDoubleSpinBox* LowestField(Page page) const;
    QSpinBox* FilterField() const { return filter_; }
    QSpinBox* TriggerField() const { return trigger_; }
    QCheckBox* LowPassBox() const { return lowPass_; }
    QSpinBox* ShiftField(int i) const { return shifts_[i]; }
    const TimingFields& Timing() const { return timing_; }
    QPushButton* SendButton() const { return send_; }
    QPushButton* SendAsDefaultButton() const { return sendAsDefault_; }
    QPushButton* SaveToFileButton() const { return saveToFile_; }
    QPushButton* LoadFromFileButton() const { return loadFromFile_; }
    QPushButton* CancelButton() const { return cancel_; }

    void SendAsDefaultClick();
    void SaveToFileClick();
    void LoadFromFileClick();
    void done(int result) override;

private:
    QWidget* AmplitudeWidget();
    QWidget* FrequencyWidget();
    void ShowRecord();
    // What a setup file holds; the dates and the trigger value are not among it.
    void ShowFileValues(const SettingTyp& values);
    // Moves the fields into target; false (with the reason shown) when a grid cell is no
    // number or the limits of a grid do not rise.
    bool ReadFields(SettingTyp& target);
    bool ReadGrid(Page page, RealClassLimits& limits);

    SettingTyp& setup_;
    Interaction& ui_;
    // The setup files are loaded into and saved from this one, never the caller's.
    SettingTyp fileSetup_;
    bool accepted_ = false;
    bool asDefault_ = false;
    bool asDefaultPressed_ = false; // until done() takes it

    QTabWidget* pages_ = nullptr;
    QTableWidget* grids_[2] = {};
    QDoubleSpinBox* lowest_[2] = {};
    QSpinBox* filter_ = nullptr;
    QSpinBox* trigger_ = nullptr;
    QCheckBox* lowPass_ = nullptr;
    QWidget* lowPassControls_ = nullptr;
    QSpinBox* shifts_[3] = {};
    TimingFields timing_;
    QPushButton* send_ = nullptr;
    QPushButton* sendAsDefault_ = nullptr;
    QPushButton* saveToFile_ = nullptr;
    QPushButton* loadFromFile_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace talvero::zk3
