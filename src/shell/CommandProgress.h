#pragma once

// The progress meter a command shows while the recorder link works. The command opens
// and closes it; the link's user reports the link's own steps to the same meter and
// asks it whether Cancel was pressed, so Cancel ends a transfer between two requests or
// in the wait for a reply.

#include <QString>

namespace talvero {

class CommandProgress {
public:
    virtual ~CommandProgress() = default;

    // Shows the meter at 0 % with Cancel not pressed.
    virtual void open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Percent 0..100.
    virtual void setProgress(int percent) = 0;
    // A line under the meter (how much is done, how long it will still take).
    virtual void setDetail(const QString& text) = 0;
    virtual bool cancelRequested() = 0;
};

// Opens the meter for the lifetime of a scope; it is closed also when an error leaves it.
class MeterScope {
public:
    explicit MeterScope(CommandProgress& progress) : progress_(progress) { progress_.open(); }
    ~MeterScope() { progress_.close(); }
    MeterScope(const MeterScope&) = delete;
    MeterScope& operator=(const MeterScope&) = delete;

private:
    CommandProgress& progress_;
};

} // namespace talvero
