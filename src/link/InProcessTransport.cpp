/*
 * Connects the link to a peer inside the same process. `write` hands bytes straight to the peer
 * callback while open, while `deliver` and `drop` queue their effect on the event loop, so replies
 * and line loss reach the link asynchronously. A generation counter, raised by `purge`, marks
 * queued deliveries from before a purge as stale. A QPointer stops a queued call from touching a
 * transport destroyed meanwhile.
 */
#include "link/InProcessTransport.h"

#include <QMetaObject>
#include <QPointer>

namespace talvero {

InProcessTransport::InProcessTransport(Peer peer, QObject* parent)
    : ByteTransport(parent), peer_(std::move(peer)) {}

bool InProcessTransport::open(QString&) {
    open_ = true;
    return true;
}

void InProcessTransport::close() {
    open_ = false;
}

bool InProcessTransport::write(const QByteArray& bytes) {
    if (!open_) return false;
    if (peer_) peer_(bytes);
    return true;
}

void InProcessTransport::deliver(const QByteArray& bytes) {
    QPointer<InProcessTransport> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, bytes, generation = generation_] {
            // The generation was captured when `deliver` was called, so a `purge` in between makes
            // it differ and the bytes are dropped; bytes queued before a `close` are dropped too.
            if (self && self->open_ && self->generation_ == generation)
                Q_EMIT self->received(bytes);
        },
        Qt::QueuedConnection);
}

void InProcessTransport::drop(const QString& reason) {
    QPointer<InProcessTransport> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, reason] {
            // Only the first drop while open announces `lost`; a second queued drop finds the
            // transport closed and says nothing.
            if (!self || !self->open_) return;
            self->open_ = false;
            Q_EMIT self->lost(reason);
        },
        Qt::QueuedConnection);
}

} // namespace talvero
