// talvero-file campaign as a user's script runs it: its rows agree with evaluate of each
// measurement with the same setup, a measurement that does not read is a row with its
// reason and a failing exit code, and an archive's measurements each take their own
// stored setup.

#include "FileToolRun.h"

#include "../graphics/GraphFixtures.h"
#include "data/MeasurementFile.h"
#include "database/DataModule.h"
#include "database/EvalTables.h"

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace talvero {
namespace {

using test::Tool;
using test::ToolRun;

QJsonObject EvaluateJson(const QStringList& args) {
    const ToolRun run = Tool(QStringList{QStringLiteral("evaluate")} + args);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return QJsonDocument::fromJson(run.out).object();
}

QJsonArray CampaignJson(const QStringList& args, int expectedExit) {
    const ToolRun run =
        Tool(QStringList{QStringLiteral("campaign"), QStringLiteral("--json")} + args);
    EXPECT_EQ(run.exitCode, expectedExit) << run.err.toStdString();
    return QJsonDocument::fromJson(run.out).array();
}

// The figures a campaign row shares with evaluate, compared exactly.
void ExpectSameFigures(const QJsonObject& row, const QJsonObject& single) {
    for (const char* name : {"MeasuredHours", "VibrationHoursPerYear", "CyclesPerYear"})
        EXPECT_EQ(row[QLatin1String(name)].toDouble(), single[QLatin1String(name)].toDouble())
            << name;
    const bool computable = single[QStringLiteral("Computable")].toBool();
    EXPECT_EQ(row[QStringLiteral("Computable")].toBool(), computable);
    if (computable) {
        EXPECT_EQ(row[QStringLiteral("Factor")].toDouble(),
                  single[QStringLiteral("Factor")].toDouble());
        EXPECT_EQ(row[QStringLiteral("LifetimePV")].toDouble(),
                  single[QStringLiteral("LifetimePV")].toDouble());
        // Every file here has a rainflow matrix (software version 45).
        EXPECT_EQ(row[QStringLiteral("LifetimeRF")].toDouble(),
                  single[QStringLiteral("LifetimeRF")].toDouble());
    } else {
        EXPECT_EQ(row[QStringLiteral("Reason")].toString(),
                  single[QStringLiteral("Reason")].toString());
        EXPECT_TRUE(row[QStringLiteral("LifetimePV")].isNull());
    }
}

// Measurements of three recorders: without wind, with wind and a rainflow matrix, and a
// short one with little in it.
void WriteMeasurements(const QDir& dir, QStringList& paths) {
    const struct {
        std::uint16_t serialNo;
        test::SetupShape shape;
    } files[] = {{100, {16, 16, 0, false}}, {101, {16, 16, 4, false}}, {102, {8, 8, 0, false}}};
    for (const auto& f : files) {
        const SettingTyp setup = test::MakeFileSetup(f.shape, f.serialNo);
        auto counts = std::make_unique<MeasurementData>(test::MakeMeasurement(setup));
        for (int a = 0; a < setup.AmpliClasses.Count(); ++a)
            counts->RF[a][0] = static_cast<std::uint32_t>(50000 >> a);
        if (f.serialNo == 102) counts->MeasCount = 20;
        const QString path = dir.filePath(MeasurementFileName(f.serialNo, 1));
        SaveMeasurementFile(path, setup, *counts);
        paths << path;
    }
}

TEST(CampaignTool, EveryRowOfDataFilesIsWhatEvaluateGivesWithTheSameOptions) {
    QTemporaryDir dir;
    QStringList paths;
    ASSERT_NO_FATAL_FAILURE(WriteMeasurements(QDir(dir.path()), paths));
    const QString missing = QDir(dir.path()).filePath(QStringLiteral("00FF0001.VDT"));
    const QStringList optionSets[] = {
        {"--use", "factor", "--factor", "22"},
        {"--use", "factor", "--factor", "22", "--rainflow"},
        {"--use", "none"},
        {"--sn", "450,263,-0.2,-0.17,15.6", "--factor", "30", "--nofilter"},
    };
    for (const QStringList& options : optionSets) {
        SCOPED_TRACE(options.join(u' ').toStdString());
        const QJsonArray rows = CampaignJson(paths + QStringList{missing} + options, 1);
        ASSERT_EQ(rows.size(), paths.size() + 1);
        for (int k = 0; k < paths.size(); ++k) {
            SCOPED_TRACE(paths[k].toStdString());
            const QJsonObject row = rows[k].toObject();
            EXPECT_EQ(row[QStringLiteral("SerialNo")].toInt(), 100 + k);
            EXPECT_EQ(row[QStringLiteral("MeasNo")].toInt(), 1);
            EXPECT_FALSE(row[QStringLiteral("Failed")].toBool());
            ExpectSameFigures(row, EvaluateJson(QStringList{paths[k]} + options));
        }
        const QJsonObject failed = rows.last().toObject();
        EXPECT_TRUE(failed[QStringLiteral("Failed")].toBool());
        EXPECT_EQ(failed[QStringLiteral("Outcome")].toString(), QStringLiteral("Unreadable"));
        EXPECT_TRUE(
            failed[QStringLiteral("Reason")].toString().contains(QStringLiteral("00FF0001")))
            << failed[QStringLiteral("Reason")].toString().toStdString();
    }
    // Without the missing file nothing failed, "None" included.
    EXPECT_EQ(Tool(QStringList{"campaign"} + paths + QStringList{"--use", "none"}).exitCode, 0);
}

TEST(CampaignTool, AnArchiveRowTakesItsOwnStoredSetupAndTheOutputGoesWhereAsked) {
    QTemporaryDir dir;
    QTemporaryDir scratch;
    QStringList paths;
    ASSERT_NO_FATAL_FAILURE(WriteMeasurements(QDir(scratch.path()), paths));
    // Each measurement stored with a setup of its own; the last one with none.
    const struct {
        std::optional<int> use;
        double factor;
        QStringList options; // what evaluate is told to evaluate the same way
    } stored[] = {{2, 20.0, {"--use", "factor", "--factor", "20"}},
                  {18, 35.0, {"--use", "factor", "--factor", "35", "--rainflow"}},
                  {std::nullopt, 0, {}}};
    {
        TDataModule1 store;
        ASSERT_TRUE(store.open(dir.path()).ok());
        for (int k = 0; k < paths.size(); ++k) {
            SettingTyp setup;
            auto counts = std::make_unique<MeasurementData>();
            LoadMeasurementFile(paths[k], setup, *counts);
            const AddedRow added = store.StoreMeasurement(setup, *counts);
            if (!stored[k].use) continue;
            EvaluationInput input = test::MakeInput(*stored[k].use, stored[k].factor);
            input.Evals.EvalNo = MeasurementKey{added.SerialNo, added.MeasNo}.EvalNo();
            SaveEvaluationInput(store.database(), input);
        }
    }
    const QJsonArray rows = CampaignJson({"--archive", dir.path()}, 1);
    ASSERT_EQ(rows.size(), 3);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const QJsonObject row = rows[k].toObject();
        EXPECT_EQ(row[QStringLiteral("UseRainflow")].toBool(), *stored[k].use >= 16);
        ExpectSameFigures(row, EvaluateJson(QStringList{paths[k]} + stored[k].options));
    }
    EXPECT_EQ(rows[2].toObject()[QStringLiteral("Outcome")].toString(), QStringLiteral("No setup"));

    // One recorder; its row is fine, so the run is.
    const QJsonArray one = CampaignJson({"--archive", dir.path(), "--recorder", "101"}, 0);
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].toObject()[QStringLiteral("SerialNo")].toInt(), 101);
    EXPECT_TRUE(one[0].toObject()[QStringLiteral("Critical")].toBool());

    const struct {
        const char* name;
        QByteArray start;
    } outputs[] = {{"summary.csv", "Recorder,Measurement,Begin,End,"},
                   {"summary.json", "["},
                   {"summary.pdf", "%PDF"}};
    for (const auto& output : outputs) {
        const QString path = QDir(scratch.path()).filePath(QLatin1String(output.name));
        const ToolRun run = Tool({"campaign", "--archive", dir.path(), "-o", path});
        EXPECT_EQ(run.exitCode, 1) << output.name << run.err.toStdString();
        EXPECT_TRUE(test::ReadFile(path).startsWith(output.start)) << output.name;
        EXPECT_TRUE(run.out.isEmpty());
    }
    // Refused before any work: a file kind the tool does not write, options that would
    // replace the stored setups.
    EXPECT_NE(Tool({"campaign", "--archive", dir.path(), "-o", "summary.txt"}).exitCode, 0);
    EXPECT_EQ(Tool({"campaign", "--archive", dir.path(), "--factor", "20"}).exitCode, 2);
}

} // namespace
} // namespace talvero
