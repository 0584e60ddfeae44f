#pragma once

// The recorder's serial line: 9600 baud, 8 data bits, no parity, 1 stop bit, DTR on,
// RTS off, no flow control. Works on a pseudo-terminal too, where the modem lines
// cannot be set.

#include "link/ByteTransport.h"

class QSerialPort;

namespace talvero {

class SerialTransport : public ByteTransport {
    Q_OBJECT
public:
    explicit SerialTransport(const QString& device, QObject* parent = nullptr);
    ~SerialTransport() override;

    bool open(QString& error) override;
    void close() override;
    bool isOpen() const override;
    bool write(const QByteArray& bytes) override;
    void purge() override;
    QString name() const override { return device_; }
    // What the user can do about the last open that failed (a device this user may not
    // open: the group to join); empty when there is nothing to add.
    const QString& openAdvice() const { return advice_; }

private:
    void onError();

    QString device_;
    QSerialPort* port_;
    bool configuring_ = false;
    QString advice_;
};

} // namespace talvero
