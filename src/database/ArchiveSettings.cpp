/*
 * Reads and writes the ARCHIVE section of an INI settings file through QSettings, and derives a
 * server schema name from a program name. Reading never fails: each missing or unusable value
 * keeps the default of the ArchiveSettings struct. Writing sets all five keys, removes any
 * Password key, and flushes the file before returning.
 */
#include "database/ArchiveSettings.h"

#include <QSettings>

namespace talvero {

namespace {
// Joined to each key name, so that QSettings treats "ARCHIVE/Store" as the key Store in the group
// ARCHIVE.
const QString Section = QStringLiteral("ARCHIVE/");
}

ArchiveSettings ReadArchiveSettings(const QString& settingsFile) {
    const QSettings ini(settingsFile, QSettings::IniFormat);
    ArchiveSettings s;
    // Only the text "server", in any case, selects the server. A missing, empty or different value
    // leaves Server false, which is the embedded store.
    s.Server = ini.value(Section + QStringLiteral("Store"))
                   .toString()
                   .compare(QLatin1String("server"), Qt::CaseInsensitive) == 0;
    s.Host = ini.value(Section + QStringLiteral("Host")).toString().trimmed();
    bool ok = false;
    const int port = ini.value(Section + QStringLiteral("Port")).toString().toInt(&ok);
    // A value that is not a number, or is out of range such as "0" or "70000", leaves the default
    // port 5432.
    if (ok && port >= 1 && port <= 65535) s.Port = port;
    s.Database = ini.value(Section + QStringLiteral("Database")).toString().trimmed();
    s.User = ini.value(Section + QStringLiteral("User")).toString().trimmed();
    return s;
}

void WriteArchiveSettings(const QString& settingsFile, const ArchiveSettings& s) {
    QSettings ini(settingsFile, QSettings::IniFormat);
    ini.setValue(Section + QStringLiteral("Store"),
                 s.Server ? QStringLiteral("server") : QStringLiteral("embedded"));
    ini.setValue(Section + QStringLiteral("Host"), s.Host);
    ini.setValue(Section + QStringLiteral("Port"), s.Port);
    ini.setValue(Section + QStringLiteral("Database"), s.Database);
    ini.setValue(Section + QStringLiteral("User"), s.User);
    ini.remove(Section + QStringLiteral("Password"));
    // The values are written to the file now, not only when the QSettings object is destroyed.
    ini.sync();
}

QString ArchiveSchemaOf(const QString& programName) {
    QString schema;
    for (const QChar c : programName.toLower()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_') schema += c;
    }
    // Every character outside a-z, 0-9 and "_" is dropped after lowering the case, so "Tal-Vero 2"
    // gives "talvero2". A name with none of those characters falls back to "talvero".
    return schema.isEmpty() ? QStringLiteral("talvero") : schema;
}

} // namespace talvero
