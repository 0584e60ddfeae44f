/*
 * Tests BuildPageList and BuildMatrixGraph. From an evaluation's counts, setup and status these
 * decide which page kinds are offered and what each matrix graph page holds: titles, axes, class
 * and stress labels, series and notices. The Graph and Pages helpers copy setup and status into
 * the evaluation result before building, because the builders read them from there. Evaluated
 * fills counts from MakeMeasurement with a year factor of 365 and the given conductor factor; -1
 * stands for no factor in these cases. PageList paging, MakeClassLabels and RoundTickStep are
 * checked too.
 */
#include "document/MatrixGraphData.h"
#include "../graphics/GraphFixtures.h"

#include <gtest/gtest.h>

namespace talvero {
namespace {

using test::MakeMeasurement;
using test::MakeSetup;
using test::SetupShape;

// The page content of an evaluation with this setup and status; the recorder number is
// the setup's, the measurement number that of the key.
MatrixGraph Graph(GraphKind kind, const SettingTyp& setup, EvaluationResult data,
                  const EvaluationStatus& status, qint64 evalKey) {
    data.Setup = setup;
    data.Status = status;
    // The recorder number comes from the setup's SerialNo and only the measurement number from the
    // key.
    return BuildMatrixGraph(kind, data,
                            {setup.SerialNo, MeasurementKey::FromEvalNo(evalKey).MeasNo});
}

PageList Pages(const SettingTyp& setup, EvaluationResult data, const EvaluationStatus& status) {
    data.Setup = setup;
    data.Status = status;
    return BuildPageList(data);
}

EvaluationResult Evaluated(const SettingTyp& setup, double factor) {
    EvaluationResult data;
    data.Counts = MakeMeasurement(setup);
    data.YearFactor = 365;
    // Cases pass -1 where no factor is set and 20 where one is; only a set factor adds the damage
    // kinds.
    data.Conductor.Factor = factor;
    return data;
}

struct PageListCase {
    const char* name;
    SetupShape shape;
    double factor;
    bool computable;
    QList<int> kinds;
};

TEST(MatrixPageList, OffersTheKindsTheMeasurementSupports) {
    // As the cases show, the third shape field adds kind 2 when non-zero and the fourth adds kind
    // 3. A factor adds 6 and 7 only when the evaluation is computable, and adds 8 as well when
    // there are wind classes.
    const PageListCase cases[] = {
        {"no wind, no temperature, no factor", {16, 16, 0, false}, -1, true, {0, 1, 4, 5}},
        {"no wind, factor set", {16, 16, 0, false}, 20, true, {0, 1, 4, 5, 6, 7}},
        {"wind and temperature, no factor", {16, 16, 8, true}, -1, true, {0, 1, 2, 3, 4, 5}},
        {"wind, factor set", {16, 16, 6, false}, 20, true, {0, 1, 2, 4, 5, 6, 7, 8}},
        {"factor but evaluation not computable", {16, 16, 6, true}, 20, false, {0, 1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        const SettingTyp setup = MakeSetup(c.shape);
        // A reason is given only for a status that is not computable.
        const EvaluationStatus status{c.computable, c.computable ? QString() : "no time"};
        const PageList pages = Pages(setup, Evaluated(setup, c.factor), status);
        EXPECT_EQ(pages.Kinds, c.kinds) << c.name;
        EXPECT_EQ(pages.Count(), c.kinds.size()) << c.name;
        EXPECT_EQ(pages.First(), c.kinds.first()) << c.name;
        EXPECT_EQ(pages.Last(), c.kinds.last()) << c.name;
    }
}

TEST(MatrixPageList, PagingStopsAtBothEndsAndSkipsMissingKinds) {
    PageList pages;
    pages.Kinds = {0, 1, 4, 5};
    // Next and Previous move to the neighbouring kind in the list, so 1 goes to 4 past the absent
    // 2 and 3, and both stay put at the list's ends.
    EXPECT_EQ(pages.Next(0), 1);
    EXPECT_EQ(pages.Next(1), 4);
    EXPECT_EQ(pages.Next(5), 5);
    EXPECT_EQ(pages.Previous(4), 1);
    EXPECT_EQ(pages.Previous(0), 0);
}

TEST(MatrixClassLabels, UpToSixteenClassesEveryClassIsLabelled) {
    // Labels are the upper class limits: 16 even classes of 125 give 125, 250, … 2000.
    const QStringList labels = MakeClassLabels(test::EvenLimits(16, 0, 125), LabelForm::Whole, 1.0);
    ASSERT_EQ(labels.size(), 16);
    EXPECT_EQ(labels.first(), "125");
    EXPECT_EQ(labels[2], "375");
    EXPECT_EQ(labels.last(), "2000");
}

// Which labels are drawn is the axis' choice, by the room it has; the content holds all.
TEST(MatrixClassLabels, EveryClassHasItsLabelAlsoAboveSixteenClasses) {
    for (int n : {17, 20, 32}) {
        const QStringList labels =
            MakeClassLabels(test::EvenLimits(n, 0, 10), LabelForm::Whole, 1.0);
        ASSERT_EQ(labels.size(), n);
        for (int k = 1; k <= n; ++k)
            EXPECT_EQ(labels[k - 1], QString::number(10 * k)) << n << " classes";
    }
}

TEST(MatrixClassLabels, StressLabelsAreUpperLimitTimesFactorInNewtonPerSquareMillimetre) {
    // Upper limits 125, 250, …; factor 20 N/mm² per mm gives 2.5, 5.0, …
    const QStringList labels =
        MakeClassLabels(test::EvenLimits(4, 0, 125), LabelForm::Stress, 20.0 / 1000.0);
    EXPECT_EQ(labels, QStringList({"2.5", "5.0", "7.5", "10.0"}));
    const QStringList fine =
        MakeClassLabels(test::EvenLimits(2, 0, 37), LabelForm::Stress, 23.47 / 1000.0);
    // 37 × 0.02347 = 0.86839 rounds to one decimal, 0.9.
    EXPECT_EQ(fine, QStringList({"0.9", "1.7"})); // 0.86839, 1.73678
}

TEST(MatrixGraphContent, TitlesAxesAndRangesFollowTheKind) {
    struct Case {
        GraphKind kind;
        const char* title;
        const char* left;
        const char* bottom;
        bool log;
        double xMax;
        PlotForm plot;
        bool rightAxis;
    };
    const Case cases[] = {
        {AmplitudeClassesGraph, "Amplitude classes", "Amplitude (p-p) [µm]", "Cycles per year",
         true, 1e10, PlotForm::Bars, true},
        {FrequencyClassesGraph, "Frequency classes", "Frequency [Hz]", "Cycles per year", true,
         1e10, PlotForm::Bars, false},
        {WindArrayGraph, "Wind array", "Wind velocity [m/s]", "Number of entries [%]", false, 100,
         PlotForm::Bars, false},
        {TemperatureArrayGraph, "Temperature array", "Temperature [° C]", "Number of entries [%]",
         false, 100, PlotForm::Bars, false},
        {AccumulatedCyclesGraph, "Accumulated amplitude cycles", "Amplitude (p-p) [µm]",
         "Cycles per year", true, 1e10, PlotForm::Lines, true},
        {MaximumAmplitudeGraph, "Maximum amplitude", "Amplitude (p-p) [µm]", "Frequency [Hz]",
         false, 160, PlotForm::Lines, true},
        {DamagePerAmplitudeGraph, "Damage per amplitude class", "Amplitude (p-p) [µm]",
         "Damage [%]", false, 100, PlotForm::Bars, false},
        {DamagePerFrequencyGraph, "Damage per frequency class", "Frequency [Hz]", "Damage [%]",
         false, 100, PlotForm::Bars, false},
        {DamagePerWindGraph, "Damage per wind class", "Wind velocity [m/s]", "Damage [%]", false,
         100, PlotForm::Bars, false},
    };
    const SettingTyp setup = MakeSetup({16, 16, 8, true});
    const EvaluationResult data = Evaluated(setup, -1);
    for (const auto& c : cases) {
        // 1234 + 7 × 65535 yields measurement 7 through FromEvalNo, while the expected recorder
        // 1234 comes from the setup.
        const MatrixGraph g = Graph(c.kind, setup, data, {}, 1234 + 7 * 65535);
        EXPECT_EQ(g.Title, QString::fromUtf8(c.title));
        EXPECT_EQ(g.LeftTitle, QString::fromUtf8(c.left)) << c.kind;
        EXPECT_EQ(g.BottomTitle, QString::fromUtf8(c.bottom)) << c.kind;
        EXPECT_EQ(g.LogX, c.log) << c.kind;
        // Logarithmic axes start at 100, linear ones at 0.
        EXPECT_DOUBLE_EQ(g.XMin, c.log ? 100 : 0) << c.kind;
        EXPECT_DOUBLE_EQ(g.XMax, c.xMax) << c.kind;
        EXPECT_EQ(g.Plot, c.plot) << c.kind;
        EXPECT_EQ(g.RightAxis, c.rightAxis) << c.kind;
        EXPECT_TRUE(g.RightTitle.isEmpty()) << "no factor, no stress axis, kind " << c.kind;
        EXPECT_EQ(g.RecorderText, "Recorder No.: 1234");
        EXPECT_EQ(g.MeasurementText, "Measurement No.: 7");
    }
}

TEST(MatrixGraphContent, ClassAxisRunsFromZeroToOneBeyondTheLastClass) {
    const SettingTyp setup = MakeSetup({20, 12, 8, false});
    const EvaluationResult data = Evaluated(setup, -1);
    const MatrixGraph amplitude = Graph(AmplitudeClassesGraph, setup, data, {}, 0);
    // With 20 amplitude classes the axis runs to 21, and bars are 21 / 20 × 0.5 = 0.525 thick.
    EXPECT_DOUBLE_EQ(amplitude.YMax, 21);
    EXPECT_DOUBLE_EQ(amplitude.BarThickness, 21.0 / 20 * 0.5);
    EXPECT_EQ(amplitude.ClassLabels.size(), 20);
    const MatrixGraph wind = Graph(WindArrayGraph, setup, data, {}, 0);
    // Eight wind classes give an axis to 9 and bars 9 / 8 × 0.5 thick.
    EXPECT_DOUBLE_EQ(wind.YMax, 9);
    EXPECT_DOUBLE_EQ(wind.BarThickness, 9.0 / 8 * 0.5);
    // The maximum-amplitude graph has a point per frequency class on the amplitude axis.
    const MatrixGraph maximum = Graph(MaximumAmplitudeGraph, setup, data, {}, 0);
    EXPECT_DOUBLE_EQ(maximum.YMax, 21);
    // One point per frequency class: 12.
    EXPECT_EQ(maximum.Series.front().X.size(), 12u);
    EXPECT_DOUBLE_EQ(maximum.XTick, 20) << "ticks at 0, 20, 40 … of the axis to 156 Hz";
}

// The frequency axis of "Maximum amplitude" ends at the last class limit, whatever it is;
// its ticks stand at round numbers.
TEST(MatrixGraphContent, TickStepsAreRoundNumbers) {
    const struct {
        double span;
        double step;
    } cases[] = {{71, 10},   {156, 20},   {100, 10},     {35, 5}, {8, 1},
                 {2.4, 0.5}, {1000, 100}, {10000, 1000}, {0, 1}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RoundTickStep(c.span), c.step) << c.span;
    // With 5 as the second argument the step for 10000 grows from 1000 to 2000.
    EXPECT_DOUBLE_EQ(RoundTickStep(10000, 5), 2000);
}

TEST(MatrixGraphContent, StressAxisAndAllowedCyclesAppearWithAFactor) {
    const SettingTyp setup = MakeSetup({4, 16, 0, false});
    EvaluationResult data = Evaluated(setup, 20);
    data.AllowedCycles[0] = 5.77e6;
    for (GraphKind kind : {AmplitudeClassesGraph, AccumulatedCyclesGraph, MaximumAmplitudeGraph}) {
        const MatrixGraph g = Graph(kind, setup, data, {}, 0);
        EXPECT_EQ(g.RightTitle, "Bending stress [N/mm^2]") << kind;
        // The stress labels are the setup's upper amplitude limits times the factor, for each of
        // the three kinds that have a right axis.
        EXPECT_EQ(g.StressLabels, QStringList({"10.0", "20.0", "30.0", "40.0"})) << kind;
    }
    const MatrixGraph accumulated = Graph(AccumulatedCyclesGraph, setup, data, {}, 0);
    ASSERT_EQ(accumulated.Series.size(), 2u);
    EXPECT_EQ(accumulated.Legend, QStringList({"Measured", "Allowed (S-N curve)"}));
    EXPECT_DOUBLE_EQ(accumulated.Series[1].X[0], 5.77e6);
    // An amplitude class without allowed cycles is drawn at 1 so the log axis can show it, yet
    // ValueAt reports 0.
    EXPECT_DOUBLE_EQ(accumulated.Series[1].X[1], 1) << "no allowed cycles shows as 1";
    EXPECT_DOUBLE_EQ(accumulated.Series[1].ValueAt(1), 0) << "and is exported as none";

    const EvaluationStatus failed{false, "The measurement has no measured time."};
    // A status that is not computable drops the allowed curve, so the graph has one series and no
    // legend, and its reason becomes the Notice.
    const MatrixGraph uncomputed = Graph(AccumulatedCyclesGraph, setup, data, failed, 0);
    EXPECT_EQ(uncomputed.Series.size(), 1u);
    EXPECT_TRUE(uncomputed.Legend.isEmpty()) << "one curve needs no legend";
    EXPECT_EQ(uncomputed.Notice, failed.Reason);

    // Without a factor ("None") the window says where one is chosen; with one, or with a
    // reason why nothing was computed, it does not.
    EXPECT_TRUE(accumulated.ScreenNotice.isEmpty());
    EXPECT_TRUE(uncomputed.ScreenNotice.isEmpty());
    EvaluationResult none = data;
    none.Conductor.Factor = -1;
    // Setting the factor back to -1 gives no printed Notice but a ScreenNotice pointing to the
    // setup dialog.
    const MatrixGraph noFactor = Graph(AmplitudeClassesGraph, setup, none, {}, 0);
    EXPECT_TRUE(noFactor.Notice.isEmpty());
    EXPECT_EQ(noFactor.ScreenNotice,
              QStringLiteral("Evaluation \"None\": Evaluation \u203A Setup... computes damage and "
                             "lifetime."));
}

TEST(MatrixGraphSeries, CyclesPerYearSumFrequencyAndWindClassesAndShowNothingAsOne) {
    const SettingTyp setup = MakeSetup({4, 3, 2, false});
    EvaluationResult data;
    data.YearFactor = 10;
    data.Counts.PV[0][0][0] = 5;
    data.Counts.PV[0][2][1] = 7;
    data.Counts.PV[2][1][0] = 1;
    // PV is indexed amplitude, frequency, wind; only wind classes 0 and 1 exist here.
    data.Counts.PV[2][1][5] = 1000; // beyond the setup's wind classes: not counted
    const MatrixGraph amplitude = Graph(AmplitudeClassesGraph, setup, data, {}, 0);
    // Amplitude sums times 10: class 0 has 5 + 7 = 12, giving 120; class 2 has 1, giving 10;
    // classes 1 and 3 counted nothing and show as 1.
    EXPECT_EQ(amplitude.Series.front().X, (std::vector<double>{120, 1, 10, 1}));
    EXPECT_EQ(amplitude.Series.front().Y, (std::vector<double>{1, 2, 3, 4}));
    const MatrixGraph frequency = Graph(FrequencyClassesGraph, setup, data, {}, 0);
    // By frequency class: 5 × 10 = 50, 1 × 10 = 10, 7 × 10 = 70.
    EXPECT_EQ(frequency.Series.front().X, (std::vector<double>{50, 10, 70}));
}

TEST(MatrixGraphSeries, AccumulatedCyclesRiseFromTheHighestClassDownwards) {
    const SettingTyp setup = MakeSetup({16, 16, 0, false});
    const EvaluationResult data = Evaluated(setup, -1);
    const auto x = Graph(AccumulatedCyclesGraph, setup, data, {}, 0).Series.front().X;
    ASSERT_EQ(x.size(), 16u);
    // Each class accumulates itself and all higher classes, so values never rise towards higher
    // class indexes.
    for (std::size_t k = 0; k + 1 < x.size(); ++k)
        EXPECT_GE(x[k], x[k + 1]) << k;

    EvaluationResult empty;
    const auto none = Graph(AccumulatedCyclesGraph, setup, empty, {}, 0).Series.front().X;
    // With no counts every accumulated value shows as 1.
    EXPECT_EQ(none, std::vector<double>(16, 1.0));
}

TEST(MatrixGraphSeries, MaximumAmplitudeIsTheHighestCountedClassPerFrequencyClass) {
    const SettingTyp setup = MakeSetup({8, 4, 3, false});
    EvaluationResult data;
    data.Counts.PV[2][0][0] = 1;
    data.Counts.PV[5][0][2] = 3; // the highest class counts in whatever wind class
    data.Counts.PV[0][3][0] = 9;
    const GraphSeries s = Graph(MaximumAmplitudeGraph, setup, data, {}, 0).Series.front();
    EXPECT_EQ(s.X, (std::vector<double>{40, 80, 120, 160}));
    // Y is the 1-based number of the highest counted amplitude class. Frequency class 0 has
    // amplitude 5, so 6; class 3 has amplitude 0, so 1; classes 1 and 2 counted nothing and give
    // 0.
    EXPECT_EQ(s.Y, (std::vector<double>{6, 0, 0, 1}));
}

TEST(MatrixGraphSeries, PercentagesOfArraysAndDamageAddUpOrStayZero) {
    const SettingTyp setup = MakeSetup({4, 4, 4, true});
    EvaluationResult data;
    data.Counts.WindCounts = {1, 3, 0, 4};
    data.DamageByAmplitude[1] = 2e-12;
    data.DamageByAmplitude[2] = 6e-12;
    const auto wind = Graph(WindArrayGraph, setup, data, {}, 0).Series.front().X;
    // The wind counts sum to 8, so 1, 3, 0 and 4 become 12.5, 37.5, 0 and 50 percent.
    EXPECT_EQ(wind, (std::vector<double>{12.5, 37.5, 0, 50}));
    const auto temperature = Graph(TemperatureArrayGraph, setup, data, {}, 0).Series.front().X;
    EXPECT_EQ(temperature, std::vector<double>(12, 0.0)) << "no entries: all zero, no NaN";
    // A damage sum below 1e-10 is taken as 1, so tiny damages show as tiny shares.
    const auto damage = Graph(DamagePerAmplitudeGraph, setup, data, {}, 0).Series.front().X;
    // The damages sum to 8e-12, below 1e-10, so the divisor is 1: 2e-12 × 100 = 2e-10.
    EXPECT_NEAR(damage[1], 2e-10, 1e-24);
    data.DamageByAmplitude[1] = 0.01;
    data.DamageByAmplitude[2] = 0.03;
    const auto shares = Graph(DamagePerAmplitudeGraph, setup, data, {}, 0).Series.front().X;
    // Sum 0.04: 0.01 is 25 percent and 0.03 is 75 percent.
    EXPECT_EQ(shares, (std::vector<double>{0, 25, 75, 0}));
}

} // namespace
} // namespace talvero
