// The selection dialogs on a server far away: what they send is the same for a recorder
// with a few measurements and for one with thousands. Counted on the wire, by a relay
// between the data module and the test server.

#include "PgRelay.h"
#include "StoreFixture.h"
#include "database/SelectMatrix.h"
#include "database/SelectTimeHist.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTableView>

namespace talvero::test {
namespace {

class SelectionRoundTrips : public ::testing::Test {
protected:
    void SetUp() override {
        server = TestServer();
        if (!server) GTEST_SKIP() << NoServerNote;
        relay = std::make_unique<PgRelay>(server->Host, server->Port);
        ASSERT_NE(relay->port(), 0);
        ServerAddress through = *server;
        through.Host = QStringLiteral("127.0.0.1");
        through.Port = relay->port();
        const OpenStatus status = dm.openServer(through);
        ASSERT_TRUE(status.ok()) << status.message().toStdString();
        // Recorder 1 with a few measurements and time histories, recorder 2 with many.
        addRows(1, 5);
        addRows(2, 3000);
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

    void addRows(std::uint16_t serialNo, int count) {
        const QSqlDatabase db = dm.database();
        Transaction transaction(db);
        RunSql(db,
               QStringLiteral("INSERT INTO \"DEVICES\" (\"SERIALNO\", \"LASTMEAS\") VALUES (?, ?)"),
               {serialNo, 2 * count});
        RunSql(db,
               QStringLiteral("INSERT INTO \"MATRICES\" (\"SERIALNO\", \"MEASNO\", \"FILENAME\") "
                              "SELECT ?, n, 'M' || n || '.VDT' FROM generate_series(1, ?) n"),
               {serialNo, count});
        RunSql(db,
               QStringLiteral("INSERT INTO \"TIMEHISTS\" (\"SERIALNO\", \"MEASNO\", \"FILENAME\") "
                              "SELECT ?, n, 'T' || n || '.THS' FROM generate_series(?, ?) n"),
               {serialNo, count + 1, 2 * count});
        transaction.commit();
    }

    template <class Dialog> std::pair<std::int64_t, int> shown(std::uint16_t serialNo) {
        dm.SetCurrentDevice(serialNo);
        relay->reset();
        Dialog dialog(dm);
        dialog.show();
        QApplication::processEvents();
        const std::int64_t statements = relay->counts().Statements;
        const auto* grid = dialog.template findChild<QTableView*>(QStringLiteral("detailGrid"));
        EXPECT_TRUE(grid);
        return {statements, grid ? grid->model()->rowCount() : 0};
    }
    std::string sent() const { return relay->queries().join(u'\n').toStdString(); }

    std::optional<ServerAddress> server;
    std::unique_ptr<PgRelay> relay;
    TDataModule1 dm;
};

// The driver looks up a table's name once per connection: the first showing warms it.
TEST_F(SelectionRoundTrips, SelectMeasurementSendsTheSameForFewAndMany) {
    shown<TfrmSelectMatrix>(1);
    const auto [few, fewRows] = shown<TfrmSelectMatrix>(1);
    const auto [many, manyRows] = shown<TfrmSelectMatrix>(2);
    EXPECT_EQ(fewRows, 5);
    EXPECT_GT(manyRows, 5);
    EXPECT_EQ(many, few) << sent();
    EXPECT_LE(many, 12) << sent();
}

TEST_F(SelectionRoundTrips, TimeHistoryListSendsTheSameForFewAndMany) {
    shown<TfrmSelectTimeHist>(1);
    const auto [few, fewRows] = shown<TfrmSelectTimeHist>(1);
    const auto [many, manyRows] = shown<TfrmSelectTimeHist>(2);
    EXPECT_EQ(fewRows, 5);
    EXPECT_GT(manyRows, 5);
    EXPECT_EQ(many, few) << sent();
    EXPECT_LE(many, 12) << sent();
}

} // namespace
} // namespace talvero::test
