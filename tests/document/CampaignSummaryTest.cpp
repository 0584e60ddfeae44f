/*
 * Tests the campaign summary built from every stored measurement. SetUp stores one recorder per
 * case, with its data file in a given state and, when the case has one, an evaluation input. The
 * tests run ChooseCampaignRows, ArchiveCampaign and SummariseCampaign in that order. They compare
 * each row with Evaluate on the same stored file and input, and also check the CSV and JSON
 * output, the recorder and day filters, and a progress callback that cancels.
 */
#include "document/CampaignSummary.h"

#include "../graphics/GraphFixtures.h"
#include "data/DateTimeText.h"
#include "data/MeasurementFile.h"
#include "database/CampaignRows.h"
#include "database/DataModule.h"
#include "database/EvalTables.h"
#include "document/CampaignArchive.h"
#include "document/CampaignTable.h"
#include "evaluation/Lifetime.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace talvero {
namespace {

using test::MakeMeasurement;
using test::MakeSetup;

// How SetUp leaves a case's data file: written from its counts, never written, or replaced by text
// that is not a measurement.
enum class FileState { Good, Missing, Garbage };

// One stored measurement and the outcome its summary row must report; factor goes into the stored
// evaluation input, and bit 0x10 of use turns on rainflow counts in CountsOf and is expected back
// as UseRainflow.
struct Case {
    const char* name;
    test::SetupShape shape;
    std::optional<int> use; // none: no stored setup
    double factor;
    FileState file;
    CampaignOutcome outcome;
};

// One recorder per case, so that each case's row is found by its recorder.
// clang-format off
const Case Cases[] = {
    {"factor without wind",            {16, 16, 0, false}, 2,  60.0,  FileState::Good,
     CampaignOutcome::Lifetime},
    {"factor with wind and rainflow",  {16, 16, 4, false}, 18, 15.0,  FileState::Good,
     CampaignOutcome::Lifetime},
    {"the shortest lifetime",          {16, 16, 0, false}, 2,  120.0, FileState::Good,
     CampaignOutcome::Lifetime},
    {"None",                           {16, 16, 4, false}, 3,  20.0,  FileState::Good,
     CampaignOutcome::NoFactor},
    {"no measured duration",           {16, 16, 0, false}, 2,  20.0,  FileState::Good,
     CampaignOutcome::NotComputable},
    {"no setup",                       {16, 16, 0, false}, std::nullopt, 0, FileState::Good,
     CampaignOutcome::NoSetup},
    {"a missing data file",            {16, 16, 0, false}, 2,  20.0,  FileState::Missing,
     CampaignOutcome::Unreadable},
    {"a data file that does not read", {16, 16, 0, false}, 2,  20.0,  FileState::Garbage,
     CampaignOutcome::Unreadable},
};
// clang-format on

constexpr qsizetype CaseCount = static_cast<qsizetype>(std::size(Cases));

// The shape's standard measurement, with two cases changed by their names; renaming one of those
// cases in Cases changes what it stores.
std::unique_ptr<MeasurementData> CountsOf(const Case& c, const SettingTyp& setup) {
    auto counts = std::make_unique<MeasurementData>(MakeMeasurement(setup));
    if (std::string_view(c.name) == "factor without wind") {
        // Nothing above class 5: the highest class with counts is 5, not the top one.
        for (int a = 5; a < 16; ++a)
            counts->PV[a] = {};
    }
    // Rainflow counts are filled only where the stored input asks for them, halving with each
    // amplitude class: index 0 holds 90000 + w, and index 4 holds 5625 + w.
    if (c.use && *c.use & 0x10)
        for (int a = 0; a < 16; ++a)
            for (int w = 0; w < 4; ++w)
                counts->RF[a][w] = static_cast<std::uint32_t>(90000 >> a) + w;
    // With MeasCount at zero, the case expects the outcome NotComputable.
    if (std::string_view(c.name) == "no measured duration") counts->MeasCount = 0;
    return counts;
}

// Fills a fresh store in a temporary folder before each test; serial numbers start at 100 and
// follow the order of Cases, so case k is recorder 100 + k.
class CampaignSummary : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(store.open(dir.path()).ok());
        std::uint16_t serialNo = 100;
        for (const Case& c : Cases) {
            const SettingTyp setup = test::MakeFileSetup(c.shape, serialNo++);
            const auto counts = CountsOf(c, setup);
            // The row is added before any file exists, so its FileName is known; for Missing
            // nothing is ever written under that name.
            const AddedRow added = store.AddMeasurementToDatabase(setup, *counts);
            const QString path = store.FilePath(added.FileName);
            if (c.file == FileState::Good) SaveMeasurementFile(path, setup, *counts);
            if (c.file == FileState::Garbage) {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("not a measurement\n");
            }
            if (c.use) {
                EvaluationInput input = test::MakeInput(*c.use, c.factor);
                // The input is tied to this measurement by its EvalNo, so the summary finds it for
                // this row only.
                input.Evals.EvalNo = MeasurementKey{added.SerialNo, added.MeasNo}.EvalNo();
                SaveEvaluationInput(store.database(), input);
            }
        }
    }

    QTemporaryDir dir;
    TDataModule1 store;
};

TEST_F(CampaignSummary, EveryRowHasTheNumbersOfItsOwnEvaluationOrItsReason) {
    const QList<CampaignRow> rows =
        SummariseCampaign(ArchiveCampaign(store, ChooseCampaignRows(store, {})), true);
    // One row per case, expected in the order of Cases, as the serial check below confirms.
    ASSERT_EQ(rows.size(), CaseCount);
    for (int k = 0; k < rows.size(); ++k) {
        const Case& c = Cases[k];
        const CampaignRow& row = rows[k];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(row.SerialNo, 100 + k);
        EXPECT_EQ(row.Outcome, c.outcome) << row.Reason.toStdString();
        // Only Lifetime and NoFactor count as not failed.
        EXPECT_EQ(row.Failed(),
                  c.outcome != CampaignOutcome::Lifetime && c.outcome != CampaignOutcome::NoFactor);
        // Without a readable file or a stored setup there are no numbers to compare, only a
        // reason.
        if (c.outcome == CampaignOutcome::Unreadable || c.outcome == CampaignOutcome::NoSetup) {
            EXPECT_FALSE(row.Reason.isEmpty());
            continue;
        }
        // What the graph window evaluates: the stored file with the stored rows.
        SettingTyp setup;
        auto counts = std::make_unique<MeasurementData>();
        store.LoadMeasurement(MeasurementFileName(row.SerialNo, row.MeasNo), setup, *counts);
        const EvaluationInput input =
            LoadEvaluationInput(store.database(), EvalNoOf(row.SerialNo, row.MeasNo));
        // The expected numbers come from Evaluate on the same stored file and input, so the row
        // must match them exactly.
        const auto expected =
            std::make_unique<EvaluationResult>(Evaluate(setup, *counts, input, true));
        EXPECT_EQ(row.Begin, counts->FirstMeas);
        EXPECT_EQ(row.End, counts->LastMeas);
        EXPECT_EQ(row.MeasuredHours, expected->MeasuredHours);
        EXPECT_EQ(row.VibrationHoursPerYear, expected->VibrationHoursPerYear);
        EXPECT_EQ(row.CyclesPerYear, expected->CyclesPerYear);
        EXPECT_EQ(row.Factor, expected->Conductor.Factor);
        EXPECT_EQ(row.UseRainflow, (*c.use & 0x10) != 0);
        if (c.outcome == CampaignOutcome::Lifetime) {
            EXPECT_EQ(row.LifetimePV, expected->LifetimePV);
            EXPECT_EQ(row.LifetimeRF, expected->LifetimeRF);
            // The governing lifetime is LifetimeRF when the case uses rainflow, and LifetimePV
            // otherwise.
            const double governing = row.UseRainflow ? expected->LifetimeRF : expected->LifetimePV;
            EXPECT_EQ(row.Lifetime(), governing);
            // Damage per year is the inverse of that lifetime, and zero for an unbounded one; a
            // lifetime of 50 years gives 0.02.
            EXPECT_DOUBLE_EQ(row.DamagePerYear, IsUnboundedLifetime(governing) ? 0 : 1 / governing);
            EXPECT_TRUE(row.Reason.isEmpty());
        } else {
            EXPECT_EQ(row.Reason, c.outcome == CampaignOutcome::NoFactor ? NoFactorReason()
                                                                         : expected->Status.Reason);
        }
    }
    // The highest amplitude class with counts, summed over its frequency classes.
    EXPECT_EQ(rows[0].HighestClass, 5);
    // Class 5 is amplitude index 4; classes are 125 wide, since class 1 spans 0 to 125, so class 5
    // spans 4 × 125 = 500 to 625.
    EXPECT_EQ(rows[0].HighestClassLower, 500);
    EXPECT_EQ(rows[0].HighestClassUpper, 625);
    std::uint64_t sum = 0;
    // Built like case 0's counts, from the same shape and serial number, whose index 4 CountsOf
    // leaves as it is.
    const auto sample = MakeMeasurement(test::MakeFileSetup({16, 16, 0, false}, 100));
    for (int f = 0; f < 16; ++f)
        sum += sample.PV[4][f][0];
    EXPECT_EQ(rows[0].HighestClassCount, sum);

    // Row 2, the case of the shortest lifetime, is the critical one; the failing rows 4 to 7 make
    // AnyRowFailed true.
    EXPECT_EQ(CriticalRow(rows), 2);
    EXPECT_TRUE(AnyRowFailed(rows));
}

TEST_F(CampaignSummary, TheFilesCarryTheExactNumbersAndMarkTheCriticalRow) {
    const QList<CampaignRow> rows =
        SummariseCampaign(ArchiveCampaign(store, ChooseCampaignRows(store, {})), true);
    const QStringList lines =
        QString::fromUtf8(CampaignCsv(rows)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One heading line and one line per row; SkipEmptyParts drops the empty part after the final
    // newline.
    ASSERT_EQ(lines.size(), rows.size() + 1);
    const QStringList heading = lines[0].split(QLatin1Char(','));
    // Columns are looked up by heading name, so the test does not rely on the column order of the
    // CSV.
    const auto column = [&](const char* name) {
        return static_cast<int>(heading.indexOf(QLatin1String(name)));
    };
    for (int k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(Cases[k].name);
        // No reason of these rows holds a comma or a quote inside a quoted field that
        // would shift the columns before the reason.
        const QStringList fields = lines[k + 1].split(QLatin1Char(','));
        const CampaignRow& row = rows[k];
        if (row.HasLifetime()) {
            // The parsed text must equal the double exactly, so the CSV has to write enough digits
            // to read back the same value.
            EXPECT_EQ(fields[column("LifetimePV")].toDouble(), row.LifetimePV);
            EXPECT_EQ(fields[column("CyclesPerYear")].toDouble(), row.CyclesPerYear);
            EXPECT_EQ(fields[column("DamagePerYear")].toDouble(), row.DamagePerYear);
        } else {
            // Rows without a lifetime leave the LifetimePV field empty.
            EXPECT_TRUE(fields[column("LifetimePV")].isEmpty());
        }
        // Only the critical row, case 2, ends with the yes marker.
        EXPECT_EQ(lines[k + 1].endsWith(QLatin1String(",yes")), k == 2);
    }
}

// The lowest class is a class like any other: a measurement whose counts all lie in it
// names it in the window's cell, the CSV and the JSON; one without counts names none.
TEST_F(CampaignSummary, CountsOnlyInTheFirstAmplitudeClassNameTheFirstClass) {
    const struct {
        const char* name;
        std::uint16_t serialNo;
        bool counts;
        QString cell;    // as the window shows it
        QString csv;     // HighestAmplitudeClass, HighestAmplitudeClassCounts
        QJsonValue json; // HighestAmplitudeClass
    } cases[] = {
        {"all counts in class 1", 201, true, QStringLiteral("1 (0–125 µm)"), QStringLiteral("1,12"),
         QJsonObject{{"Class", 1}, {"Lower", 0}, {"Upper", 125}, {"Counts", 12}}},
        {"no counts at all", 202, false, QString(), QStringLiteral(","), QJsonValue()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingTyp setup = test::MakeFileSetup({16, 16, 0, false}, c.serialNo);
        auto counts = std::make_unique<MeasurementData>(MakeMeasurement(setup));
        // Every PV count is cleared first, so that only the counts set below exist.
        counts->PV = {};
        if (c.counts) {
            // 7 + 5 = 12 counts, both in amplitude index 0, which is class 1 from 0 to 125 µm.
            counts->PV[0][2][0] = 7;
            counts->PV[0][9][0] = 5;
        }
        const AddedRow added = store.AddMeasurementToDatabase(setup, *counts);
        SaveMeasurementFile(store.FilePath(added.FileName), setup, *counts);
        EvaluationInput input = test::MakeInput(2, 60.0);
        input.Evals.EvalNo = MeasurementKey{added.SerialNo, added.MeasNo}.EvalNo();
        SaveEvaluationInput(store.database(), input);

        // Serials 201 and 202 lie outside SetUp's 100 to 107, so filtering by serial picks only
        // this case's row.
        const QList<CampaignRow> rows = SummariseCampaign(
            ArchiveCampaign(store, ChooseCampaignRows(store, {c.serialNo, {}, {}})), true);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(CampaignCellText(rows[0], CampaignColumn::HighestClass), c.cell);
        EXPECT_EQ(CampaignCellText(rows[0], CampaignColumn::HighestClassCount),
                  c.counts ? QStringLiteral("12") : QString());

        const QStringList lines =
            QString::fromUtf8(CampaignCsv(rows)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2);
        const qsizetype column =
            lines[0].split(QLatin1Char(',')).indexOf(QStringLiteral("HighestAmplitudeClass"));
        ASSERT_GE(column, 0);
        const QStringList fields = lines[1].split(QLatin1Char(','));
        // The class and its count sit in adjacent columns; with no counts both are empty, which
        // joins to a lone comma.
        EXPECT_EQ(fields.mid(column, 2).join(QLatin1Char(',')), c.csv);

        const QJsonArray json = QJsonDocument::fromJson(CampaignJson(rows)).array();
        ASSERT_EQ(json.size(), 1);
        // With no counts, the JSON value of the class is null, which is what QJsonValue() holds.
        EXPECT_EQ(json[0].toObject().value(QStringLiteral("HighestAmplitudeClass")), c.json);
    }
}

TEST_F(CampaignSummary, ARecorderAndARangeOfDaysChooseTheRowsAndCancelKeepsWhatWasDone) {
    // Every row begins on the same day.
    const MatrixRow first = ChooseCampaignRows(store, {}).first();
    const QDate day = ToQDate(first.Begin);
    // The filter is the recorder, the first day and the last day, each optional; both days are
    // inclusive, since the single day keeps every row and a day after or before it keeps none.
    EXPECT_EQ(ChooseCampaignRows(store, {101, std::nullopt, std::nullopt}).size(), 1);
    EXPECT_EQ(ChooseCampaignRows(store, {std::nullopt, day, day}).size(), CaseCount);
    EXPECT_TRUE(ChooseCampaignRows(store, {std::nullopt, day.addDays(1), std::nullopt}).isEmpty());
    EXPECT_TRUE(ChooseCampaignRows(store, {std::nullopt, std::nullopt, day.addDays(-1)}).isEmpty());

    QList<int> told;
    const QList<CampaignRow> rows = SummariseCampaign(
        ArchiveCampaign(store, ChooseCampaignRows(store, {})), true, [&](int done, int total) {
            told << done;
            EXPECT_EQ(total, CaseCount);
            return done < 3;
        });
    EXPECT_EQ(rows.size(), 3);
    EXPECT_EQ(told, (QList<int>{1, 2, 3}));
}

} // namespace
} // namespace talvero
