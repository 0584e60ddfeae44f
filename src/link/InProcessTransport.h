#pragma once

// A transport whose other end is code in the same process, for tests and the
// simulated recorder: what the link writes goes to `peer`; what the peer answers is
// handed in with `deliver` and reaches the link from the event loop, as bytes from a
// port would.

#include "link/ByteTransport.h"

#include <functional>

namespace talvero {

class InProcessTransport : public ByteTransport {
    Q_OBJECT
public:
    using Peer = std::function<void(const QByteArray&)>;
    explicit InProcessTransport(Peer peer = {}, QObject* parent = nullptr);
    void setPeer(Peer peer) { peer_ = std::move(peer); }

    bool open(QString& error) override;
    void close() override;
    bool isOpen() const override { return open_; }
    bool write(const QByteArray& bytes) override;
    // Bytes handed in with `deliver` and not yet announced are dropped.
    void purge() override { ++generation_; }
    QString name() const override { return QStringLiteral("in-process recorder"); }

    // Bytes from the peer, announced once control returns to the event loop.
    void deliver(const QByteArray& bytes);
    // The line breaks: announced from the event loop, and the transport closes.
    void drop(const QString& reason);

private:
    Peer peer_;
    bool open_ = false;
    quint64 generation_ = 0; // deliveries of an earlier generation were purged
};

} // namespace talvero
