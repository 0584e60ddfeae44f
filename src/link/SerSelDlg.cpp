#include "link/SerSelDlg.h"

#include "link/PortSettings.h"
#include "link/RecorderLink.h"
#include "ui/HelpPages.h"
#include "ui/Interaction.h"

#include <QButtonGroup>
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

// The ports the system reports as usable, by device path and by name ("COM3"), with
// what it says about them.
QHash<QString, QString> PortsListed() {
    QHash<QString, QString> listed;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const QString about =
            info.description().isEmpty() ? info.manufacturer() : info.description();
        listed.insert(info.systemLocation(), about);
        listed.insert(info.portName(), about);
    }
    return listed;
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
    const QHash<QString, QString> listed = PortsListed();
    const QStringList present = SerialDevicesPresent();
    for (int n = 1; n <= Ports; ++n) {
        const QString overriding = DeviceOverride(settings, n);
        const DeviceState device =
            Describe(overriding.isEmpty() ? DeviceForPort(n, present) : overriding,
                     !overriding.isEmpty(), listed);
        auto* button = new QRadioButton(QStringLiteral("COM %1").arg(n));
        button->setObjectName(QStringLiteral("PortButton%1").arg(n));
        auto* path = new QLabel(device.Device);
        path->setObjectName(QStringLiteral("DeviceLabel%1").arg(n));
        auto* state = new QLabel(device.State);
        state->setObjectName(QStringLiteral("StateLabel%1").arg(n));
        state->setEnabled(device.Present);
        group_->addButton(button, n - 1);
        grid->addWidget(button, n - 1, 0);
        grid->addWidget(path, n - 1, 1);
        grid->addWidget(state, n - 1, 2);
        buttons_[n - 1] = button;
        devices_[n - 1] = path;
        states_[n - 1] = state;
    }
    grid->setColumnStretch(2, 1);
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

bool TSerSelDlg::Choose(Interaction& ui, RecorderLink& link, QSettings& settings, QWidget* parent) {
    // Closing the line under a running exchange would leave it waiting for nothing.
    if (link.Busy()) return false;
    link.ClosePort();
    TSerSelDlg dialog(link.LoadPortSettings(settings), settings, parent);
    const bool accepted = ui.execDialog(dialog) == QDialog::Accepted;
    // OK with nothing selected keeps the port there was.
    if (accepted && dialog.SelectedNumber() >= 1)
        link.SetPortNumber(dialog.SelectedNumber(), settings);
    link.OpenPort();
    return accepted;
}

} // namespace talvero
