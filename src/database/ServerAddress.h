#pragma once

// Where a server store lives. No password: libpq takes it from PostgreSQL's own password
// file (~/.pgpass or PGPASSFILE), or the program asks for it once per run and keeps it
// in memory only.

#include <QString>
#include <optional>

namespace talvero {

struct ServerAddress {
    QString Host; // a host name, or a folder holding the server's Unix socket
    int Port = 5432;
    QString Database;
    QString User;
    QString Schema; // the program's own: "talvero", ...

    // "user@host:port/database", for messages; never holds a password.
    QString display() const;
    // postgresql://user@host:port/database (a socket folder percent-encoded as host).
    QString url() const;
    bool operator==(const ServerAddress&) const = default;
};

// Reads an address of the form postgresql://[user@][host][:port]/database[?host=/dir];
// nothing when text is no such address. A password in it is refused (DatabaseError): it
// would end up in shell histories and settings.
std::optional<ServerAddress> ParseServerAddress(const QString& text, const QString& schema);

} // namespace talvero
