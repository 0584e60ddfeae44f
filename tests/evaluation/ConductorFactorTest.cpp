/*
 * Checks LoadConductorData, which fills a ConductorData from an EvaluationInput's strand layers,
 * materials and evaluation row, and PoffenbergerSwartFactor, which computes Factor from that data.
 * The row's Use code picks the path. Codes 1 and 17 take Area and EI from the row, 2 and 18 keep
 * only an entered factor, and 3, 19 and 7 set Factor to −1 and touch nothing else. Other codes sum
 * Area and EI over the layers. Each undefined input must come back not computable, with a reason
 * naming its cause and Factor set to −1; Finite checks that no infinity or NaN is left behind.
 */
#include "evaluation/ConductorFactor.h"
#include "EvaluationFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace talvero;
using namespace talvero::test;

namespace {

bool Finite(const ConductorData& c) {
    for (double v : {c.Dout, c.E, c.Area, c.EI, c.Stress, c.Temp, c.Factor, c.Dist})
        if (!std::isfinite(v)) return false;
    return true;
}

} // namespace

TEST(LoadConductorData, SumsAreaAndStiffnessOverTheLayers) {
    ConductorData c;
    const auto status = LoadConductorData(TwoLayerInput(), c);
    ASSERT_TRUE(status.Computable) << status.Reason.toStdString();
    // Two layers of 7 strands, each 3 mm across, give 14·π·3²/4 ≈ 98.96 mm².
    EXPECT_NEAR(c.Area, 2 * 7 * Pi * 9 / 4, 1e-9);
    EXPECT_NEAR(c.Area, 98.96, 0.005);
    EXPECT_NEAR(c.EI, 3.8966e6, 50);
    EXPECT_DOUBLE_EQ(c.E, 70000);
    EXPECT_DOUBLE_EQ(c.Dout, 3);
    EXPECT_DOUBLE_EQ(c.Stress, 50);
    EXPECT_DOUBLE_EQ(c.Temp, 20);
    EXPECT_DOUBLE_EQ(c.Dist, 89);
    EXPECT_GT(c.Factor, 0);
}

TEST(LoadConductorData, EachLayerUsesItsOwnMaterial) {
    auto in = TwoLayerInput();
    in.Layers[0].Mat = 2; // steel core
    ConductorData c;
    ASSERT_TRUE(LoadConductorData(in, c).Computable);
    // EI sums E·N·π·d⁴/64 over the layers, here (200000+70000)·7·π·81/64 with d⁴ = 81.
    EXPECT_NEAR(c.EI, (200000.0 + 70000.0) * 7 * Pi * 81 / 64, 1e-3);
    EXPECT_DOUBLE_EQ(c.E, 70000); // the outer layer's material decides E
}

TEST(PoffenbergerSwartFactor, MatchesTheWorkedExample) {
    // Stress × Area / EI = 50 × 80 / 1e7 gives p = 0.02 mm⁻¹.
    ConductorData c{3, 70000, 80, 1e7, 50, 20, 0, 89};
    ASSERT_TRUE(PoffenbergerSwartFactor(c).Computable);
    // The fields are Dout 3, E 70000, Area 80, EI 1e7, Stress 50, Temp 20, Factor 0 and Dist 89.
    // With p² = 0.0004 and p·Dist = 0.02·89 = 1.78, Factor = E·Dout·p²/(4·(e^−1.78 − 1 + 1.78)).
    EXPECT_NEAR(c.Factor, 70000 * 3 * 0.0004 / (4 * (std::exp(-1.78) - 1 + 1.78)), 1e-9);
    EXPECT_NEAR(c.Factor, 22.14, 0.005);
}

TEST(LoadConductorData, AreaAndEIFromTheRowWithUseCode1) {
    auto in = TwoLayerInput();
    in.Evals.Use = 1;
    in.Evals.Area = 80;
    in.Evals.EI = 1e7;
    ConductorData c;
    ASSERT_TRUE(LoadConductorData(in, c).Computable);
    EXPECT_DOUBLE_EQ(c.Area, 80);
    EXPECT_DOUBLE_EQ(c.EI, 1e7);
    // The layers give the same Dout, E, Stress and Dist as the worked example, so once Area and EI
    // come from the row the factor matches it.
    EXPECT_NEAR(c.Factor, 22.14, 0.005);
}

TEST(LoadConductorData, FactorOrNoneReadNothingElse) {
    // Every field holds a distinct nonzero value, so equality with only Factor changed proves
    // nothing else was written.
    const ConductorData before{1, 2, 3, 4, 5, 6, 7, 8};
    struct Case {
        int use;
        double expectedFactor;
    };
    for (const Case& k :
         {Case{2, 20.0}, Case{18, 20.0}, Case{3, -1.0}, Case{19, -1.0}, Case{7, -1.0}}) {
        auto in = TwoLayerInput();
        in.Evals.Use = k.use;
        ConductorData c = before;
        EXPECT_TRUE(LoadConductorData(in, c).Computable) << k.use;
        ConductorData expected = before;
        expected.Factor = k.expectedFactor;
        EXPECT_EQ(c, expected) << k.use;
    }
}

TEST(LoadConductorData, UndefinedInputsAreNotComputableAndSaySo) {
    struct Case {
        const char* name;
        std::function<void(EvaluationInput&)> change;
        const char* reasonPart;
    };
    const Case cases[] = {
        {"no layers", [](EvaluationInput& in) { in.Layers.clear(); }, "No strand layers"},
        {"zero diameters",
         [](EvaluationInput& in) {
             for (auto& l : in.Layers)
                 l.D = 0;
         },
         "area is zero"},
        {"zero strands",
         [](EvaluationInput& in) {
             for (auto& l : in.Layers)
                 l.N = 0;
         },
         "area is zero"},
        {"zero stress", [](EvaluationInput& in) { in.Evals.Stress = 0; }, "tensile stress"},
        {"negative stress", [](EvaluationInput& in) { in.Evals.Stress = -5; }, "tensile stress"},
        {"not-a-number stress", [](EvaluationInput& in) { in.Evals.Stress = std::nan(""); },
         "tensile stress"},
        {"zero distance", [](EvaluationInput& in) { in.Evals.Dist = 0; }, "distance"},
        {"zero outer diameter", [](EvaluationInput& in) { in.Evals.Dout = 0; }, "diameter"},
        {"outer material missing", [](EvaluationInput& in) { in.Evals.Mat = 9; },
         "outer layer (ID 9)"},
        {"layer material missing", [](EvaluationInput& in) { in.Layers[1].Mat = 5; },
         "strand layer 2 (ID 5)"},
        {"zero modulus", [](EvaluationInput& in) { in.Materials[0].E = 0; }, "EI is zero"},
        {"zero area with Area/EI",
         [](EvaluationInput& in) {
             in.Evals.Use = 1;
             in.Evals.Area = 0;
             in.Evals.EI = 1e7;
         },
         "area is zero"},
        {"zero EI with Area/EI",
         [](EvaluationInput& in) {
             in.Evals.Use = 17;
             in.Evals.Area = 80;
             in.Evals.EI = 0;
         },
         "EI is zero"},
        {"negative EI with Area/EI",
         [](EvaluationInput& in) {
             in.Evals.Use = 1;
             in.Evals.Area = 80;
             in.Evals.EI = -1e7;
         },
         "EI is zero"},
        {"zero factor entered",
         [](EvaluationInput& in) {
             in.Evals.Use = 2;
             in.Evals.Factor = 0;
         },
         "factor entered"},
        {"negative factor entered",
         [](EvaluationInput& in) {
             in.Evals.Use = 2;
             in.Evals.Factor = -3;
         },
         "factor entered"},
    };
    for (const auto& k : cases) {
        auto in = TwoLayerInput();
        k.change(in);
        ConductorData c;
        const auto status = LoadConductorData(in, c);
        EXPECT_FALSE(status.Computable) << k.name;
        EXPECT_TRUE(status.Reason.contains(QLatin1String(k.reasonPart)))
            << k.name << ": " << status.Reason.toStdString();
        // Even on failure Factor is set to −1.
        EXPECT_EQ(c.Factor, -1) << k.name;
        // A NaN stress may be copied into c, so Finite is excused for that case alone.
        EXPECT_TRUE(Finite(c) || std::isnan(in.Evals.Stress)) << k.name;
    }
}

TEST(PoffenbergerSwartFactor, AVeryShortDistanceStaysFinite) {
    // With p·Dist = 0.02·1e−9, the term e^−x − 1 + x cancels almost to nothing in double
    // precision. The test accepts either a finite positive factor or a refusal that leaves −1.
    ConductorData c{3, 70000, 80, 1e7, 50, 20, 0, 1e-9};
    const auto status = PoffenbergerSwartFactor(c);
    EXPECT_TRUE(std::isfinite(c.Factor));
    if (status.Computable)
        EXPECT_GT(c.Factor, 0);
    else
        EXPECT_EQ(c.Factor, -1);
}
