// A server far away costs a round trip per statement: what each action sends is bounded
// by the action, not by the size of the archive. The statements are counted on the wire,
// by a relay between the data module and the test server.

#include "PgRelay.h"
#include "StoreFixture.h"
#include "database/ArchiveCopy.h"
#include "database/CampaignRows.h"
#include "database/EvalTables.h"
#include "document/CampaignArchive.h"
#include "document/CampaignSummary.h"

#include <functional>

namespace talvero::test {
namespace {

SettingTyp Recorder(std::uint16_t serialNo) {
    SettingTyp setup;
    setup.SerialNo = serialNo;
    setup.SWVersion = 42;
    setup.HasWind = true;
    setup.SetupCode = QStringLiteral("4203010101") + QString::number(serialNo);
    setup.AmpliClasses[0] = 2;
    setup.AmpliClasses[1] = 0;
    setup.AmpliClasses[2] = 200;
    setup.AmpliClasses[3] = 100;
    setup.AmpliClasses[4] = 200;
    setup.FreqClasses[0] = 2;
    setup.FreqClasses[1] = 0;
    setup.FreqClasses[2] = 40;
    setup.FreqClasses[3] = 20;
    setup.FreqClasses[4] = 40;
    setup.WindClasses[0] = 1;
    setup.TemprClasses[0] = 1;
    setup.Duration = 10;
    setup.CycleTime = 600;
    return setup;
}

class RoundTrips : public ::testing::Test {
protected:
    void SetUp() override {
        server = TestServer();
        if (!server) GTEST_SKIP() << NoServerNote;
        relay = std::make_unique<PgRelay>(server->Host, server->Port);
        ASSERT_NE(relay->port(), 0);
        through = *server;
        through.Host = QStringLiteral("127.0.0.1");
        through.Port = relay->port();
        const OpenStatus status = dm.openServer(through);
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

    // The statements the server was sent for the work; on failure the texts say which.
    std::int64_t statementsOf(const std::function<void()>& work) {
        relay->reset();
        work();
        last = relay->queries();
        return relay->counts().Statements;
    }
    std::string sent() const { return last.join(QStringLiteral("\n")).toStdString(); }

    // count measurements of a recorder, each with its evaluation row and two layers.
    void fill(std::uint16_t serialNo, int count) {
        for (int i = 0; i < count; ++i) {
            MeasurementData data;
            data.MeasCount = 100;
            data.FirstMeas = 45000 + i;
            data.LastMeas = 45001 + i;
            data.PV[1][1][0] = static_cast<std::uint32_t>(1000 + i);
            const AddedRow added = dm.StoreMeasurement(Recorder(serialNo), data);
            EvaluationInput input;
            input.Evals.EvalNo = MeasurementKey{added.SerialNo, added.MeasNo}.EvalNo();
            input.Evals.Use = 2;
            input.Evals.Factor = 20 + i % 5;
            input.Layers = {{6, 3.5, 1}, {12, 3.5, 1}};
            SaveEvaluationInput(dm.database(), input);
        }
    }

    std::optional<ServerAddress> server;
    ServerAddress through;
    std::unique_ptr<PgRelay> relay;
    TDataModule1 dm;
    QStringList last;
};

TEST_F(RoundTrips, OpeningAnExistingArchiveTakesAFewStatements) {
    TDataModule1 again;
    const std::int64_t opened = statementsOf([&] { ASSERT_TRUE(again.openServer(through).ok()); });
    // The driver's own set-up, one look at the catalogue and the search path.
    EXPECT_LE(opened, 8) << sent();
}

TEST_F(RoundTrips, CampaignSendsTheSameStatementsForFiftyAndTwoHundredMeasurements) {
    fill(10, 50);
    fill(20, 200);
    const auto campaign = [&](std::uint16_t serialNo) {
        QList<CampaignRow> rows;
        const std::int64_t statements = statementsOf([&] {
            rows = SummariseCampaign(
                ArchiveCampaign(dm, ChooseCampaignRows(dm, {serialNo, std::nullopt, std::nullopt})),
                true);
        });
        for (const CampaignRow& row : rows)
            EXPECT_EQ(row.Outcome, CampaignOutcome::Lifetime) << row.Reason.toStdString();
        return std::pair{statements, rows.size()};
    };
    const auto [small, smallRows] = campaign(10);
    const auto [large, largeRows] = campaign(20);
    EXPECT_EQ(smallRows, 50);
    EXPECT_EQ(largeRows, 200);
    // The data files come a hundred at a time; everything else once for all.
    EXPECT_LE(small, 6) << sent();
    EXPECT_LE(large, small + 1) << sent();
}

TEST_F(RoundTrips, OpeningAndStoringAMeasurementTakeAFewStatements) {
    fill(30, 3);
    const std::int64_t opened = statementsOf([&] {
        const std::optional<MatrixRow> row = dm.FindMatrix(30, 2);
        ASSERT_TRUE(row);
        SettingTyp setup;
        MeasurementData data;
        dm.LoadMeasurement(row->FileName, setup, data);
        const EvaluationInput input = OpenEvaluationInput(dm.database(), EvalNoOf(30, 2));
        EXPECT_EQ(input.Layers.size(), 2);
    });
    EXPECT_LE(opened, 5) << sent();

    const std::int64_t stored = statementsOf([&] {
        const AddedRow added = dm.StoreMeasurement(Recorder(30), MeasurementData{});
        bool appended = false;
        OpenEvaluationInput(dm.database(), EvalNoOf(added.SerialNo, added.MeasNo), &appended);
        EXPECT_TRUE(appended);
    });
    // Begin, number lock, recorder row, free number, rows, file, commit; then the new
    // evaluation row with its layers and the materials.
    EXPECT_LE(stored, 15) << sent();

    const std::int64_t listed = statementsOf([&] { EXPECT_EQ(dm.TimeHists(30).size(), 0); });
    EXPECT_EQ(listed, 1) << sent();
}

TEST_F(RoundTrips, ArchiveCopyGoesInBatches) {
    const auto copy = [&](int measurements) {
        QTemporaryDir dir;
        TDataModule1 from;
        EXPECT_TRUE(from.open(dir.path()).ok());
        // Filled without waiting for the disk: the copy is what is counted.
        for (const TableDef& def : from.tables()) {
            const QString schema = def.Table == from.tables().front().Table ? QStringLiteral("main")
                                                                            : def.Table.toLower();
            RunSql(from.database(), QStringLiteral("PRAGMA %1.synchronous = OFF").arg(schema));
        }
        for (int i = 0; i < measurements; ++i) {
            MeasurementData data;
            data.PV[1][1][0] = static_cast<std::uint32_t>(i);
            const AddedRow added = from.StoreMeasurement(Recorder(40), data);
            EvaluationInput input;
            input.Evals.EvalNo = EvalNoOf(added.SerialNo, added.MeasNo);
            input.Layers = {{6, 3.5, 1}};
            SaveEvaluationInput(from.database(), input);
        }
        TDataModule1 to;
        ServerAddress target = through;
        target.Schema += QStringLiteral("_copy%1").arg(measurements);
        EXPECT_TRUE(to.openServer(target).ok());
        ArchiveCopyResult result;
        const std::int64_t statements = statementsOf([&] { result = CopyArchive(from, to); });
        EXPECT_EQ(result.FilesCopied, measurements);
        EXPECT_TRUE(result.Conflicts.isEmpty());
        const QStringList prepared = last.filter(QStringLiteral("PREPARE"));
        RunSql(to.database(), QStringLiteral("DROP SCHEMA %1 CASCADE").arg(Quoted(target.Schema)));
        return std::pair{statements, prepared.size()};
    };
    const auto [small, smallPrepared] = copy(50);
    const auto [large, largePrepared] = copy(200);
    // Files 64 and rows 100 to a statement: 150 measurements more add a few batches,
    // not a few statements each.
    EXPECT_LE(large, small + 20) << sent();
    // A statement that runs for every batch is prepared once, and none is given up.
    EXPECT_LE(largePrepared, 4) << sent();
    EXPECT_TRUE(last.filter(QStringLiteral("DEALLOCATE")).isEmpty()) << sent();
}

} // namespace
} // namespace talvero::test
