#pragma once

// Ways to reach a simulated recorder: in the same process through the in-process
// transport, or as a pseudo-terminal that any serial program can open.

#include "RecorderSimulator.h"
#include "link/InProcessTransport.h"

#include <atomic>
#include <memory>
#include <thread>

namespace talvero {

// A transport whose other end is the simulator; the simulator must outlive it.
std::unique_ptr<InProcessTransport> ConnectInProcess(RecorderSimulator& simulator);

// Serves the simulator on the master side of a pseudo-terminal. Paced, every byte
// takes its time on a 9600-baud line (ten bits), requests and replies alike.
class PtyRecorderServer {
public:
    PtyRecorderServer(RecorderSimulator& simulator, bool paced);
    ~PtyRecorderServer();

    // Creates the pseudo-terminal; false with a reason when that fails.
    bool open(QString& error);
    // The device a serial program opens, e.g. /dev/pts/3.
    QString devicePath() const { return device_; }

    // Answers requests until stop() or until the line is dropped.
    void serve();
    // serve() on a thread of its own; stop() ends it.
    void start();
    void stop();
    // Ends the line as a pulled cable would.
    void drop();
    bool dropped() const { return dropped_; }
    // Bytes put on the line so far.
    qint64 bytesSent() const { return sent_; }

    static constexpr double ByteSeconds = 10.0 / 9600.0;

private:
    void writeReply(const QByteArray& bytes);

    RecorderSimulator& simulator_;
    bool paced_;
    int master_ = -1;
    int slave_ = -1; // held open so that the master reads no end while no client is there
    QString device_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> dropped_{false};
    std::atomic<qint64> sent_{0};
    std::thread thread_;
};

} // namespace talvero
