#pragma once

// Which store holds the tables: the program's settings file, section "ARCHIVE". The
// password of a server is never written here: libpq takes it from PostgreSQL's own
// password file, or the program asks for it once per run.

#include "database/ServerAddress.h"

#include <QString>

namespace talvero {

struct ArchiveSettings {
    bool Server = false; // false: the embedded tables in the data folder (the default)
    QString Host;
    int Port = 5432;
    QString Database;
    QString User;

    ServerAddress address(const QString& schema) const {
        return {Host, Port, Database, User, schema};
    }
    bool operator==(const ArchiveSettings&) const = default;
};

// Missing or broken values fall back to the embedded store and port 5432.
ArchiveSettings ReadArchiveSettings(const QString& settingsFile);
// Writes the section; drops a "Password" key somebody may have typed into the file.
void WriteArchiveSettings(const QString& settingsFile, const ArchiveSettings& settings);

// The program's own schema on a shared server, from its name ("TALVERO" -> "talvero",
// "TALVERO_ZK3" -> "talvero_zk3"): letters, digits and "_" only.
QString ArchiveSchemaOf(const QString& programName);

} // namespace talvero
