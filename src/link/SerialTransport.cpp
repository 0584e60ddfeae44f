#include "link/SerialTransport.h"

#include "link/SerialPortAdvice.h"

#include <QLoggingCategory>
#include <QSerialPort>

namespace talvero {

Q_LOGGING_CATEGORY(LinkPortLog, "talvero.link.port", QtInfoMsg)

SerialTransport::SerialTransport(const QString& device, QObject* parent)
    : ByteTransport(parent), device_(device), port_(new QSerialPort(this)) {
    connect(port_, &QSerialPort::readyRead, this, [this] { Q_EMIT received(port_->readAll()); });
    connect(port_, &QSerialPort::errorOccurred, this, [this] { onError(); });
}

SerialTransport::~SerialTransport() {
    close();
}

bool SerialTransport::open(QString& error) {
    close();
    port_->setPortName(device_);
    port_->setBaudRate(QSerialPort::Baud9600);
    port_->setDataBits(QSerialPort::Data8);
    port_->setParity(QSerialPort::NoParity);
    port_->setStopBits(QSerialPort::OneStop);
    port_->setFlowControl(QSerialPort::NoFlowControl);
    configuring_ = true;
    advice_.clear();
    const bool opened = port_->open(QIODevice::ReadWrite);
    if (!opened) {
        configuring_ = false;
        error = port_->errorString();
        if (port_->error() == QSerialPort::PermissionError)
            advice_ = PermissionAdvice(device_, AccessOf(device_), qEnvironmentVariable("USER"));
        port_->close();
        return false;
    }
    // A pseudo-terminal or an adapter without modem lines refuses these; the recorder
    // is powered and talks without them.
    if (!port_->setDataTerminalReady(true)) qCDebug(LinkPortLog) << device_ << "keeps DTR unset";
    if (!port_->setRequestToSend(false)) qCDebug(LinkPortLog) << device_ << "keeps RTS unset";
    port_->clearError();
    configuring_ = false;
    return true;
}

void SerialTransport::close() {
    if (port_->isOpen()) port_->close();
}

bool SerialTransport::isOpen() const {
    return port_->isOpen();
}

bool SerialTransport::write(const QByteArray& bytes) {
    if (!port_->isOpen()) return false;
    return port_->write(bytes) == bytes.size();
}

void SerialTransport::purge() {
    // The driver's receive buffer and the port's own.
    if (port_->isOpen()) port_->clear(QSerialPort::Input);
}

void SerialTransport::onError() {
    const auto error = port_->error();
    if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError) return;
    // Modem-line refusals while the port is set up are no fault of the line.
    if (configuring_ || !port_->isOpen()) return;
    // Anything else on an open line (an unplugged adapter, a hang-up, a read that finds
    // the other end gone) ends it: waiting on would only sit out the time-out.
    const QString reason = QStringLiteral("%1 stopped: %2").arg(device_, port_->errorString());
    qCWarning(LinkPortLog) << device_ << reason;
    port_->close();
    Q_EMIT lost(reason);
}

} // namespace talvero
