/*
 * Computes the conductor's stress/amplitude factor. LoadConductorData uses the UseCode to choose
 * between a factor typed into the EVALS row, area and EI typed in, or area and EI summed from the
 * strand layers, then hands the filled record to PoffenbergerSwartFactor. Every failure goes
 * through NotComputable, which sets Factor to -1 and returns a status whose sentence tells the
 * user what to enter. The checks use negated comparisons, so NaN fails them just as zero does.
 */
#include "evaluation/ConductorFactor.h"

#include "evaluation/Lifetime.h"

#include <cmath>

namespace talvero {
namespace {

EvaluationStatus NotComputable(ConductorData& conductor, const QString& reason) {
    conductor.Factor = -1;
    return {false, reason};
}

// Numbers in messages: short, as the user typed them.
QString Num(double value) {
    return QString::number(value, 'g', 6);
}

} // namespace

// Linear search in which the first row with the ID wins. The pointer stays valid only while the
// list is not changed.
const MaterialRow* FindMaterial(const QList<MaterialRow>& materials, int id) {
    for (const auto& material : materials)
        if (material.Id == id) return &material;
    return nullptr;
}

EvaluationStatus LoadConductorData(const EvaluationInput& input, ConductorData& conductor) {
    const EvalsRow& evals = input.Evals;
    const int useCode = evals.UseCode();
    if (useCode >= 2) {
        if (useCode > 2) {
            conductor.Factor = -1;
            return {};
        }
        // The typed factor is stored first. NotComputable overwrites it with -1 when it is zero,
        // negative, NaN or infinite.
        conductor.Factor = evals.Factor;
        if (!(evals.Factor > 0) || !std::isfinite(evals.Factor))
            return NotComputable(conductor,
                                 QStringLiteral("The stress/amplitude factor entered (%1) is not "
                                                "greater than zero: enter the factor.")
                                     .arg(Num(evals.Factor)));
        return {};
    }

    conductor.Dist = evals.Dist;
    conductor.Stress = evals.Stress;
    conductor.Temp = evals.Temp;
    conductor.Dout = evals.Dout;
    const MaterialRow* outer = FindMaterial(input.Materials, evals.Mat);
    // E always comes from the outer layer's material. A missing material leaves 0 here and is
    // reported only after the layer checks, so a layer's missing material is named first.
    conductor.E = outer ? outer->E : 0;

    if (useCode == 1) {
        conductor.Area = evals.Area;
        conductor.EI = evals.EI;
    } else {
        // Any other code below 2 sums area and EI over the layers, each layer with its own
        // material's modulus. Example: a layer of N = 6 strands with D = 2 mm adds 6·π·4/4 ≈ 18.85
        // mm² to the area and E·6·π·16/64 = 1.5π·E to EI.
        conductor.Area = 0;
        conductor.EI = 0;
        for (int k = 0; k < input.Layers.size(); ++k) {
            const LayerRow& layer = input.Layers[k];
            const MaterialRow* material = FindMaterial(input.Materials, layer.Mat);
            // The first layer without a known material stops the sum and leaves Area and EI
            // partial in the record.
            if (!material)
                return NotComputable(conductor,
                                     QStringLiteral("The material of strand layer %1 (ID %2) is "
                                                    "not in the material list: choose its "
                                                    "material.")
                                         .arg(k + 1)
                                         .arg(layer.Mat));
            const double d2 = layer.D * layer.D;
            conductor.Area += layer.N * Pi * d2 / 4;
            conductor.EI += material->E * layer.N * Pi * d2 * d2 / 64;
        }
        if (input.Layers.isEmpty())
            return NotComputable(conductor, QStringLiteral("No strand layers are entered: add the "
                                                           "conductor's strand layers or enter "
                                                           "area and EI."));
    }
    if (!outer)
        return NotComputable(conductor, QStringLiteral("The material of the outer layer (ID %1) "
                                                       "is not in the material list: choose the "
                                                       "material of the outer layer.")
                                            .arg(evals.Mat));
    return PoffenbergerSwartFactor(conductor);
}

// The inputs are tested in this order, and only the first failure is reported.
EvaluationStatus PoffenbergerSwartFactor(ConductorData& c) {
    if (!(c.Area > 0))
        return NotComputable(c, QStringLiteral("The conductor area is zero: add strand layers "
                                               "or enter area and EI."));
    if (!(c.EI > 0))
        return NotComputable(c, QStringLiteral("The bending stiffness EI is zero: add strand "
                                               "layers or enter area and EI."));
    if (!(c.Stress > 0))
        return NotComputable(c, QStringLiteral("The conductor tensile stress is not greater "
                                               "than zero: enter the tensile stress."));
    if (!(c.Dist > 0))
        return NotComputable(c, QStringLiteral("The distance between sensor and clamp is not "
                                               "greater than zero: enter the distance."));
    if (!(c.Dout > 0))
        return NotComputable(c, QStringLiteral("The strand diameter of the outer layer is not "
                                               "greater than zero: enter the diameter."));
    if (!(c.E > 0))
        return NotComputable(c, QStringLiteral("The modulus of elasticity of the outer layer's "
                                               "material is not greater than zero."));

    // Worked example: Stress 50, Area 400 and EI 2e8 give p = 0.01. Dist 89 then gives px = 0.89
    // and bend ≈ 0.3007. With Dout 3.5 and E 70000 the factor is 1e-4 × 3.5 × 70000 / 1.2026 ≈
    // 20.37.
    const double p = std::sqrt(c.Stress * c.Area / c.EI);
    const double px = p * c.Dist;
    // e^(-px) - 1 + px, with expm1 so that a short distance or a slack conductor does not
    // lose every digit to cancellation.
    const double bend = std::expm1(-px) + px;
    const double factor = PowerOf(p, 2) * c.Dout * c.E / (4 * bend);
    // Catches overflow to infinity and a bend that rounds to zero for an extremely small px.
    if (!(bend > 0) || !std::isfinite(factor) || !(factor > 0))
        return NotComputable(c, QStringLiteral("The stress/amplitude factor cannot be computed "
                                               "from these conductor data: check tensile "
                                               "stress, area, EI and distance."));
    c.Factor = factor;
    return {};
}

} // namespace talvero
