#pragma once

// Scopes inside the link: a status text with the wait cursor that gives way to the one
// before it, and one recorder operation (refused while a reply is awaited). An edition
// that speaks a recorder model of its own runs its requests through an operation, so
// the framing, receivers, CRC, status line, meter and Cancel stay the link's.

#include "link/LinkUser.h"
#include "link/RecorderLink.h"

#include <optional>

namespace talvero {

// An operation started while another waits for its reply ends with this code: it is
// aborted, the running one goes on.
inline constexpr LinkResult RefusedWhileBusy = link_result::Aborted;

class RecorderLink::Status {
public:
    Status(RecorderLink& link, const QString& text) : link_(link), previous_(link.status_) {
        link_.status_ = text;
        link_.user_.showStatus(text);
    }
    ~Status() {
        link_.status_ = previous_;
        link_.user_.showStatus(previous_);
    }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

private:
    RecorderLink& link_;
    QString previous_;
};

class RecorderLink::Operation {
public:
    // With a status text, the status line shows it (with the wait cursor) while the
    // operation lives.
    explicit Operation(RecorderLink& link, const QString& statusText = {})
        : link_(link), refused_(link.loop_ != nullptr || link.inUserCall_) {
        if (refused_) return;
        if (link_.depth_++ == 0) {
            link_.lastError_.clear();
            Q_EMIT link_.busyChanged(true);
        }
        if (!statusText.isEmpty()) status_.emplace(link_, statusText);
    }
    ~Operation() {
        if (refused_) return;
        status_.reset();
        if (--link_.depth_ == 0) Q_EMIT link_.busyChanged(false);
    }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

    // False when the operation was refused: then it sends nothing and every request
    // gives RefusedWhileBusy.
    explicit operator bool() const { return !refused_; }

    // One request closed by CR and its reply: a text line, an acknowledge (within the
    // receiver's time-out, or within `ticks`), a block whose CRC was checked.
    LinkResult text(const QString& command, QString& reply) {
        return refused_ ? RefusedWhileBusy : link_.textRequest(command, reply);
    }
    LinkResult ack(const QString& command, int ticks = -1) {
        return refused_ ? RefusedWhileBusy : link_.ackRequest(command, ticks);
    }
    LinkResult block(const QString& command, RecorderBlock& block) {
        return refused_ ? RefusedWhileBusy : link_.blockRequest(command, block);
    }
    // Ends the operation with a code, saying why for the log and LastError().
    LinkResult fail(LinkResult code, const QString& why) { return link_.fail(code, why); }

    // The meter back to 0, then the progress rule: after step s (from 0) of `steps` it
    // shows nearest((s + 1) * 100 / steps) when that is more than it shows.
    void startProgress() {
        link_.meter_ = 0;
        link_.user_.setProgress(0);
    }
    void progress(int step, int steps) { link_.progress(step, steps); }
    bool cancelRequested() { return link_.user_.cancelRequested(); }

private:
    RecorderLink& link_;
    bool refused_;
    std::optional<Status> status_;
};

} // namespace talvero
