#pragma once

// "Setup serial interface": the user picks the recorder's port, COM 1 to COM 4. Beside
// each number stands the device it opens on this computer and whether that device is
// there now, since on Linux the numbers map to whatever adapters are plugged in. Each
// number can be given a device of its own: one of the ports the system reports, or a
// path typed in; "automatic" leaves it to the mapping.

#include <QDialog>
#include <array>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSettings;

namespace talvero {

class Interaction;
class RecorderLink;

class TSerSelDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int Ports = 4;

    // Preselects `number` (above 4: "COM 4"; below 1: none). The settings give the
    // devices that override the mapping ("Device<n>" of section "COM").
    TSerSelDlg(int number, QSettings& settings, QWidget* parent = nullptr);

    // The command "Serial interface...": closes the port, shows the dialog on the port
    // of the settings file, stores the number chosen with OK ("Number" of "COM") with
    // the devices given to the numbers ("Device<n>") and opens the port again whatever
    // the answer; a port that does not open is warned
    // about by the link. Does nothing while a link operation runs. True when the user
    // pressed OK.
    static bool Choose(Interaction& ui, RecorderLink& link, QSettings& settings,
                       QWidget* parent = nullptr);

    // 1..4; 0 when nothing is selected.
    int SelectedNumber() const;
    QRadioButton* PortButton(int number) const { return buttons_[number - 1]; }
    // The device of a number: the mapping's ("automatic"), a port listed, or typed.
    QComboBox* DeviceBox(int number) const { return devices_[number - 1]; }
    // The device the number is given, as stored in "Device<n>"; empty for automatic.
    QString ChosenDevice(int number) const;
    QLabel* StateLabel(int number) const { return states_[number - 1]; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

private:
    QButtonGroup* group_;
    std::array<QRadioButton*, Ports> buttons_{};
    void ShowState(int number);

    std::array<QComboBox*, Ports> devices_{};
    std::array<QString, Ports> mapped_{};
    std::array<QLabel*, Ports> states_{};
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace talvero
