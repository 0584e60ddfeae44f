#pragma once

// The byte pipe between the link and a recorder: a serial port in the program, an
// in-process peer in tests. Bytes that arrive are announced by `received` on the
// thread of the transport's owner; a line that is lost (cable pulled, adapter
// unplugged) is announced once by `lost` and the transport is closed.

#include <QByteArray>
#include <QObject>
#include <QString>

namespace talvero {

class ByteTransport : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Opens the line; on failure returns false with a reason in `error`.
    virtual bool open(QString& error) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Queues the bytes for sending; false when the line is closed or broken.
    virtual bool write(const QByteArray& bytes) = 0;
    // Discards what has arrived and was not yet announced by `received`: a byte that
    // came late (a probe answered after its time-out, line noise) must not become the
    // start of the next reply.
    virtual void purge() = 0;
    // What the user should read in a message about this line ("/dev/ttyUSB0").
    virtual QString name() const = 0;

Q_SIGNALS:
    void received(const QByteArray& bytes);
    void lost(const QString& reason);
};

} // namespace talvero
