#pragma once

// Scopes inside the link: one recorder operation (refused while a reply is awaited),
// and a status text with the wait cursor that gives way to the one before it.

#include "link/LinkUser.h"
#include "link/RecorderLink.h"

namespace talvero {

class RecorderLink::Operation {
public:
    explicit Operation(RecorderLink& link)
        : link_(link), refused_(link.loop_ != nullptr || link.inUserCall_) {
        if (refused_) return;
        if (link_.depth_++ == 0) {
            link_.lastError_.clear();
            Q_EMIT link_.busyChanged(true);
        }
    }
    ~Operation() {
        if (refused_) return;
        if (--link_.depth_ == 0) Q_EMIT link_.busyChanged(false);
    }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

    explicit operator bool() const { return !refused_; }

private:
    RecorderLink& link_;
    bool refused_;
};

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

// An operation started while another waits for its reply ends with this code: it is
// aborted, the running one goes on.
inline constexpr LinkResult RefusedWhileBusy = link_result::Aborted;

} // namespace talvero
