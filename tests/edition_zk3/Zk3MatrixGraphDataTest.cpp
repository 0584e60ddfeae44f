/*
 * Checks BuildMatrixGraph, which turns a setup, a measurement and a key into a MatrixGraph for one
 * of three graph kinds, and checks BuildPageList. Measured() and Corrected() build the same
 * fixture measurement. They differ only in whether bundle inputs are applied before the fake
 * correction runs. The tests build graphs from both and compare titles, axis ranges, class labels
 * and the sums taken from CorrectedPV. Every graph is built fresh from MakeSetup(), so no test
 * depends on another.
 */
#include "edition_zk3/Zk3MatrixGraphData.h"
#include "Zk3GraphFixtures.h"

#include <gtest/gtest.h>

namespace talvero::zk3 {
namespace {

using test::FakeCorrection;
using test::MakeMeasurement;
using test::MakeSetup;

// The tests expect "Recorder No.: 1" and "Measurement No.: 3" from this key, so the first field is
// shown as the recorder number and the second as the measurement number.
constexpr MeasurementKey Key{1, 3};

// No bundle inputs reach the fake correction here, so the graphs carry "(measured)" titles and a
// series named "Measured".
MeasurementData Measured() {
    MeasurementData data = MakeMeasurement();
    FakeCorrection(MakeSetup(), data);
    return data;
}

// The bundle inputs go in before FakeCorrection runs, so the correction sees them; graphs from
// this data carry "(corrected)" titles and a series named "Corrected".
MeasurementData Corrected() {
    MeasurementData data = MakeMeasurement();
    ApplyBundleInputs(data, test::Bundle);
    FakeCorrection(MakeSetup(), data);
    return data;
}

TEST(Zk3MatrixGraph, TitlesSayWhetherTheCountsAreCorrected) {
    struct Case {
        Zk3GraphKind kind;
        const char* measured;
        const char* corrected;
        const char* left;
        const char* bottom;
    };
    // Frequency classes keep one title both ways, because the correction only moves counts between
    // amplitude classes (see the distribution test below).
    const Case cases[] = {
        {AmplitudeClassesKind, "Amplitude classes (measured)", "Amplitude classes (corrected)",
         "Amplitude (p-p) [mm]", "Number of cycles"},
        {FrequencyClassesKind, "Frequency classes", "Frequency classes", "Frequency [Hz]",
         "Number of cycles"},
        {MaximumAmplitudeKind, "Maximum amplitude (measured)", "Maximum amplitude (corrected)",
         "Amplitude (p-p) [mm]", "Frequency [Hz]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const MatrixGraph measured = BuildMatrixGraph(c.kind, MakeSetup(), Measured(), Key);
        const MatrixGraph corrected = BuildMatrixGraph(c.kind, MakeSetup(), Corrected(), Key);
        EXPECT_EQ(measured.Title, QString::fromUtf8(c.measured));
        EXPECT_EQ(corrected.Title, QString::fromUtf8(c.corrected));
        EXPECT_EQ(measured.LeftTitle, QString::fromUtf8(c.left));
        EXPECT_EQ(measured.BottomTitle, QString::fromUtf8(c.bottom));
        EXPECT_EQ(measured.RecorderText, "Recorder No.: 1");
        EXPECT_EQ(measured.MeasurementText, "Measurement No.: 3");
    }
    // A mode frequency of exactly 0 corrects nothing.
    MeasurementData zero = Measured();
    zero.ModeFrequency = 0;
    EXPECT_EQ(BuildMatrixGraph(AmplitudeClassesKind, MakeSetup(), zero, Key).Title,
              "Amplitude classes (measured)");
}

TEST(Zk3MatrixGraph, ClassAxesRangesAndTheBareRightAxis) {
    struct Case {
        Zk3GraphKind kind;
        bool logX;
        double xMin, xMax, xTick;
        double yMax;
        int points;
        bool rightAxis;
        const char* firstLabel;
        const char* lastLabel;
    };
    // The fixture has 10 amplitude and 8 frequency classes. The class graphs put counts on a log
    // axis from 1 to 1e8 and allow one class more on Y (11 and 9). The maximum amplitude graph
    // spans the eight 0.5 Hz frequency classes, 0 to 4 Hz.
    const Case cases[] = {
        {AmplitudeClassesKind, true, 1, 1e8, 10, 11, 10, true, "25.0", "250.0"},
        {FrequencyClassesKind, true, 1, 1e8, 10, 9, 8, false, "0.5", "4.0"},
        {MaximumAmplitudeKind, false, 0, 4, 0.5, 11, 8, true, "25.0", "250.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const MatrixGraph g = BuildMatrixGraph(c.kind, MakeSetup(), Corrected(), Key);
        EXPECT_EQ(g.LogX, c.logX);
        EXPECT_DOUBLE_EQ(g.XMin, c.xMin);
        EXPECT_DOUBLE_EQ(g.XMax, c.xMax);
        EXPECT_DOUBLE_EQ(g.XTick, c.xTick);
        EXPECT_DOUBLE_EQ(g.YMin, 0);
        EXPECT_DOUBLE_EQ(g.YMax, c.yMax);
        ASSERT_EQ(g.Series.size(), 1u);
        EXPECT_EQ(g.Series[0].X.size(), static_cast<std::size_t>(c.points));
        // The bar thickness is half the Y range per point; for amplitude classes that is 11 / 10 ×
        // 0.5 = 0.55.
        EXPECT_DOUBLE_EQ(g.BarThickness, c.yMax / c.points * 0.5);
        EXPECT_EQ(g.Plot, c.kind == MaximumAmplitudeKind ? PlotForm::Lines : PlotForm::Bars);
        EXPECT_EQ(g.RightAxis, c.rightAxis);
        EXPECT_TRUE(g.StressLabels.isEmpty());
        EXPECT_TRUE(g.RightTitle.isEmpty());
        EXPECT_EQ(g.ClassLabels.front(), QString::fromUtf8(c.firstLabel));
        EXPECT_EQ(g.ClassLabels.back(), QString::fromUtf8(c.lastLabel));
    }
}

// Every class has its label; the axis leaves some out where they would run together.
TEST(Zk3MatrixGraph, ClassLabelsHaveOneDecimalForEveryClass) {
    SettingTyp setup = MakeSetup();
    // Four even classes of 2.4 from 0 give the upper limits 2.4, 4.8, 7.2 and 9.6, each written
    // with one decimal.
    setup.AmpliClasses = test::EvenLimits(4, 0, 2.4);
    EXPECT_EQ(BuildMatrixGraph(AmplitudeClassesKind, setup, Measured(), Key).ClassLabels,
              QStringList({"2.4", "4.8", "7.2", "9.6"}));

    // Twenty classes of 12.5 end at 20 × 12.5 = 250.0; the first label already has its ".0"
    // dropped nowhere ("12.5", "25.0").
    setup.AmpliClasses = test::EvenLimits(20, 0, 12.5);
    const QStringList labels =
        BuildMatrixGraph(AmplitudeClassesKind, setup, Measured(), Key).ClassLabels;
    ASSERT_EQ(labels.size(), 20);
    EXPECT_EQ(labels[0], "12.5");
    EXPECT_EQ(labels[1], "25.0");
    EXPECT_EQ(labels[19], "250.0");
}

TEST(Zk3MatrixGraph, DistributionsSumTheCorrectedMatrixAndShowNothingAsOne) {
    const MeasurementData data = Corrected();
    const MatrixGraph amplitudes = BuildMatrixGraph(AmplitudeClassesKind, MakeSetup(), data, Key);
    const MatrixGraph frequencies = BuildMatrixGraph(FrequencyClassesKind, MakeSetup(), data, Key);
    // Each amplitude class's X is its row sum over the 8 frequency classes. An empty class is
    // drawn at 1, the lowest value of the log axis, because a count of 0 cannot sit on it.
    for (int a = 0; a < 10; ++a) {
        double sum = 0;
        for (int f = 0; f < 8; ++f)
            sum += data.CorrectedPV[a][f];
        EXPECT_DOUBLE_EQ(amplitudes.Series[0].X[a], sum > 0 ? sum : 1) << "class " << a + 1;
        // Y is the 1-based class number, so bars stack from class 1 at Y = 1 up to class 10.
        EXPECT_DOUBLE_EQ(amplitudes.Series[0].Y[a], a + 1);
    }
    // The correction moved every count one class up: class 1 is empty, class 2 holds
    // what class 1 measured.
    EXPECT_DOUBLE_EQ(amplitudes.Series[0].X[0], 1);
    // ValueAt gives the real count, 0, where the drawn X is 1.
    EXPECT_DOUBLE_EQ(amplitudes.Series[0].ValueAt(0), 0) << "exported as the nothing it is";
    EXPECT_EQ(amplitudes.Series[0].Name, "Corrected");
    const MatrixGraph measured =
        BuildMatrixGraph(AmplitudeClassesKind, MakeSetup(), Measured(), Key);
    // The corrected class 2 holds exactly what the measured class 1 held.
    EXPECT_DOUBLE_EQ(amplitudes.Series[0].X[1], measured.Series[0].X[0]);

    // Correction moves counts between amplitude classes only: the frequency sums stay.
    const MatrixGraph measuredF =
        BuildMatrixGraph(FrequencyClassesKind, MakeSetup(), Measured(), Key);
    // The whole frequency series is compared element by element, not only its sum.
    EXPECT_EQ(frequencies.Series[0].X, measuredF.Series[0].X);
    EXPECT_DOUBLE_EQ(frequencies.Series[0].X[7], 1) << "frequency class 8 has no counts";
    EXPECT_DOUBLE_EQ(frequencies.Series[0].ValueAt(7), 0);
    EXPECT_EQ(measuredF.Series[0].Name, "Measured");
}

TEST(Zk3MatrixGraph, MaximumAmplitudeIsTheHighestClassWithCountsPerFrequency) {
    MeasurementData data = Measured();
    // Amplitude class 9 in frequency class 3 now has a count, so Y[2] becomes 9. The other used
    // columns reach class 6 at most.
    data.CorrectedPV[8][2] = 1; // a single cycle high up in frequency class 3
    data.CorrectedPV[9][6] = 0; // no change: class 10 was empty anyway
    const MatrixGraph g = BuildMatrixGraph(MaximumAmplitudeKind, MakeSetup(), data, Key);
    const GraphSeries& s = g.Series[0];
    ASSERT_EQ(s.X.size(), 8u);
    for (int f = 0; f < 8; ++f)
        EXPECT_DOUBLE_EQ(s.X[f], 0.5 * (f + 1)) << "X is the class's upper frequency";
    EXPECT_EQ(s.Y, std::vector<double>({6, 6, 9, 6, 6, 6, 6, 0}))
        << "frequency class 8 has no counts: its point lies at 0";

    // A default-built measurement holds no counts, so every frequency class's maximum lies at 0.
    const MeasurementData empty = [] {
        MeasurementData d;
        FakeCorrection(MakeSetup(), d);
        return d;
    }();
    const MatrixGraph none = BuildMatrixGraph(MaximumAmplitudeKind, MakeSetup(), empty, Key);
    EXPECT_EQ(none.Series[0].Y, std::vector<double>(8, 0.0));
}

// All three kinds are listed, and paging stops at the ends: Next on the last kind stays at 2 and
// Previous on the first stays at 0.
TEST(Zk3MatrixGraph, AllThreePagesAreAlwaysOffered) {
    const PageList pages = BuildPageList();
    EXPECT_EQ(pages.Kinds, QList<int>({0, 1, 2}));
    EXPECT_EQ(pages.Next(2), 2);
    EXPECT_EQ(pages.Previous(0), 0);
}

} // namespace
} // namespace talvero::zk3
