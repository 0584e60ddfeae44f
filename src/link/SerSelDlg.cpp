#include "link/SerSelDlg.h"

#include "link/PortSettings.h"
#include "link/RecorderLink.h"
#include "ui/HelpPages.h"
#include "ui/Interaction.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPortInfo>
#include <QVBoxLayout>

namespace talvero {

namespace {

// What the system says about a port: its description, else its maker.
QString About(const QSerialPortInfo& info) {
    return info.description().isEmpty() ? info.manufacturer() : info.description();
}

// The ports the system reports as usable, by device path and by name ("COM3"), with
// what it says about them.
QHash<QString, QString> PortsListed() {
    QHash<QString, QString> listed;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        listed.insert(info.systemLocation(), About(info));
        listed.insert(info.portName(), About(info));
    }
    return listed;
}

// "/dev/ttyUSB0 — FT232R USB UART": the device with what the system says about it.
QString PortText(const QString& device, const QString& about) {
    return about.isEmpty() ? device : device + QStringLiteral(" — ") + about;
}

struct DeviceState {
    QString Device;
    QString State;
    bool Present = false;
};

DeviceState Describe(const QString& device, bool overridden,
                     const QHash<QString, QString>& listed) {
    if (device.isEmpty()) return {QStringLiteral("-"), QStringLiteral("no device"), false};
    const auto it = listed.constFind(device);
    if (it != listed.constEnd()) {
        const QString state =
            it->isEmpty() ? QStringLiteral("present") : QStringLiteral("present (%1)").arg(*it);
        return {device, state, true};
    }
    // A device named in the settings file (a pseudo-terminal, a fixed link to an
    // adapter) is one the system need not list as a serial port. A node the mapping
    // found is not enough: /dev/ttyS* exist without a port behind them.
    if (overridden && QFileInfo::exists(device)) return {device, QStringLiteral("present"), true};
    return {device, QStringLiteral("not present"), false};
}

} // namespace

TSerSelDlg::TSerSelDlg(int number, QSettings& settings, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SerSelDlg"));
    setWindowTitle(QStringLiteral("Setup serial interface"));
    AddHelpKey(*this, HelpTopic::SerialInterface, nullptr);

    auto* box = new QGroupBox(QStringLiteral("Interface"));
    box->setObjectName(QStringLiteral("InterfaceGroup"));
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(16);
    group_ = new QButtonGroup(this);
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    const QStringList present = SerialDevicesPresent();
    for (int n = 1; n <= Ports; ++n) {
        mapped_[n - 1] = DeviceForPort(n, present);
        auto* button = new QRadioButton(QStringLiteral("COM %1").arg(n));
        button->setObjectName(QStringLiteral("PortButton%1").arg(n));
        auto* device = new QComboBox;
        device->setObjectName(QStringLiteral("DeviceBox%1").arg(n));
        device->setEditable(true);
        device->setInsertPolicy(QComboBox::NoInsert);
        device->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        device->setMinimumContentsLength(24);
        device->setToolTip(QStringLiteral("A port the system reports, or the path of a device"));
        device->addItem(mapped_[n - 1].isEmpty()
                            ? QStringLiteral("automatic (no device)")
                            : QStringLiteral("automatic (%1)").arg(mapped_[n - 1]),
                        QString());
        for (const QSerialPortInfo& info : ports)
            device->addItem(PortText(info.systemLocation(), About(info)), info.systemLocation());
        const QString overriding = DeviceOverride(settings, n);
        if (!overriding.isEmpty()) {
            int at = device->findData(overriding);
            if (at < 0) {
                device->addItem(overriding, overriding);
                at = device->count() - 1;
            }
            device->setCurrentIndex(at);
        }
        auto* state = new QLabel;
        state->setObjectName(QStringLiteral("StateLabel%1").arg(n));
        group_->addButton(button, n - 1);
        grid->addWidget(button, n - 1, 0);
        grid->addWidget(device, n - 1, 1);
        grid->addWidget(state, n - 1, 2);
        buttons_[n - 1] = button;
        devices_[n - 1] = device;
        states_[n - 1] = state;
        ShowState(n);
        connect(device, &QComboBox::currentTextChanged, this, [this, n] { ShowState(n); });
        // Choosing a device for a number means that number.
        connect(device, &QComboBox::activated, button, [button] { button->setChecked(true); });
    }
    grid->setColumnStretch(1, 1);
    if (number >= 1) buttons_[std::min(number, Ports) - 1]->setChecked(true);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("OkButton"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("CancelButton"));
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int TSerSelDlg::SelectedNumber() const {
    return group_->checkedId() + 1;
}

QString TSerSelDlg::ChosenDevice(int number) const {
    const QComboBox* box = devices_[number - 1];
    const QString text = box->currentText().trimmed();
    // A line chosen from the list stands for its device; anything else was typed.
    const int at = box->findText(box->currentText(), Qt::MatchExactly);
    if (at >= 0) return box->itemData(at).toString();
    return text;
}

void TSerSelDlg::ShowState(int number) {
    const QString chosen = ChosenDevice(number);
    const DeviceState device =
        Describe(chosen.isEmpty() ? mapped_[number - 1] : chosen, !chosen.isEmpty(), PortsListed());
    QLabel* state = states_[number - 1];
    state->setText(device.State);
    state->setEnabled(device.Present);
}

bool TSerSelDlg::Choose(Interaction& ui, RecorderLink& link, QSettings& settings, QWidget* parent) {
    // Closing the line under a running exchange would leave it waiting for nothing.
    if (link.Busy()) return false;
    link.ClosePort();
    TSerSelDlg dialog(link.LoadPortSettings(settings), settings, parent);
    const bool accepted = ui.execDialog(dialog) == QDialog::Accepted;
    if (accepted) {
        // Only what the user changed is written: a number left alone keeps its key.
        for (int n = 1; n <= Ports; ++n)
            if (dialog.ChosenDevice(n) != DeviceOverride(settings, n))
                WriteDeviceOverride(settings, n, dialog.ChosenDevice(n));
        // OK with nothing selected keeps the port there was.
        if (dialog.SelectedNumber() >= 1) link.SetPortNumber(dialog.SelectedNumber(), settings);
    }
    link.OpenPort();
    return accepted;
}

} // namespace talvero
