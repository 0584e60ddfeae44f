#include "database/ServerAddress.h"
#include "database/DataNames.h"

#include <gtest/gtest.h>

namespace talvero {
namespace {

TEST(ServerAddressText, AddressesOfAServerOrASocketFolder) {
    const struct {
        const char* text;
        const char* host;
        int port;
        const char* database;
        const char* user;
    } cases[] = {
        {"postgresql://anna@db.example.org:5433/archive", "db.example.org", 5433, "archive",
         "anna"},
        {"postgres://db.example.org/archive", "db.example.org", 5432, "archive", ""},
        {"postgresql://anna@%2Ftmp%2Fpg:6000/postgres", "/tmp/pg", 6000, "postgres", "anna"},
        {"postgresql:///archive?host=/run/postgresql&port=5434", "/run/postgresql", 5434, "archive",
         ""},
    };
    for (const auto& c : cases) {
        const auto address = ParseServerAddress(QLatin1String(c.text), QStringLiteral("talvero"));
        ASSERT_TRUE(address) << c.text;
        EXPECT_EQ(address->Host, QLatin1String(c.host)) << c.text;
        EXPECT_EQ(address->Port, c.port) << c.text;
        EXPECT_EQ(address->Database, QLatin1String(c.database)) << c.text;
        EXPECT_EQ(address->User, QLatin1String(c.user)) << c.text;
        EXPECT_EQ(address->Schema, QStringLiteral("talvero"));
        // The address written back reads as the same.
        EXPECT_EQ(ParseServerAddress(address->url(), QStringLiteral("talvero")), address)
            << address->url().toStdString();
    }
    EXPECT_FALSE(ParseServerAddress(QStringLiteral("/home/anna/TALVERO/Data"), {}));
}

TEST(ServerAddressText, PasswordsAndBrokenAddressesAreRefused) {
    for (const char* text :
         {"postgresql://anna:secret@host/db", "postgresql://host/db?password=x",
          "postgresql://host:99999/db", "postgresql://host:/db", "postgresql://host"}) {
        EXPECT_THROW(ParseServerAddress(QLatin1String(text), {}), DatabaseError) << text;
    }
}

} // namespace
} // namespace talvero
