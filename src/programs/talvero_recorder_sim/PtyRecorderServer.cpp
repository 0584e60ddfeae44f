#include "PtyRecorderServer.h"

#include <QMetaObject>
#include <QTimer>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace talvero {

std::unique_ptr<InProcessTransport> ConnectInProcess(RecorderSimulator& simulator) {
    auto transport = std::make_unique<InProcessTransport>();
    InProcessTransport* line = transport.get();
    line->setPeer([line, &simulator](const QByteArray& bytes) {
        const RecorderSimulator::Reply reply = simulator.feed(bytes);
        if (!reply.Bytes.isEmpty()) line->deliver(reply.Bytes);
        if (!reply.Paused.isEmpty()) {
            // The rest of a reply held back: it comes whatever the link did meanwhile.
            QTimer::singleShot(reply.PauseMs, line,
                               [line, rest = reply.Paused + reply.Late] { line->deliver(rest); });
        } else if (!reply.Late.isEmpty())
            // A moment later: the reply has been taken by the time these arrive, and they
            // wait on the line for whatever comes next.
            QMetaObject::invokeMethod(
                line, [line, late = reply.Late] { line->deliver(late); }, Qt::QueuedConnection);
        if (reply.DropLine) line->drop(QStringLiteral("the simulated line was dropped"));
    });
    return transport;
}

PtyRecorderServer::PtyRecorderServer(RecorderSimulator& simulator, bool paced)
    : simulator_(simulator), paced_(paced) {}

PtyRecorderServer::~PtyRecorderServer() {
    stop();
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
}

bool PtyRecorderServer::open(QString& error) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // A program started from this process must not hold the line open behind our back:
    // a dropped line has to reach the port that uses it.
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    device_ = QString::fromLocal8Bit(::ptsname(master_));
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    termios raw{};
    ::tcgetattr(slave_, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave_, TCSANOW, &raw);
    return true;
}

void PtyRecorderServer::writeReply(const QByteArray& bytes) {
    using Clock = std::chrono::steady_clock;
    const auto byteTime = std::chrono::duration<double>(ByteSeconds);
    const auto begin = Clock::now();
    for (qsizetype i = 0; i < bytes.size();) {
        qsizetype count = bytes.size() - i;
        if (paced_) {
            // One byte each time it would have left the recorder's UART.
            std::this_thread::sleep_until(
                begin + std::chrono::duration_cast<Clock::duration>(byteTime * double(i + 1)));
            count = 1;
        }
        const ssize_t written = ::write(master_, bytes.constData() + i, size_t(count));
        if (written < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return;
        }
        i += written;
        sent_ += written;
    }
}

void PtyRecorderServer::serve() {
    using Clock = std::chrono::steady_clock;
    writeReply(simulator_.waitingOnLine());
    char buffer[512];
    while (!stop_ && !dropped_) {
        pollfd p{master_, POLLIN, 0};
        const int ready = ::poll(&p, 1, 50);
        if (ready <= 0 || !(p.revents & POLLIN)) continue;
        const auto arrived = Clock::now();
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) continue;
        const RecorderSimulator::Reply reply = simulator_.feed(QByteArray(buffer, n));
        if (reply.DropLine) {
            drop();
            return;
        }
        if (reply.Bytes.isEmpty() && reply.Paused.isEmpty() && reply.Late.isEmpty()) continue;
        // The request itself took its time on the line before the recorder could answer.
        if (paced_)
            std::this_thread::sleep_until(
                arrived + std::chrono::duration_cast<Clock::duration>(
                              std::chrono::duration<double>(ByteSeconds * double(n))));
        writeReply(reply.Bytes);
        if (!reply.Paused.isEmpty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(reply.PauseMs));
            writeReply(reply.Paused);
        }
        writeReply(reply.Late);
    }
}

void PtyRecorderServer::start() {
    stop_ = false;
    thread_ = std::thread([this] { serve(); });
}

void PtyRecorderServer::stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

void PtyRecorderServer::drop() {
    dropped_ = true;
    // Both ends go: the program's port reads an error, as from an unplugged adapter.
    if (slave_ >= 0) ::close(std::exchange(slave_, -1));
    if (master_ >= 0) ::close(std::exchange(master_, -1));
}

} // namespace talvero
