#pragma once

// The port settings of section "COM" of the settings file, and which device a port
// number names.

#include <QString>
#include <QStringList>

class QSettings;

namespace talvero {

struct PortSettings {
    int Number = 1;         // "Number"
    int TimeoutTicks = 9;   // "Timeout": acknowledge and text replies, ticks of 1/18.2 s
    QString Device;         // "Device<Number>": a device path that overrides the mapping
    QString TrafficLogPath; // "TrafficLog": where every byte exchanged is logged, if set
};

// Reads section "COM"; a missing or non-numeric "Number" gives 1 and a missing or
// non-numeric "Timeout" gives 9, both at least 1.
PortSettings ReadPortSettings(QSettings& settings);
// "Device<number>": a device path that overrides the mapping for that port; empty when
// unset.
QString DeviceOverride(QSettings& settings, int number);
// Writes "Number" only.
void WritePortNumber(QSettings& settings, int number);
// Writes "Device<number>"; an empty device removes the key, so that the number maps to
// the devices present again.
void WriteDeviceOverride(QSettings& settings, int number, const QString& device);

// The device of port number n: "COMn" on Windows. Elsewhere the n-th of the serial
// devices present, USB adapters first (/dev/ttyUSB*, then /dev/ttyACM*, then
// /dev/ttyS*, each in number order), so that a user with one adapter needs port 1.
// `present` lists the devices found; empty when n names none of them.
QString DeviceForPort(int number, const QStringList& present);
QStringList SerialDevicesPresent();

// A port given as a number ("2") or as a device path.
QString DeviceFromArgument(const QString& argument);

} // namespace talvero
