// The demonstration files the build makes: the seven files a first start copies, tables
// that open, rows that lead to sample.vdt, and a measurement that looks like one.

#include "data/MeasurementFile.h"
#include "database/DataModule.h"
#include "database/EvalTables.h"
#include "evaluation/Lifetime.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace talvero {
namespace {

const QStringList DemoFiles = {"devices.ff2",  "matrices.ff2",  "evals.ff2", "layers.ff2",
                               "material.ff2", "timehists.ff2", "sample.vdt"};

class DemoData : public ::testing::Test {
protected:
    void SetUp() override {
        // A copy, as the first start makes one; the build's files stay as built.
        const QDir source(QStringLiteral(TALVERO_RUNTIME_DIR "/demodata"));
        for (const QString& name : DemoFiles) {
            ASSERT_TRUE(QFile::copy(source.filePath(name), dir.filePath(name)))
                << name.toStdString();
        }
        const OpenStatus status = dm.open(dir.path());
        ASSERT_TRUE(status.ok()) << status.Detail.toStdString();
        row = dm.FindMatrix(123, 1);
        ASSERT_TRUE(row);
        ASSERT_NO_THROW(LoadMeasurementFile(dm.FilePath(row->FileName), setup, data));
    }

    QTemporaryDir dir;
    TDataModule1 dm;
    std::optional<MatrixRow> row;
    SettingTyp setup;
    MeasurementData data;
};

TEST_F(DemoData, RowsLeadToTheSampleFileOfTheirRecorder) {
    EXPECT_EQ(row->FileName, QStringLiteral("sample.vdt"));
    EXPECT_EQ(setup.SerialNo, 123);
    EXPECT_EQ(row->Begin, data.FirstMeas);
    EXPECT_EQ(row->End, data.LastMeas);
    const std::optional<DeviceRow> device = dm.FindDevice(123);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->Model, ModelText(setup));
    EXPECT_GE(device->LastMeas, 1);
    // The next stored measurement of the demonstration recorder gets a file of its own.
    EXPECT_EQ(dm.AddMeasurementToDatabase(setup, data).MeasNo, 2);
}

TEST_F(DemoData, MaterialsHaveRealisticModuli) {
    struct Range {
        int id;
        double low, high;
    };
    const Range ranges[] = {{1, 55000, 69000}, {2, 200000, 207000}};
    const QList<MaterialRow> materials = ReadMaterials(dm.database());
    EXPECT_GE(materials.size(), 5);
    for (const Range& r : ranges) {
        const auto it = std::find_if(materials.begin(), materials.end(),
                                     [&](const MaterialRow& m) { return m.Id == r.id; });
        ASSERT_NE(it, materials.end()) << r.id;
        EXPECT_GE(it->E, r.low) << it->Name.toStdString();
        EXPECT_LE(it->E, r.high) << it->Name.toStdString();
    }
}

TEST_F(DemoData, RecorderHasWindTemperatureAndRainflow) {
    EXPECT_TRUE(setup.HasWind);
    EXPECT_TRUE(setup.HasTempr);
    EXPECT_GE(setup.SWVersion, 42);
    EXPECT_GT(setup.CycleTime, 0);
    EXPECT_GT(data.LastMeas, data.FirstMeas);
    std::uint32_t windSum = 0, temprSum = 0;
    for (const std::uint32_t n : data.WindCounts)
        windSum += n;
    for (const std::uint32_t n : data.TemprCounts)
        temprSum += n;
    EXPECT_EQ(windSum, data.MeasCount);
    EXPECT_EQ(temprSum, data.MeasCount);
    // The measured period fits the number of measurement cycles.
    EXPECT_NEAR((data.LastMeas - data.FirstMeas) * 86400.0 / setup.CycleTime + 1, data.MeasCount,
                1.0);
}

TEST_F(DemoData, CountsFallWithAmplitudeAndStayPlausible) {
    const ClassLimits& amp = setup.AmpliClasses;
    const ClassLimits& freq = setup.FreqClasses;
    const double hours = data.MeasCount * double(setup.Duration) / 3600.0;
    std::uint64_t previous = UINT64_MAX;
    for (int a = 1; a <= amp.Count(); ++a) {
        std::uint64_t sum = 0;
        for (int f = 1; f <= freq.Count(); ++f) {
            const double fMid = (freq.Lower(f) + freq.Upper(f)) / 2.0;
            for (int w = 1; w <= setup.WindClasses.Count(); ++w) {
                const std::uint32_t n = data.PV[a - 1][f - 1][w - 1];
                EXPECT_LE(n, fMid * hours * 3600 * 10) << a << "/" << f << "/" << w;
                sum += n;
            }
        }
        EXPECT_LE(sum, previous) << "amplitude class " << a;
        previous = sum;
    }
    EXPECT_GT(data.PV[0][0][0] + data.PV[0][5][2], 0u);
}

TEST_F(DemoData, FrequenciesFollowTheWindAsVortexSheddingPredicts) {
    // The busiest frequency class of each vibrating wind class holds f = 0.185 v / d
    // within one class, d = 21.9 mm.
    const ClassLimits& freq = setup.FreqClasses;
    const ClassLimits& wind = setup.WindClasses;
    for (int w = 2; w <= 6; ++w) {
        int busiest = 1;
        std::uint64_t most = 0;
        for (int f = 1; f <= freq.Count(); ++f) {
            std::uint64_t sum = 0;
            for (int a = 1; a <= setup.AmpliClasses.Count(); ++a)
                sum += data.PV[a - 1][f - 1][w - 1];
            if (sum > most) most = sum, busiest = f;
        }
        const double strouhal = 0.185 * (wind.Lower(w) + wind.Upper(w)) / 2.0 / 0.0219;
        EXPECT_GE(strouhal, freq.Lower(busiest - 1 < 1 ? 1 : busiest - 1)) << "wind class " << w;
        EXPECT_LE(strouhal, freq.Upper(busiest + 1 > freq.Count() ? busiest : busiest + 1))
            << "wind class " << w;
    }
}

TEST_F(DemoData, FirstEvaluationGivesALifetime) {
    const EvaluationInput input = LoadEvaluationInput(dm.database(), EvalNoOf(123, 1));
    EXPECT_EQ(input.Evals.UseCode(), 0);
    EXPECT_EQ(input.Evals.Mat, 1);
    EXPECT_EQ(input.Evals.Dist, 89.0);
    EXPECT_GE(input.Layers.size(), 3);
    const auto result = std::make_unique<EvaluationResult>(Evaluate(setup, data, input, true));
    EXPECT_TRUE(result->Status.Computable) << result->Status.Reason.toStdString();
    EXPECT_GT(result->Conductor.Factor, 0);
    EXPECT_TRUE(std::isfinite(result->LifetimePV));
    EXPECT_GT(result->LifetimePV, 1.0);
    EXPECT_LT(result->LifetimePV, 100.0);
}

} // namespace
} // namespace talvero
