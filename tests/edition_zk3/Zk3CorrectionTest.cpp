#include "edition_zk3/Zk3Correction.h"

#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>

using namespace talvero::zk3;

namespace {

RealClassLimits Limits(double lowest, std::initializer_list<double> upper) {
    RealClassLimits limits;
    limits.n = static_cast<std::uint8_t>(upper.size());
    limits[1] = lowest;
    limits[2] = *std::prev(upper.end());
    int k = 3;
    for (const double u : upper)
        limits[k++] = u;
    return limits;
}

// A subspan of 50 m at 10000 N and 1 kg/m: first mode at exactly 1 Hz.
MeasurementData Bundle(double spacerDist) {
    MeasurementData d;
    d.TensionForce = 10000;
    d.ConductorWeight = 1;
    d.SubspanLength = 50;
    d.SpacerDist = spacerDist;
    return d;
}

std::uint64_t ColumnTotal(const PVMatrix& m, int nA, int f) {
    std::uint64_t total = 0;
    for (int a = 0; a < nA; ++a)
        total += m[a][f];
    return total;
}

} // namespace

TEST(SubspanCorrection, AnyMissingInputLeavesTheMatrixAsMeasured) {
    SettingTyp s;
    s.AmpliClasses = Limits(0, {1, 2, 3});
    s.FreqClasses = Limits(0, {5, 10});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double MeasurementData::*input;
        double value;
    };
    const Case cases[] = {
        {"force 0", &MeasurementData::TensionForce, 0},
        {"weight 0", &MeasurementData::ConductorWeight, 0},
        {"distance 0", &MeasurementData::SpacerDist, 0},
        {"subspan 0", &MeasurementData::SubspanLength, 0},
        {"subspan at the limit", &MeasurementData::SubspanLength, 0.001},
        {"negative weight", &MeasurementData::ConductorWeight, -1},
        {"force no number", &MeasurementData::TensionForce, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeasurementData d = Bundle(12.5);
        d.*c.input = c.value;
        int count = 1;
        for (int a = 0; a < 3; ++a)
            for (int f = 0; f < 2; ++f)
                d.PV[a][f] = static_cast<std::uint32_t>(count++);
        d.CorrectedPV[2][1] = 999; // stale from an earlier correction
        CorrectSubspanMatrix(s, d);
        EXPECT_EQ(d.ModeFrequency, -1);
        EXPECT_EQ(d.CorrectedPV, d.PV);
    }
}

TEST(SubspanCorrection, ModeFrequencyOfTheSubspan) {
    EXPECT_DOUBLE_EQ(SubspanModeFrequency(Bundle(10)), 1.0);
    MeasurementData d = Bundle(10);
    d.TensionForce = 40000; // twice the wave speed
    d.SubspanLength = 25;   // half the length
    EXPECT_DOUBLE_EQ(SubspanModeFrequency(d), 4.0);
}

// Sensor at a quarter of the subspan: mode 1 shows sin(pi/4) of the loop amplitude,
// mode 2 the whole of it. A count in the class of middle 1.5 mm therefore moves to the
// class holding 1.5 * sqrt(2) = 2.12 mm for mode 1 and stays for mode 2.
TEST(SubspanCorrection, ModeOfAFrequencyClassDecidesTheFactor) {
    SettingTyp s;
    s.AmpliClasses = Limits(0, {1, 2, 2.1, 2.2, 3});
    struct Case {
        double lower, upper; // the frequency class, its middle in Hz
        int mode;
    };
    const Case cases[] = {
        {0.1, 0.3, 1}, // rounds to mode 0, taken as 1
        {1.2, 1.6, 1}, // 1.4
        {1.0, 2.0, 2}, // 1.5: ties to even
        {2.0, 3.0, 2}, // 2.5: ties to even
        {6.0, 8.0, 2}, // 7: the subspan has no higher mode
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "middle " << (c.lower + c.upper) / 2);
        s.FreqClasses = Limits(c.lower, {c.upper});
        MeasurementData d = Bundle(12.5);
        d.PV[1][0] = 7;
        CorrectSubspanMatrix(s, d);
        EXPECT_DOUBLE_EQ(d.ModeFrequency, 1.0);
        const int expectedClass = c.mode == 1 ? 4 : 2; // 2.12 lies in 2.1..2.2
        for (int a = 0; a < 5; ++a)
            EXPECT_EQ(d.CorrectedPV[a][0], a + 1 == expectedClass ? 7u : 0u) << "class " << a + 1;
    }
}

TEST(SubspanCorrection, QuarterSubspanScalesByOneOverSinPiQuarter) {
    // Class limits just below and above 1.5 / sin(pi/4) = 2.1213 mm.
    SettingTyp s;
    s.FreqClasses = Limits(0.5, {1.5}); // middle 1 Hz, mode 1
    struct Case {
        double below, above;
        int expectedClass;
    };
    for (const Case& c : {Case{2.12, 2.123, 4}, Case{2.122, 2.2, 3}}) {
        s.AmpliClasses = Limits(0, {1, 2, c.below, c.above, 3});
        MeasurementData d = Bundle(12.5);
        d.PV[1][0] = 1;
        CorrectSubspanMatrix(s, d);
        EXPECT_EQ(d.CorrectedPV[static_cast<std::size_t>(c.expectedClass - 1)][0], 1u)
            << "limits " << c.below << ", " << c.above;
    }
}

// A spacer at 13 m of a 78 m subspan in mode 1 doubles the amplitude: sin(pi/6) = 1/2,
// and 1.5 mm becomes exactly 3.0 mm. A class holds what lies below its upper limit, so
// a value on the limit belongs to the class above.
TEST(SubspanCorrection, ACorrectedAmplitudeOnAnUpperLimitBelongsToTheClassAbove) {
    SettingTyp s;
    s.AmpliClasses = Limits(0, {1, 2, 3, 4, 5});
    s.FreqClasses = Limits(0.4, {0.9}); // middle 0.65 Hz, mode 1 at 0.641 Hz
    MeasurementData d;
    d.TensionForce = 10000;
    d.ConductorWeight = 1;
    d.SubspanLength = 78;
    d.SpacerDist = 13;
    d.PV[1][0] = 7; // class 2, middle 1.5 mm
    CorrectSubspanMatrix(s, d);
    EXPECT_EQ(d.CorrectedPV[3][0], 7u); // class 4: 3 <= 3.0 < 4
    EXPECT_EQ(d.CorrectedPV[2][0], 0u);
}

TEST(SubspanCorrection, CountsMoveOnlyBetweenAmplitudeClasses) {
    SettingTyp s;
    s.AmpliClasses = Limits(0.5, {1, 1.5, 2, 3, 4, 6});
    s.FreqClasses = Limits(0, {0.8, 1.3, 2, 4, 10, 30});
    MeasurementData d = Bundle(7.3);
    for (int a = 0; a < 6; ++a)
        for (int f = 0; f < 6; ++f)
            d.PV[a][f] = static_cast<std::uint32_t>(100 * a + 7 * f + 1);
    d.PV[5][3] = 4'000'000'000u;
    CorrectSubspanMatrix(s, d);
    bool moved = false;
    for (int f = 0; f < 6; ++f) {
        EXPECT_EQ(ColumnTotal(d.CorrectedPV, 6, f), ColumnTotal(d.PV, 6, f)) << "class " << f + 1;
        for (int a = 0; a < 6; ++a)
            moved = moved || d.CorrectedPV[a][f] != d.PV[a][f];
        // The correction only ever raises amplitudes, so the lowest class can only lose.
        EXPECT_LE(d.CorrectedPV[0][f], d.PV[0][f]);
    }
    EXPECT_TRUE(moved);
    // Above the top limit everything lands in the last class.
    EXPECT_GE(d.CorrectedPV[5][0], d.PV[5][0] + d.PV[4][0]);
}

TEST(SubspanCorrection, ATotalBeyondThirtyTwoBitsStaysAtTheLargestCount) {
    SettingTyp s;
    s.AmpliClasses = Limits(0, {1, 2, 3});
    s.FreqClasses = Limits(0.5, {1.5});
    MeasurementData d = Bundle(12.5);
    d.PV[1][0] = 4'000'000'000u; // 1.5 mm -> 2.12 mm, class 3
    d.PV[2][0] = 4'000'000'000u; // stays in the top class
    CorrectSubspanMatrix(s, d);
    EXPECT_EQ(d.CorrectedPV[2][0], std::numeric_limits<std::uint32_t>::max());
}

TEST(SubspanCorrection, ClassCountsBeyondTheRecordsAreCut) {
    SettingTyp s;
    s.AmpliClasses.n = 200;
    s.FreqClasses.n = 200;
    for (int i = 1; i < talvero::ClassLimitsSize; ++i) {
        s.AmpliClasses[i] = i;
        s.FreqClasses[i] = i;
    }
    MeasurementData d = Bundle(12.5);
    d.PV[31][31] = 3;
    CorrectSubspanMatrix(s, d); // must stay inside the 32 x 32 matrix
    EXPECT_EQ(ColumnTotal(d.CorrectedPV, 32, 31), 3u);
}
