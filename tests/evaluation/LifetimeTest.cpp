/*
 * Tests the lifetime evaluation step by step and as a whole. The steps are PowerOf,
 * ComputeAllowedCycles on the S-N curve, and ComputeYearFactor, which scales one recording to a
 * year. Evaluate chains them on its own copy of the recorded counts. Setups, results and inputs
 * come from the shared fixtures and are changed per case, so each expectation follows from the few
 * values that case sets. Bad input must give a reason text, a factor of -1, cleared damage and
 * lifetime, and only finite values.
 */
#include "evaluation/Lifetime.h"
#include "EvaluationFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace talvero;
using namespace talvero::test;

namespace {

// True only if every scalar, every per-class and per-wind array and every extrapolated matrix in
// the result is finite. The undefined and extreme cases use it to check that no NaN or infinity is
// left behind.
bool AllFinite(const EvaluationResult& d) {
    auto ok = [](double v) { return std::isfinite(v); };
    for (double v : {d.A, d.B, d.Y, d.Z, d.M, d.Conductor.Dout, d.Conductor.E, d.Conductor.Area,
                     d.Conductor.EI, d.Conductor.Stress, d.Conductor.Temp, d.Conductor.Factor,
                     d.Conductor.Dist, d.LifetimePV, d.LifetimeRF, d.VibrationHoursPerYear,
                     d.MeasuredHours, d.YearFactor, d.CyclesPerYear})
        if (!ok(v)) return false;
    for (const auto* a :
         {&d.AllowedCycles, &d.ClassStress, &d.DamageByAmplitude, &d.DamageByFrequency})
        for (double v : *a)
            if (!ok(v)) return false;
    for (double v : d.DamageByWind)
        if (!ok(v)) return false;
    for (const auto& a : d.ExtrapolatedPV)
        for (const auto& f : a)
            for (double v : f)
                if (!ok(v)) return false;
    for (const auto& a : d.ExtrapolatedRF)
        for (double v : a)
            if (!ok(v)) return false;
    return true;
}

// Amplitude classes chosen for the S-N curve's two branches with K = 20: class 2
// (100-150 µm) gives 2.5 N/mm², class 4 (700-860 µm) exactly M = 15.6, class 6
// (900-1100 µm) 20 N/mm².
SettingTyp SNSetup() {
    SettingTyp s = OneDaySetup();
    s.AmpliClasses = Limits({0, 100, 150, 700, 860, 900, 1100});
    return s;
}

// The whole evaluation on the result's own counts and filter switch, as the steps' tests
// set them up; the setup becomes the evaluated one.
EvaluationStatus RunEvaluation(SettingTyp& s, EvaluationResult& d, const EvaluationInput& in) {
    const auto counts = std::make_unique<MeasurementData>(d.Counts);
    d = Evaluate(s, *counts, in, d.DiscardImplausible);
    s = d.Setup;
    return d.Status;
}

} // namespace

TEST(PowerOf, FollowsItsRulesForTinyAndNegativeValues) {
    struct Case {
        double base, exponent, expected;
    };
    // Tiny magnitudes count as zero: a base of ±1e-40 gives 0 and an exponent of ±1e-40 gives 1,
    // while a zero base wins over a zero exponent (0^0 gives 0). A negative base keeps its sign
    // for integral exponents (-2^3 = -8, -2^-1 = -0.5) and gives 0 for a non-integral exponent. -2
    // raised to 3e9 also gives 0.
    const Case cases[] = {
        {0, 5, 0},      {1e-40, 2, 0},     {-1e-40, 3, 0},   {0, 0, 0},
        {2, 0, 1},      {2, 1e-40, 1},     {-2, -1e-40, 1},  {2, 3, 8},
        {4, 0.5, 2},    {0.02, 2, 0.0004}, {-2, 3, -8},      {-2, 2, 4},
        {-2, -1, -0.5}, {-2, 0.5, 0},      {-8, 1.0 / 3, 0}, {-2, 3e9, 0},
    };
    // The tolerance scales with the expected value, so every expected 0 must be met exactly.
    for (const auto& c : cases)
        EXPECT_NEAR(PowerOf(c.base, c.exponent), c.expected, 1e-12 * std::abs(c.expected))
            << c.base << " ^ " << c.exponent;
}

TEST(ComputeAllowedCycles, SolvesEitherBranchOfTheSNCurve) {
    SettingTyp s = SNSetup();
    auto d = OneDayResult();
    *d = EvaluationResult{};
    d->A = 450, d->B = 263, d->Y = -0.2, d->Z = -0.17, d->M = 15.6;
    d->Conductor.Factor = 20;
    ASSERT_TRUE(ComputeAllowedCycles(s, *d).Computable);

    // Class stress is the class midpoint times the factor over 1000: 125 µm × 20 / 1000 = 2.5, 780
    // × 20 / 1000 = 15.6 and 1000 × 20 / 1000 = 20. Indices are zero-based, so [1] is class 2.
    EXPECT_DOUBLE_EQ(d->ClassStress[1], 2.5);
    // Below M the curve uses B and Z: (2.5 / 263)^(1 / -0.17) ≈ 7.84e11.
    EXPECT_NEAR(d->AllowedCycles[1] / 7.84e11, 1, 0.005);
    EXPECT_NEAR(d->AllowedCycles[1], std::pow(2.5 / 263, 1 / -0.17), 1e-6 * 7.84e11);
    EXPECT_DOUBLE_EQ(d->ClassStress[3], 15.6);
    EXPECT_NEAR(d->AllowedCycles[3], std::pow(15.6 / 450, -5), 1e-3); // equal to M: A and Y
    EXPECT_DOUBLE_EQ(d->ClassStress[5], 20);
    // At 20, above M, it uses A and Y: (20 / 450)^(1 / -0.2) = 0.0444^-5 ≈ 5.77e6.
    EXPECT_NEAR(d->AllowedCycles[5] / 5.77e6, 1, 0.005);
}

TEST(ComputeAllowedCycles, CompletesTheTopOfTheAmplitudeClasses) {
    SettingTyp s = SNSetup();
    s.AmpliClasses[8] = 0; // last upper limit missing, as the recorder sends them
    auto d = OneDayResult();
    d->A = 450, d->B = 263, d->Y = -0.2, d->Z = -0.17, d->M = 15.6;
    d->Conductor.Factor = 20;
    // The setup is passed by reference, and the zero top limit is filled in there.
    ComputeAllowedCycles(s, *d);
    // The top limit comes back as 1100, so class 6 keeps its 1000 µm midpoint and its stress of
    // 20.
    EXPECT_EQ(s.AmpliClasses.Upper(6), 1100);
    EXPECT_DOUBLE_EQ(d->ClassStress[5], 20);
}

TEST(ComputeYearFactor, BothWaysToOneDay) {
    struct Case {
        const char* name;
        int cycleTime, duration;
        unsigned measCount;
        double first, last;
    };
    // Continuous recording takes the time from FirstMeas to LastMeas, one day here. Cycled
    // recording takes MeasCount × Duration, 8640 × 10 s = 86400 s, and ignores the equal dates.
    // Either way 24 measured hours give a year factor of 365.
    const Case cases[] = {
        {"continuous, one day apart", 0, 10, 0, 46000.25, 46001.25},
        {"cycles of 600 s, 10 s each", 600, 10, 8640, 46000, 46000},
    };
    for (const auto& c : cases) {
        SettingTyp s = OneDaySetup();
        s.CycleTime = static_cast<std::uint16_t>(c.cycleTime);
        s.Duration = static_cast<std::uint8_t>(c.duration);
        auto d = OneDayResult();
        d->Counts.MeasCount = c.measCount;
        d->Counts.FirstMeas = c.first;
        d->Counts.LastMeas = c.last;
        d->Counts.PV[0][1][0] = 1000; // 10-20 Hz: 15 Hz mid
        ASSERT_TRUE(ComputeYearFactor(s, *d).Computable) << c.name;
        EXPECT_NEAR(d->MeasuredHours, 24, 1e-9) << c.name;
        EXPECT_NEAR(d->YearFactor, 365, 1e-9) << c.name;
        // 1000 counts × 365 gives 365000 cycles a year. At the 15 Hz class midpoint they take
        // 365000 / 15 seconds, divided by 3600 for hours.
        EXPECT_NEAR(d->CyclesPerYear, 365000, 1e-6) << c.name;
        EXPECT_NEAR(d->VibrationHoursPerYear, 365000.0 / 15 / 3600, 1e-9) << c.name;
    }
}

TEST(ComputeYearFactor, PlausibilityFilterZeroesOnlyImpossibleCellsWhenOn) {
    // 10-20 Hz over 24 hours can give at most 15 × 24 × 3600 × 10 = 12 960 000 cycles.
    struct Case {
        std::uint32_t count;
        bool filter;
        std::uint32_t kept;
    };
    // One count over the bound is zeroed when filtering and kept otherwise, and the uint32 maximum
    // is zeroed too. Cycles per year follow whatever was kept.
    const Case cases[] = {
        {12960000, true, 12960000},
        {12960001, true, 0},
        {12960001, false, 12960001},
        {4294967295u, true, 0},
    };
    for (const auto& c : cases) {
        SettingTyp s = OneDaySetup();
        auto d = OneDayResult();
        d->DiscardImplausible = c.filter;
        // PV is indexed by amplitude, frequency and wind class: amplitude class 3, the 10-20 Hz
        // class and the first wind index.
        d->Counts.PV[2][1][0] = c.count;
        ComputeYearFactor(s, *d);
        EXPECT_EQ(d->Counts.PV[2][1][0], c.kept) << c.count << " filter " << c.filter;
        EXPECT_NEAR(d->CyclesPerYear, 365.0 * c.kept, 1e-3);
    }
}

TEST(ComputeYearFactor, LastFrequencyClassEndsAtTopWithoutChangingTheSetup) {
    SettingTyp s = OneDaySetup();
    s.FreqClasses[6] = 0; // upper limit of class 3 not yet completed; Top = 40
    // Unlike the amplitude top in ComputeAllowedCycles, the missing frequency limit is only
    // assumed for the computation and is not written back.
    const SettingTyp before = s;
    auto d = OneDayResult();
    d->Counts.PV[0][2][0] = 300; // 20-40 Hz: 30 Hz mid
    ComputeYearFactor(s, *d);
    EXPECT_EQ(s, before);
    // 300 counts × 365 at 30 Hz take 300 × 365 / 30 seconds a year.
    EXPECT_NEAR(d->VibrationHoursPerYear, 300.0 * 365 / 30 / 3600, 1e-9);
}

TEST(RunEvaluation, AccumulatesDamageByMinersRule) {
    SettingTyp s = SNSetup();
    auto d = OneDayResult();
    d->Counts.PV[1][0][0] = 100;  // 2.5 N/mm², 5-10 Hz
    d->Counts.PV[5][2][0] = 10;   // 20 N/mm², 20-40 Hz
    d->Counts.PV[5][2][3] = 5000; // wind class 4: ignored without wind classes
    const auto status = RunEvaluation(s, *d, FactorInput(20));
    ASSERT_TRUE(status.Computable) << status.Reason.toStdString();

    // Daily counts scale by 365: 100 a day gives 36500 a year in class 2, and 10 a day gives 3650
    // in class 6. Each class's damage is its yearly count over its allowed cycles, and the
    // lifetime is one over the summed damage.
    const double n2 = std::pow(2.5 / 263, 1 / -0.17), n6 = std::pow(20.0 / 450, -5);
    const double d2 = 36500 / n2, d6 = 3650 / n6;
    EXPECT_NEAR(d->DamageByAmplitude[1], d2, 1e-12 * d2);
    EXPECT_NEAR(d->DamageByAmplitude[5], d6, 1e-12 * d6);
    EXPECT_NEAR(d->DamageByFrequency[0], d2, 1e-12 * d2);
    EXPECT_NEAR(d->DamageByFrequency[2], d6, 1e-12 * d6);
    EXPECT_NEAR(d->LifetimePV, 1 / (d2 + d6), 1e-9 / (d2 + d6));
    // Extrapolated counts keep the wind index, and the count at wind index 3 is dropped.
    EXPECT_DOUBLE_EQ(d->ExtrapolatedPV[1][0][0], 36500);
    EXPECT_DOUBLE_EQ(d->ExtrapolatedPV[5][2][3], 0);
    for (double w : d->DamageByWind)
        EXPECT_EQ(w, 0); // no damage by wind without wind classes
    EXPECT_DOUBLE_EQ(d->Conductor.Factor, 20);
    EXPECT_DOUBLE_EQ(d->A, 450);
    EXPECT_DOUBLE_EQ(d->M, 15.6);
}

TEST(RunEvaluation, WithWindClassesDamageIsSplitByWindClass) {
    SettingTyp s = SNSetup();
    s.HasWind = true;
    // Four limits give three wind classes, at indices 0 to 2.
    s.WindClasses = Limits({0, 5, 10, 15});
    auto d = OneDayResult();
    d->Counts.PV[5][2][0] = 10;
    d->Counts.PV[5][2][2] = 30;
    d->Counts.PV[5][2][3] = 1000; // beyond the 3 wind classes
    d->Counts.RF[5][2] = 40;
    ASSERT_TRUE(RunEvaluation(s, *d, FactorInput(20, true)).Computable);
    const double n6 = std::pow(20.0 / 450, -5);
    // Wind index 0 holds 10 counts a day and index 2 holds 30, which gives three times the damage.
    // Index 3 lies beyond the classes and adds none.
    EXPECT_NEAR(d->DamageByWind[0], 3650 / n6, 1e-15);
    EXPECT_DOUBLE_EQ(d->DamageByWind[1], 0);
    EXPECT_NEAR(d->DamageByWind[2], 3 * 3650 / n6, 1e-15);
    EXPECT_DOUBLE_EQ(d->DamageByWind[3], 0);
    // PV damage sums to (10 + 30) × 365 / n6 = 4 × 3650 / n6. Rainflow damage is 40 × 365 / n6
    // from the 40 rainflow counts of the same stress class.
    EXPECT_NEAR(d->LifetimePV, n6 / (4 * 3650), 1e-6);
    EXPECT_NEAR(d->LifetimeRF, n6 / (40 * 365), 1e-6);
    EXPECT_TRUE(d->UseRainflow);
}

TEST(RunEvaluation, RainflowOnlyFromVersion40) {
    struct Case {
        int sw;
        bool rainflowComputed;
    };
    // Software versions before 40 give no rainflow results, and versions 40 and later do.
    for (const Case& c : {Case{39, false}, Case{40, true}, Case{42, true}}) {
        SettingTyp s = SNSetup();
        s.SWVersion = static_cast<std::uint16_t>(c.sw);
        auto d = OneDayResult();
        d->Counts.PV[5][2][0] = 10;
        d->Counts.RF[5][0] = 10;
        ASSERT_TRUE(RunEvaluation(s, *d, FactorInput(20, true)).Computable);
        if (c.rainflowComputed) {
            // The 10 rainflow counts in class 6 match the 10 PV counts there, so the two lifetimes
            // agree even though the rainflow count sits at a different frequency index.
            EXPECT_NEAR(d->LifetimeRF, d->LifetimePV, 1e-9) << c.sw;
            EXPECT_DOUBLE_EQ(d->ExtrapolatedRF[5][0], 3650) << c.sw;
        } else {
            EXPECT_EQ(d->LifetimeRF, 0) << c.sw;
            EXPECT_EQ(d->ExtrapolatedRF[5][0], 0) << c.sw;
        }
    }
}

TEST(RunEvaluation, UseCodeNoneComputesOnlyTheYearFigures) {
    SettingTyp s = SNSetup();
    // A missing top limit that the stress steps would complete; here it must stay missing.
    s.AmpliClasses[8] = 0;
    const SettingTyp before = s;
    auto counts = std::make_unique<MeasurementData>();
    counts->FirstMeas = 46000.0;
    counts->LastMeas = 46001.0;
    counts->PV[0][1][0] = 12960001; // removed by the filter even without a factor
    counts->PV[0][1][1] = 100;
    const MeasurementData recorded = *counts;

    auto in = TwoLayerInput();
    // Use code 19, which the option tests give for 'none' with --rainflow, computes only the
    // measured time and the year figures.
    in.Evals.Use = 19;
    const EvaluationInput inputBefore = in;
    const auto d = std::make_unique<EvaluationResult>(Evaluate(s, *counts, in, true));
    EXPECT_TRUE(d->Status.Computable);
    // With no factor step, the factor stays -1.
    EXPECT_EQ(d->Conductor.Factor, -1);
    EXPECT_NEAR(d->MeasuredHours, 24, 1e-9);
    EXPECT_NEAR(d->YearFactor, 365, 1e-9);
    // The filter still runs: the 12960001 count exceeds the 12960000 bound for 10-20 Hz over a
    // day.
    EXPECT_EQ(d->Counts.PV[0][1][0], 0u);
    EXPECT_NEAR(d->CyclesPerYear, 0, 1e-9); // wind index 2 does not count without wind
    EXPECT_TRUE(d->UseRainflow);
    // Nothing but the year figures: no stress, damage or lifetime of any earlier setup.
    EXPECT_EQ(d->LifetimePV, 0);
    EXPECT_EQ(d->A, 0);
    for (double v : d->AllowedCycles)
        EXPECT_EQ(v, 0);
    EXPECT_EQ(d->Setup, before); // no Top completion without the stress steps

    // The evaluation reads its inputs and writes none of them.
    EXPECT_TRUE(*counts == recorded);
    EXPECT_EQ(s, before);
    EXPECT_EQ(in.Evals.Use, inputBefore.Evals.Use);
}

TEST(Evaluate, LeavesTheRecordedCountsAsTheyWere) {
    const SettingTyp s = SNSetup();
    auto counts = std::make_unique<MeasurementData>();
    counts->FirstMeas = 46000.0;
    counts->LastMeas = 46001.0;
    counts->PV[2][1][0] = 900000000; // far beyond what 15 Hz can give in a day
    counts->PV[1][0][0] = 100;
    const MeasurementData recorded = *counts;
    const auto filtered =
        std::make_unique<EvaluationResult>(Evaluate(s, *counts, FactorInput(20), true));
    // Filtering acts on the result's own copy of the counts.
    EXPECT_EQ(filtered->Counts.PV[2][1][0], 0u);
    EXPECT_TRUE(*counts == recorded);
    const auto unfiltered =
        std::make_unique<EvaluationResult>(Evaluate(s, *counts, FactorInput(20), false));
    EXPECT_EQ(unfiltered->Counts.PV[2][1][0], 900000000u);
    EXPECT_GT(unfiltered->CyclesPerYear, filtered->CyclesPerYear);
}

TEST(RunEvaluation, AnEmptyMatrixGivesNoDamageAndAnUnboundedLifetime) {
    SettingTyp s = SNSetup();
    auto d = OneDayResult();
    // Nothing recorded, so no damage.
    const auto status = RunEvaluation(s, *d, FactorInput(20));
    ASSERT_TRUE(status.Computable);
    // A lifetime without damage is marked by a finite value that IsUnboundedLifetime recognises
    // and that is above 100. An ordinary large value such as 1e6 is not taken for it.
    EXPECT_TRUE(IsUnboundedLifetime(d->LifetimePV));
    EXPECT_TRUE(IsUnboundedLifetime(d->LifetimeRF));
    EXPECT_GT(d->LifetimePV, 100);
    for (double v : d->DamageByAmplitude)
        EXPECT_EQ(v, 0);
    EXPECT_TRUE(AllFinite(*d));
    EXPECT_FALSE(IsUnboundedLifetime(1e6));
}

TEST(RunEvaluation, UndefinedCasesGiveFiniteResultsAndAReason) {
    struct Case {
        const char* name;
        std::function<void(SettingTyp&, EvaluationResult&, EvaluationInput&)> change;
        const char* reasonPart;
    };
    // Each case breaks a single input. The time cases fail on the duration. The layer and stress
    // cases start from TwoLayerInput so that the evaluation reaches the layer checks. The rest
    // break the factor, the curve parameters or a class limit.
    const Case cases[] = {
        {"no measured time",
         [](SettingTyp&, EvaluationResult& d, EvaluationInput&) {
             d.Counts.LastMeas = d.Counts.FirstMeas;
         },
         "duration is zero"},
        {"last before first",
         [](SettingTyp&, EvaluationResult& d, EvaluationInput&) {
             d.Counts.LastMeas = d.Counts.FirstMeas - 1;
         },
         "duration is zero"},
        {"dates not numbers",
         [](SettingTyp&, EvaluationResult& d, EvaluationInput&) {
             d.Counts.LastMeas = std::nan("");
         },
         "duration is zero"},
        {"no measurement taken",
         [](SettingTyp& s, EvaluationResult& d, EvaluationInput&) {
             s.CycleTime = 600;
             d.Counts.MeasCount = 0;
         },
         "no measurement"},
        {"no layers",
         [](SettingTyp&, EvaluationResult&, EvaluationInput& in) {
             in = TwoLayerInput();
             in.Layers.clear();
         },
         "No strand layers"},
        {"zero tensile stress",
         [](SettingTyp&, EvaluationResult&, EvaluationInput& in) {
             in = TwoLayerInput();
             in.Evals.Stress = 0;
         },
         "tensile stress"},
        {"zero factor",
         [](SettingTyp&, EvaluationResult&, EvaluationInput& in) { in.Evals.Factor = 0; },
         "factor entered"},
        {"A zero", [](SettingTyp&, EvaluationResult&, EvaluationInput& in) { in.Evals.A = 0; },
         "A and B"},
        {"B negative",
         [](SettingTyp&, EvaluationResult&, EvaluationInput& in) { in.Evals.B = -263; }, "A and B"},
        {"Y zero", [](SettingTyp&, EvaluationResult&, EvaluationInput& in) { in.Evals.Y = 0; },
         "Y and Z"},
        {"Z not a number",
         [](SettingTyp&, EvaluationResult&, EvaluationInput& in) { in.Evals.Z = std::nan(""); },
         "Y and Z"},
        {"a class of zero stress",
         [](SettingTyp& s, EvaluationResult&, EvaluationInput&) {
             s.AmpliClasses = Limits({0, 0, 150});
         },
         "amplitude class 1"},
    };
    for (const auto& c : cases) {
        SettingTyp s = SNSetup();
        auto d = OneDayResult();
        d->Counts.PV[5][2][0] = 10;
        d->Counts.RF[5][0] = 10;
        d->LifetimePV = 33; // from an earlier evaluation
        d->DamageByAmplitude.fill(0.25);
        EvaluationInput in = FactorInput(20);
        c.change(s, *d, in);
        const auto status = RunEvaluation(s, *d, in);
        EXPECT_FALSE(status.Computable) << c.name;
        EXPECT_TRUE(status.Reason.contains(QLatin1String(c.reasonPart)))
            << c.name << ": " << status.Reason.toStdString();
        EXPECT_TRUE(AllFinite(*d)) << c.name;
        // A failed evaluation must clear what an earlier one left: factor -1, lifetime 0 and zero
        // damage.
        EXPECT_EQ(d->Conductor.Factor, -1) << c.name;
        EXPECT_EQ(d->LifetimePV, 0) << c.name;
        EXPECT_EQ(d->DamageByAmplitude[0], 0) << c.name;
    }
}

TEST(RunEvaluation, ExtremeCountsAndStressesStayFinite) {
    struct Case {
        const char* name;
        double factor, z;
    };
    // The first case puts every cell at the uint32 maximum over one measured second with the
    // filter off. The second adds a tiny stress ratio raised to 1 / -0.01 = -100, which is far
    // beyond the range of a double.
    for (const Case& c : {Case{"huge counts in a split second", 20, -0.17},
                          Case{"stress far below the curve", 1e-3, -0.01}}) {
        SettingTyp s = SNSetup();
        // One measurement of one second, within a cycle of an hour.
        s.CycleTime = 3600;
        s.Duration = 1;
        auto d = OneDayResult();
        d->Counts.MeasCount = 1;
        d->DiscardImplausible = false;
        for (auto& a : d->Counts.PV)
            for (auto& f : a)
                f.fill(4294967295u);
        for (auto& a : d->Counts.RF)
            a.fill(4294967295u);
        EvaluationInput in = FactorInput(c.factor);
        in.Evals.Z = c.z;
        const auto status = RunEvaluation(s, *d, in);
        EXPECT_TRUE(AllFinite(*d)) << c.name;
        // Either outcome is allowed, but a computable one must have a positive lifetime.
        if (status.Computable) {
            EXPECT_GT(d->LifetimePV, 0) << c.name;
        }
    }
}

TEST(RunEvaluation, ClassLimitsThatDoNotRiseOrNoRecorderHoldsAreNotComputable) {
    constexpr int Max = std::numeric_limits<std::int32_t>::max();
    constexpr int Min = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* name;
        ClassLimits amplitude;
        ClassLimits frequency;
        const char* reason;
    };
    // Limits must rise strictly from class to class and stay within what the recorder can hold.
    // The reason names the class, and for a range problem it also names the limit.
    const Case cases[] = {
        {"decreasing", Limits({0, 100, 150, 120}), Limits({5, 10, 20, 40}),
         "amplitude class 3 does not rise above class 2"},
        {"zero width", Limits({0, 100, 100, 150}), Limits({5, 10, 20, 40}),
         "amplitude class 2 does not rise above class 1"},
        {"all zero", Limits({0, 0, 0, 0}), Limits({5, 10, 20, 40}),
         "amplitude class 1 does not rise above the lowest value"},
        {"frequency falls", Limits({0, 50, 100, 150}), Limits({5, 40, 20, 60}),
         "frequency class 2 does not rise above class 1"},
        {"beyond 32 bits", Limits({0, 50, 100, Max}), Limits({5, 10, 20, 40}),
         "amplitude class 3 has the limit 2147483647"},
        {"negative", Limits({Min, 50, 100, 150}), Limits({5, 10, 20, 40}),
         "amplitude class 1 has the limit -2147483648"},
        {"frequency above the recorder's", Limits({0, 50, 100, 150}), Limits({5, 10, 20, 4000}),
         "frequency class 3 has the limit 4000"},
    };
    for (const auto& c : cases) {
        SettingTyp s = OneDaySetup();
        s.AmpliClasses = c.amplitude;
        s.FreqClasses = c.frequency;
        auto d = OneDayResult();
        d->Counts.PV[1][0][0] = 100;
        const auto status = RunEvaluation(s, *d, FactorInput(20));
        EXPECT_FALSE(status.Computable) << c.name;
        EXPECT_TRUE(status.Reason.contains(QLatin1String(c.reason)))
            << c.name << ": " << status.Reason.toStdString();
        EXPECT_EQ(d->LifetimePV, 0) << c.name;
        EXPECT_EQ(d->Conductor.Factor, -1) << c.name;
    }
    // Rising limits at the ends of the recorder's range still evaluate.
    SettingTyp s = OneDaySetup();
    // Amplitude limits up to 514000 and frequency limits up to 1000, starting from 0, are
    // accepted.
    s.AmpliClasses = Limits({0, 1, 2000, 514000});
    s.FreqClasses = Limits({0, 1, 999, 1000});
    auto d = OneDayResult();
    EXPECT_TRUE(RunEvaluation(s, *d, FactorInput(20)).Computable);
}
