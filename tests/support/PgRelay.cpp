/*
 * Runs one background thread that accepts loopback connections, opens a matching connection to the
 * target server for each, and moves bytes both ways through queues that hold each chunk until its
 * arrival time plus the delay. Client bytes are also parsed as they arrive, and the counts and
 * query texts go into fields guarded by a mutex, which the test thread reads or clears through
 * counts, queries and reset. The constructor sets up the listener before it starts the thread; the
 * destructor stops and joins the loop before it closes the sockets the thread used.
 */
#include "PgRelay.h"

#include <QByteArray>
#include <QDir>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <deque>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace talvero::test {

namespace {

using Clock = std::chrono::steady_clock;

// Version code of the start-up message that opens a session; any other untyped packet before it
// (such as an encryption request) is consumed and the wait goes on.
constexpr std::int32_t ProtocolV3 = 196608;

void NonBlocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Returns a connected socket or -1. A host starting with a slash is a socket folder joined with
// the socket name for the port, e.g. /tmp and 5432 give /tmp/.s.PGSQL.5432. The connect is
// blocking; the caller makes the socket non-blocking afterwards.
int ConnectTarget(const QString& host, int port) {
    if (host.startsWith(u'/')) {
        const QByteArray path =
            QDir(host).filePath(QStringLiteral(".s.PGSQL.%1").arg(port)).toLocal8Bit();
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // The zeroed address must keep room for a terminating NUL, so a path that fills sun_path
        // exactly is rejected.
        if (static_cast<std::size_t>(path.size()) >= sizeof addr.sun_path) return -1;
        std::copy(path.begin(), path.end(), addr.sun_path);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0) return -1;
        if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            close(fd);
            return -1;
        }
        return fd;
    }
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.toLocal8Bit().constData(), QByteArray::number(port).constData(), &hints,
                    &found) != 0)
        return -1;
    int fd = -1;
    // Tries each resolved address in turn and stops at the first that connects; fd stays -1 if
    // none does.
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd >= 0 && connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    return fd;
}

// Reads a network-order 32-bit field, e.g. bytes 00 00 00 0D give 13.
std::int32_t BigEndian32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::int32_t>((std::uint32_t{u[0]} << 24) | (std::uint32_t{u[1]} << 16) |
                                     (std::uint32_t{u[2]} << 8) | std::uint32_t{u[3]});
}

// Bytes on their way in one direction, each chunk due at its time.
struct Direction {
    int From = -1;
    int To = -1;
    // Chunks in arrival order, each with the time it may be written; the front one may be partly
    // written already.
    std::deque<std::pair<Clock::time_point, QByteArray>> Queue;
    bool Closed = false; // the sending side is gone: pass on what is queued, then end
};

} // namespace

struct PgRelay::Impl {
    struct Link {
        Direction Up;      // client to server
        Direction Down;    // server to client
        QByteArray Parsed; // the client's bytes not yet read as whole messages
        // Set once a version 3.0 start-up packet is consumed; from then on every message begins
        // with a type byte.
        bool Started = false;
        bool Done = false;
    };

    QString host;
    int targetPort = 0;
    std::chrono::milliseconds delay{0};
    int listener = -1;
    std::vector<std::unique_ptr<Link>> links;

    // Guards counts and queries, the only state the test thread touches while the relay thread
    // runs; links belong to the relay thread.
    mutable std::mutex mutex;
    RelayCounts counts;
    QStringList queries;

    // Counts the client's messages: untyped start-up packets first, then typed ones.
    void read(Link& link, const QByteArray& bytes) {
        link.Parsed += bytes;
        for (;;) {
            if (!link.Started) {
                // A start-up packet is a 4-byte length that counts itself, then a 4-byte code;
                // incomplete data waits in Parsed for the next read.
                if (link.Parsed.size() < 8) return;
                const std::int32_t length = BigEndian32(link.Parsed.constData());
                if (length < 8 || link.Parsed.size() < length) return;
                if (BigEndian32(link.Parsed.constData() + 4) == ProtocolV3) link.Started = true;
                link.Parsed.remove(0, length);
                continue;
            }
            // A typed message is a type byte and a length that counts itself but not the type
            // byte, e.g. Q with "SELECT 1" and its NUL has length 13 and takes 14 bytes.
            if (link.Parsed.size() < 5) return;
            const std::int32_t length = BigEndian32(link.Parsed.constData() + 1);
            if (length < 4 || link.Parsed.size() < length + 1) return;
            const char type = link.Parsed.at(0);
            {
                const std::lock_guard lock(mutex);
                if (type == 'Q') {
                    ++counts.Statements;
                    ++counts.RoundTrips;
                    queries << QString::fromUtf8(link.Parsed.constData() + 5, length - 5)
                                   .section(QChar(0), 0, 0)
                                   .left(300);
                } else if (type == 'E') {
                    ++counts.Statements;
                } else if (type == 'S') {
                    ++counts.RoundTrips;
                }
            }
            link.Parsed.remove(0, length + 1);
        }
    }
};

// Binds to port 0 on loopback so the system picks a free port, read back with getsockname; on any
// failure port_ stays 0 and no thread starts.
PgRelay::PgRelay(const QString& targetHost, int targetPort, int delayMs)
    : impl_(std::make_unique<Impl>()) {
    impl_->host = targetHost;
    impl_->targetPort = targetPort;
    impl_->delay = std::chrono::milliseconds(delayMs);
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof addr;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(fd, 16) != 0 || getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size) != 0) {
        if (fd >= 0) close(fd);
        return;
    }
    NonBlocking(fd);
    impl_->listener = fd;
    port_ = ntohs(addr.sin_port);
    // Started last, because run reads the listener stored just above.
    thread_ = std::thread([this] { run(); });
}

PgRelay::~PgRelay() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    // Closing each From closes both sockets of a link, the server being Up.From and the client
    // Down.From; ended links hold -1.
    for (const auto& link : impl_->links) {
        if (link->Up.From >= 0) close(link->Up.From);
        if (link->Down.From >= 0) close(link->Down.From);
    }
    if (impl_->listener >= 0) close(impl_->listener);
}

RelayCounts PgRelay::counts() const {
    const std::lock_guard lock(impl_->mutex);
    return impl_->counts;
}

QStringList PgRelay::queries() const {
    const std::lock_guard lock(impl_->mutex);
    return impl_->queries;
}

void PgRelay::reset() {
    const std::lock_guard lock(impl_->mutex);
    impl_->counts = {};
    impl_->queries.clear();
}

void PgRelay::run() {
    Impl& d = *impl_;
    std::vector<char> buffer(1 << 16);
    while (!stop_) {
        std::vector<pollfd> fds;
        fds.push_back({d.listener, POLLIN, 0});
        const auto now = Clock::now();
        // 20 ms bounds how long stop_ goes unseen; it shrinks to the time until the earliest
        // queued chunk is due.
        int timeout = 20;
        for (const auto& link : d.links) {
            if (link->Done) continue;
            for (Direction* dir : {&link->Up, &link->Down}) {
                if (!dir->Closed) fds.push_back({dir->From, POLLIN, 0});
                if (!dir->Queue.empty()) {
                    const auto due = dir->Queue.front().first;
                    if (due <= now) {
                        fds.push_back({dir->To, POLLOUT, 0}); // wakes when it takes bytes
                    } else {
                        // Rounded up so the wait does not end just before the chunk is due, e.g.
                        // 2.3 ms left waits 3 ms.
                        const auto wait =
                            std::chrono::ceil<std::chrono::milliseconds>(due - now).count();
                        timeout = std::min<int>(timeout, static_cast<int>(wait));
                    }
                }
            }
        }
        // The result is not inspected: every open socket is read until EAGAIN below, whatever poll
        // reported.
        poll(fds.data(), fds.size(), timeout);

        if (fds[0].revents & POLLIN) {
            const int client = accept(d.listener, nullptr, nullptr);
            if (client >= 0) {
                const int server = ConnectTarget(d.host, d.targetPort);
                if (server < 0) {
                    close(client);
                } else {
                    const int on = 1;
                    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                    NonBlocking(client);
                    NonBlocking(server);
                    auto link = std::make_unique<Impl::Link>();
                    link->Up.From = client;
                    link->Up.To = server;
                    link->Down.From = server;
                    link->Down.To = client;
                    d.links.push_back(std::move(link));
                }
            }
        }

        // One arrival time for everything read in this pass, so chunks read together leave
        // together.
        const auto arrived = Clock::now();
        for (const auto& link : d.links) {
            if (link->Done) continue;
            for (Direction* dir : {&link->Up, &link->Down}) {
                // Everything that waits on the socket now, queued to leave after the delay.
                while (!dir->Closed) {
                    const ssize_t n = ::read(dir->From, buffer.data(), buffer.size());
                    if (n > 0) {
                        QByteArray chunk(buffer.data(), n);
                        // Client bytes are counted on arrival, before the delay, so counts can run
                        // ahead of what the server has received.
                        if (dir == &link->Up) d.read(*link, chunk);
                        dir->Queue.emplace_back(arrived + d.delay, std::move(chunk));
                    } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
                        dir->Closed = true;
                    } else {
                        break;
                    }
                }
                // Whatever is due goes on, as far as the receiver takes it.
                while (!dir->Queue.empty() && dir->Queue.front().first <= Clock::now()) {
                    QByteArray& chunk = dir->Queue.front().second;
                    const ssize_t n = ::write(dir->To, chunk.constData(), chunk.size());
                    if (n < 0) {
                        // A full socket buffer keeps the chunk for a later pass; any other error
                        // drops the queue and ends the direction.
                        if (errno != EAGAIN && errno != EWOULDBLOCK) {
                            dir->Queue.clear();
                            dir->Closed = true;
                        }
                        break;
                    }
                    // A partial write leaves the rest at the front, still due.
                    chunk.remove(0, n);
                    if (chunk.isEmpty()) dir->Queue.pop_front();
                }
            }
            // One side hung up and its last bytes are delivered: the link ends.
            if ((link->Up.Closed && link->Up.Queue.empty()) ||
                (link->Down.Closed && link->Down.Queue.empty())) {
                close(link->Up.From);
                close(link->Down.From);
                // Set to -1 so the destructor does not close them a second time.
                link->Up.From = link->Down.From = -1;
                link->Done = true;
            }
        }
    }
}

} // namespace talvero::test
