/*
 * Reads and writes the "COM" group of the settings and maps port numbers to device paths.
 * ReadPortSettings takes the number, time-out and traffic log from the group, then looks up the
 * device override keyed by that number. Outside Windows, port n is the n-th entry of the list
 * SerialDevicesPresent builds from /dev.
 */
#include "link/PortSettings.h"

#include <QDir>
#include <QSettings>
#include <algorithm>

namespace talvero {

namespace {
// The text is trimmed before converting, so " 3 " gives 3; "0", "-2", "abc" or a missing value
// give the fallback.
int PositiveOr(const QVariant& value, int fallback) {
    bool ok = false;
    const int n = value.toString().trimmed().toInt(&ok);
    return ok && n >= 1 ? n : fallback;
}

// ttyUSB2 before ttyUSB10.
int DeviceNumber(const QString& name) {
    // Walks back over trailing digits so names sort by number: "ttyUSB10" gives 10 and "ttyUSB2"
    // gives 2, where a text sort would put 10 first. A name without trailing digits gives 0.
    qsizetype i = name.size();
    while (i > 0 && name[i - 1].isDigit())
        --i;
    return name.mid(i).toInt();
}
} // namespace

PortSettings ReadPortSettings(QSettings& settings) {
    PortSettings port;
    settings.beginGroup(QStringLiteral("COM"));
    port.Number = PositiveOr(settings.value(QStringLiteral("Number")), 1);
    port.TimeoutTicks = PositiveOr(settings.value(QStringLiteral("Timeout")), 9);
    port.TrafficLogPath = settings.value(QStringLiteral("TrafficLog")).toString().trimmed();
    // The group is closed first because DeviceOverride reads the full key "COM/Device<n>", which
    // inside the group would become "COM/COM/Device<n>".
    settings.endGroup();
    port.Device = DeviceOverride(settings, port.Number);
    return port;
}

QString DeviceOverride(QSettings& settings, int number) {
    return settings.value(QStringLiteral("COM/Device%1").arg(number)).toString().trimmed();
}

void WritePortNumber(QSettings& settings, int number) {
    settings.setValue(QStringLiteral("COM/Number"), QString::number(number));
}

void WriteDeviceOverride(QSettings& settings, int number, const QString& device) {
    const QString key = QStringLiteral("COM/Device%1").arg(number);
    // A blank or whitespace-only device removes the key; any other device is stored trimmed.
    if (device.trimmed().isEmpty())
        settings.remove(key);
    else
        settings.setValue(key, device.trimmed());
}

QStringList SerialDevicesPresent() {
    QStringList devices;
    const QDir dev(QStringLiteral("/dev"));
    for (const char* pattern : {"ttyUSB*", "ttyACM*", "ttyS*"}) {
        // QDir::System is needed because device nodes are neither plain files nor directories. The
        // patterns run in order, so every ttyUSB comes before any ttyACM, and every ttyACM before
        // any ttyS.
        QStringList names = dev.entryList({QString::fromLatin1(pattern)}, QDir::System);
        std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
            return DeviceNumber(a) < DeviceNumber(b);
        });
        for (const QString& name : names)
            devices << dev.filePath(name);
    }
    return devices;
}

QString DeviceForPort(int number, const QStringList& present) {
#ifdef Q_OS_WIN
    Q_UNUSED(present);
    return QStringLiteral("COM%1").arg(number);
#else
    // Port numbers are 1-based; 0, negative numbers or numbers past the list give an empty path.
    return number >= 1 && number <= present.size() ? present[number - 1] : QString();
#endif
}

QString DeviceFromArgument(const QString& argument) {
    bool isNumber = false;
    // Only a whole integer such as "2" is mapped to a port; "/dev/ttyUSB0" or "COM3" passes
    // through unchanged.
    const int number = argument.toInt(&isNumber);
    if (!isNumber) return argument;
    return DeviceForPort(number, SerialDevicesPresent());
}

} // namespace talvero
