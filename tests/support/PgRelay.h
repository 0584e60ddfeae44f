#pragma once

// A relay on 127.0.0.1 between a client and a PostgreSQL server, as a network between
// them would be: every chunk of bytes is passed on after a set delay in each direction.
// It reads the client's side of the wire protocol and counts what the server is asked:
// simple queries and the extended protocol's executions, and the round trips they need.
// Tests bound an action's statements with it; the network benchmark adds the delay.

#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace talvero::test {

struct RelayCounts {
    std::int64_t Statements = 0; // simple queries and executions of prepared statements
    std::int64_t RoundTrips = 0; // simple queries and syncs: the client waits for each
};

class PgRelay {
public:
    // target: the server's host (a name, or the folder of its Unix socket) and port.
    PgRelay(const QString& targetHost, int targetPort, int delayMs = 0);
    ~PgRelay();
    PgRelay(const PgRelay&) = delete;
    PgRelay& operator=(const PgRelay&) = delete;

    // The port on 127.0.0.1 to connect to; 0 when the relay could not listen.
    int port() const { return port_; }
    RelayCounts counts() const;
    // The texts of the simple queries since the last reset, for a look at what was sent.
    QStringList queries() const;
    void reset();

private:
    struct Impl;
    void run();

    std::unique_ptr<Impl> impl_;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace talvero::test
