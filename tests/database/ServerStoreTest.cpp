// What only the server store meets: several clients at once, a server that goes away in
// the middle of a store, an address with a password.

#include "StoreFixture.h"

#include <QSet>
#include <QSqlQuery>
#include <thread>
#include <vector>

namespace talvero::test {
namespace {

class ServerStore : public ::testing::Test {
protected:
    void SetUp() override {
        server = TestServer();
        if (!server) GTEST_SKIP() << NoServerNote;
        const OpenStatus status = dm.openServer(*server);
        ASSERT_TRUE(status.ok()) << status.message().toStdString();
    }
    void TearDown() override {
        dm.close();
        if (!server) return;
        TDataModule1 admin;
        if (admin.openServer(*server).ok()) {
            RunSql(admin.database(),
                   QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(Quoted(server->Schema)));
        }
    }

    std::optional<ServerAddress> server;
    TDataModule1 dm;
};

SettingTyp Recorder(std::uint16_t serialNo) {
    SettingTyp setup;
    setup.SerialNo = serialNo;
    setup.SWVersion = 42;
    setup.SetupCode = QStringLiteral("4203010101") + QString::number(serialNo);
    setup.AmpliClasses[0] = 2;
    setup.FreqClasses[0] = 2;
    setup.WindClasses[0] = 1;
    setup.TemprClasses[0] = 1;
    return setup;
}

// Two engineers store measurements of the same recorder at the same moment, and start
// their programs again in between: every one is stored, each under a number of its own,
// each with its file.
TEST_F(ServerStore, TwoClientsStoringAtOnceGetDistinctNumbers) {
    constexpr int PerClient = 100;
    const ServerAddress address = *server;
    std::vector<std::string> failures(2);
    const auto client = [&](int index) {
        TDataModule1 own;
        const OpenStatus status = own.openServer(address);
        if (!status.ok()) {
            failures[index] = status.message().toStdString();
            return;
        }
        try {
            for (int i = 0; i < PerClient; ++i) {
                // Now and then the program starts anew while the other one stores.
                if (i % 20 == 10 && !own.openServer(address).ok()) {
                    failures[index] = "reopening failed";
                    return;
                }
                MeasurementData data;
                data.PV[1][1][0] = static_cast<std::uint32_t>(index * 1000 + i);
                own.StoreMeasurement(Recorder(77), data);
            }
        } catch (const ConvertError& e) {
            failures[index] = e.text().toStdString();
        }
    };
    std::thread a(client, 0);
    std::thread b(client, 1);
    a.join();
    b.join();
    EXPECT_EQ(failures[0], "");
    EXPECT_EQ(failures[1], "");

    const QList<MatrixRow> rows = dm.Matrices(77);
    ASSERT_EQ(rows.size(), 2 * PerClient);
    QSet<int> numbers;
    QSet<std::uint32_t> counts;
    for (const MatrixRow& row : rows) {
        numbers.insert(row.MeasNo);
        SettingTyp setup;
        auto data = std::make_unique<MeasurementData>();
        dm.LoadMeasurement(row.FileName, setup, *data);
        counts.insert(data->PV[1][1][0]);
    }
    EXPECT_EQ(numbers.size(), 2 * PerClient);
    EXPECT_EQ(counts.size(), 2 * PerClient); // no file written over by the other client
    EXPECT_EQ(dm.FindDevice(77)->LastMeas, 2 * PerClient);
}

// The server ends the session in the middle of a store, as it does when it is stopped:
// the store fails with a message that says so, and nothing of it is found afterwards.
TEST_F(ServerStore, ServerGoneInTheMiddleOfAStoreLeavesNothingHalfStored) {
    dm.StoreMeasurement(Recorder(12), MeasurementData{});

    TDataModule1 other;
    ASSERT_TRUE(other.openServer(*server).ok());
    for (const StorageStep at : {StorageStep::RowsChanged, StorageStep::FileWritten}) {
        SCOPED_TRACE(static_cast<int>(at));
        if (!dm.isOpen()) {
            ASSERT_TRUE(dm.openServer(*server).ok());
        }
        QSqlQuery again = RunSql(dm.database(), QStringLiteral("SELECT pg_backend_pid()"));
        ASSERT_TRUE(again.next());
        const int current = again.value(0).toInt();
        dm.setStepHook([&](StorageStep s) {
            if (s == at) {
                RunSql(other.database(), QStringLiteral("SELECT pg_terminate_backend(?)"),
                       {current});
            }
        });
        try {
            dm.StoreMeasurement(Recorder(12), MeasurementData{});
            ADD_FAILURE() << "a store on a lost connection succeeded";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("Nothing of this measurement was "
                                                           "stored: the connection to the archive "
                                                           "server ") +
                                            server->display() + QStringLiteral(" was lost")))
                << e.text().toStdString();
            EXPECT_EQ(e.fault(), StoreFault::ConnectionLost);
        }
        dm.setStepHook({});
        dm.close();
        EXPECT_EQ(other.FindDevice(12)->LastMeas, 1);
        EXPECT_FALSE(other.FindMatrix(12, 2));
        EXPECT_FALSE(other.DataFileExists(MeasurementFileName(12, 2)));
    }
}

TEST_F(ServerStore, UnreachableServerIsNamedInTheMessage) {
    ServerAddress nowhere = *server;
    nowhere.Host = QStringLiteral("/nonexistent-socket-folder");
    TDataModule1 other;
    const OpenStatus status = other.openServer(nowhere);
    EXPECT_EQ(status.Result, OpenResult::ServerUnreachable);
    EXPECT_TRUE(status.message().contains(nowhere.display())) << status.message().toStdString();
    EXPECT_FALSE(other.isOpen());
}

// Clients on two schemas (the two programs) do not see each other's rows.
TEST_F(ServerStore, EachProgramKeepsItsOwnSchema) {
    dm.StoreMeasurement(Recorder(31), MeasurementData{});
    ServerAddress second = *server;
    second.Schema += QStringLiteral("_zk3");
    TDataModule1 other;
    ASSERT_TRUE(other.openServer(second).ok());
    EXPECT_FALSE(other.FindDevice(31));
    EXPECT_EQ(other.StoreMeasurement(Recorder(31), MeasurementData{}).MeasNo, 1);
    RunSql(other.database(), QStringLiteral("DROP SCHEMA %1 CASCADE").arg(Quoted(second.Schema)));
}

} // namespace
} // namespace talvero::test
