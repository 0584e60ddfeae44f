#include "database/ServerAddress.h"
#include "database/DataNames.h"

#include <QUrl>
#include <QUrlQuery>

namespace talvero {

QString ServerAddress::display() const {
    QString text;
    if (!User.isEmpty()) text += User + u'@';
    // An empty host is shown as localhost.
    text += Host.isEmpty() ? QStringLiteral("localhost") : Host;
    return text + QStringLiteral(":%1/%2").arg(Port).arg(Database);
}

QString ServerAddress::url() const {
    // Percent-encoding turns a socket folder such as /run/pg into %2Frun%2Fpg, so its slashes are
    // not read as the path.
    QString host = QString::fromLatin1(QUrl::toPercentEncoding(Host));
    QString text = QStringLiteral("postgresql://");
    if (!User.isEmpty()) text += QString::fromLatin1(QUrl::toPercentEncoding(User)) + u'@';
    return text + host + QStringLiteral(":%1/").arg(Port) +
           QString::fromLatin1(QUrl::toPercentEncoding(Database));
}

std::optional<ServerAddress> ParseServerAddress(const QString& text, const QString& schema) {
    if (!text.startsWith(QLatin1String("postgresql://")) &&
        !text.startsWith(QLatin1String("postgres://")))
        return std::nullopt;
    // QUrl does not take a percent-encoded folder as host; take the parts by hand.
    const qsizetype start = text.indexOf(QLatin1String("://")) + 3;
    // The start after "://" serves both accepted prefixes.
    QString rest = text.mid(start);
    QString query;
    if (const qsizetype q = rest.indexOf(u'?'); q >= 0) {
        query = rest.mid(q + 1);
        rest.truncate(q);
    }
    ServerAddress address;
    address.Schema = schema;
    // For reader@db1:6543/archive the authority is reader@db1:6543 and the database archive; with
    // no slash the database stays empty and is refused below.
    const qsizetype slash = rest.indexOf(u'/');
    QString authority = slash < 0 ? rest : rest.left(slash);
    address.Database =
        QUrl::fromPercentEncoding(slash < 0 ? QByteArray() : rest.mid(slash + 1).toUtf8());
    // The last @ splits off the user, so everything before it counts as the user part.
    if (const qsizetype at = authority.lastIndexOf(u'@'); at >= 0) {
        const QString user = authority.left(at);
        if (user.contains(u':')) {
            throw DatabaseError(QStringLiteral("A server address holds no password; keep it in "
                                               "PostgreSQL's password file (~/.pgpass)."));
        }
        address.User = QUrl::fromPercentEncoding(user.toUtf8());
        authority = authority.mid(at + 1);
    }
    // The last colon splits off the port; with none the port stays 5432. "db1:" has empty port
    // text, which fails toInt and is refused.
    if (const qsizetype colon = authority.lastIndexOf(u':'); colon >= 0) {
        bool ok = false;
        address.Port = authority.mid(colon + 1).toInt(&ok);
        if (!ok || address.Port < 1 || address.Port > 65535) {
            // At most 20 characters of the bad port are quoted, keeping the message short.
            throw DatabaseError(
                QStringLiteral("\"%1\" is no server port.").arg(authority.mid(colon + 1).left(20)));
        }
        authority.truncate(colon);
    }
    address.Host = QUrl::fromPercentEncoding(authority.toUtf8());
    const QUrlQuery options(query);
    if (options.hasQueryItem(QStringLiteral("password"))) {
        throw DatabaseError(QStringLiteral("A server address holds no password; keep it in "
                                           "PostgreSQL's password file (~/.pgpass)."));
    }
    if (options.hasQueryItem(QStringLiteral("host")))
        address.Host = options.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    if (options.hasQueryItem(QStringLiteral("port"))) {
        // A port option that is no number gives 0 and so fails the range check.
        address.Port = options.queryItemValue(QStringLiteral("port")).toInt();
        if (address.Port < 1 || address.Port > 65535)
            throw DatabaseError(QStringLiteral("The server address has no valid port."));
    }
    if (address.Database.isEmpty()) {
        throw DatabaseError(QStringLiteral("The server address names no database."));
    }
    return address;
}

} // namespace talvero
