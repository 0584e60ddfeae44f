#pragma once

// A data module on either store: the embedded tables in a temporary data folder, or a
// schema of its own on the test server named by TALVERO_TEST_SERVER (scripts/pg-test-server
// sets it). Without that variable the server cases are skipped with a note, so the suite
// still runs where no PostgreSQL is installed; CI always gives one.

#include "data/Records.h"
#include "database/DataModule.h"
#include "database/SqlHelpers.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

namespace talvero::test {

enum class StoreKind { Embedded, Server };

inline std::string StoreName(const ::testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Embedded ? "Embedded" : "Server";
}

inline constexpr const char* NoServerNote =
    "no test server: set TALVERO_TEST_SERVER=postgresql://user@host:port/db (scripts/test "
    "starts one with scripts/pg-test-server)";

// The test server's address with a schema no other test uses; nothing when none is given.
inline std::optional<ServerAddress> TestServer() {
    const QString url = qEnvironmentVariable("TALVERO_TEST_SERVER");
    if (url.isEmpty()) return std::nullopt;
    const QString schema = QStringLiteral("talvero_test_%1_%2")
                               .arg(QCoreApplication::applicationPid())
                               .arg(QRandomGenerator::global()->generate());
    return ParseServerAddress(url, schema);
}

// Opens dm on the store of the given kind; call ASSERT_NO_FATAL_FAILURE and check
// IsSkipped() after it.
class StoreOpener {
public:
    void open(TDataModule1& dm, StoreKind kind, const TableSet& tables = AllTables()) {
        kind_ = kind;
        if (kind == StoreKind::Embedded) {
            ASSERT_TRUE(dir_.isValid());
            const OpenStatus status = dm.open(dir_.path(), tables);
            ASSERT_TRUE(status.ok()) << status.Detail.toStdString();
            return;
        }
        server_ = TestServer();
        if (!server_) GTEST_SKIP() << NoServerNote;
        const OpenStatus status = dm.openServer(*server_, tables);
        ASSERT_TRUE(status.ok()) << status.message().toStdString() << status.Detail.toStdString();
    }
    // Another client of the same store.
    OpenStatus openAgain(TDataModule1& dm, const TableSet& tables = AllTables()) const {
        return kind_ == StoreKind::Embedded ? dm.open(dir_.path(), tables)
                                            : dm.openServer(*server_, tables);
    }
    // Drops the test's schema on the server, through a connection of its own (the
    // test's may be gone).
    void dropSchema() {
        if (!server_) return;
        TDataModule1 admin;
        if (!admin.openServer(*server_).ok()) return;
        RunSql(admin.database(),
               QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(Quoted(server_->Schema)));
    }
    const std::optional<ServerAddress>& server() const { return server_; }
    const QTemporaryDir& dir() const { return dir_; }

private:
    StoreKind kind_ = StoreKind::Embedded;
    QTemporaryDir dir_;
    std::optional<ServerAddress> server_;
};

class StoreFixture : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(store.open(dm, GetParam())); }
    void TearDown() override {
        dm.close();
        store.dropSchema();
    }

    QVariant scalar(const QString& sql, std::initializer_list<QVariant> values = {}) {
        QSqlQuery q = RunSql(dm.database(), sql, values);
        return q.next() ? q.value(0) : QVariant();
    }

    static SettingTyp setupOf(std::uint16_t serialNo) {
        SettingTyp setup;
        setup.SerialNo = serialNo;
        setup.SWVersion = 42;
        setup.HasWind = true;
        setup.HasTempr = true;
        setup.SetupCode = QStringLiteral("4203010101") + QString::number(serialNo);
        setup.AmpliClasses[0] = 2;
        setup.FreqClasses[0] = 2;
        setup.WindClasses[0] = 1;
        setup.TemprClasses[0] = 1;
        return setup;
    }
    static MeasurementData measurement(std::uint32_t count = 4711) {
        MeasurementData data;
        data.FirstMeas = 45000.5;
        data.LastMeas = 45001.5;
        data.PV[1][1][0] = count;
        return data;
    }

    StoreOpener store;
    TDataModule1 dm;
};

} // namespace talvero::test
