/*
 * Computes the fatigue evaluation of one measurement in stages that all fill one EvaluationResult.
 * The class limits and S-N curve are checked, class stresses and allowed cycles are derived from
 * the conductor factor, counts are scaled to a year, and peak-valley and rainflow damage are
 * summed by Miner's rule into lifetimes. RunEvaluation fixes the order: allowed cycles and the
 * year factor come before the Extrapolate steps, and each Extrapolate step comes before its
 * Accumulate step, which reads the arrays filled earlier. A failing stage makes the result not
 * computable, clears the lifetime figures and sets the factor to -1, and a final pass replaces any
 * non-finite value by 0.
 */
#include "evaluation/Lifetime.h"

#include "evaluation/ConductorFactor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace talvero {
namespace {

int ClassCount(const ClassLimits& limits, int most) {
    // A negative or oversized count is held to 0..most, so no loop below runs past the fixed
    // arrays.
    return std::clamp(limits.Count(), 0, most);
}

// Wind classes the sums run over: n_W with wind classes, only index 1 without.
int WindSpan(const SettingTyp& setup) {
    return UsesWindClasses(setup) ? ClassCount(setup.WindClasses, MaxWindClasses) : 1;
}

// Mid value of class k of a list whose last class ends at Top.
double MidValue(const ClassLimits& limits, int k) {
    const int n = ClassCount(limits, MaxClasses);
    // The last class takes Top as its upper end; for example, a last class with lower 20 and Top
    // 30 has the mid value 25.
    const double upper = k == n ? limits.Top() : limits.Upper(k);
    return (static_cast<double>(limits.Lower(k)) + upper) / 2;
}

double LifetimeOf(double damagePerYear) {
    // The negated comparison also sends zero, negative and NaN damage to the unbounded value
    // instead of a huge or infinite quotient; 0.02 per year gives 50 years.
    if (!(damagePerYear > 1 / UnboundedLifetime)) return UnboundedLifetime;
    return 1 / damagePerYear;
}

QString Num(double value) {
    // Six significant digits, used only in the status messages.
    return QString::number(value, 'g', 6);
}

// What cannot be computed is 0, never the result of another evaluation setup.
void ClearLifetimeResults(EvaluationResult& data) {
    data.AllowedCycles.fill(0);
    data.ClassStress.fill(0);
    data.LifetimePV = 0;
    data.LifetimeRF = 0;
    data.DamageByAmplitude.fill(0);
    data.DamageByFrequency.fill(0);
    data.DamageByWind.fill(0);
    data.ExtrapolatedPV = {};
    data.ExtrapolatedRF = {};
}

EvaluationStatus NotComputable(EvaluationResult& data, const EvaluationStatus& status) {
    // Factor -1 marks the result as having no usable factor.
    data.Conductor.Factor = -1;
    ClearLifetimeResults(data);
    return status;
}

// Class limits that do not rise, or that no recorder code could give, turn every stress
// and count per year into nonsense; the file still reads, the evaluation says why not.
EvaluationStatus CheckClassLimits(const SettingTyp& setup) {
    const struct {
        const ClassLimits& limits;
        const char* name;
        ClassKind kind;
    } arrays[] = {{setup.AmpliClasses, "amplitude", ClassKind::Amplitude},
                  {setup.FreqClasses, "frequency", ClassKind::Frequency}};
    for (const auto& array : arrays) {
        const int n = ClassCount(array.limits, MaxClasses);
        // The widest range the recorder's codes 0..65535 can express.
        const double highest = array.kind == ClassKind::Amplitude ? 65535 * 2000.0 / 255 : 1000;
        const auto fail = [&](const QString& why) {
            return EvaluationStatus{
                false, QStringLiteral("The class limits cannot be evaluated: %1 class %2.")
                           .arg(QLatin1String(array.name), why)};
        };
        for (int k = 1; k <= n; ++k) {
            const std::int32_t lower = array.limits.Lower(k);
            // The last class ends at Top, as the evaluation completes it.
            const std::int32_t upper = k == n ? array.limits.Top() : array.limits.Upper(k);
            for (const std::int32_t value : {lower, upper})
                if (value < 0 || value > highest)
                    return fail(QStringLiteral("%1 has the limit %2, beyond what a recorder can "
                                               "hold (0..%3)")
                                    .arg(k)
                                    .arg(value)
                                    .arg(std::floor(highest)));
            // Written negated, so equal limits fail as well, for example a class from 10 to 10.
            if (!(upper > lower))
                return fail(
                    k == 1 ? QStringLiteral("1 does not rise above the lowest value")
                           : QStringLiteral("%1 does not rise above class %2").arg(k).arg(k - 1));
        }
    }
    return {};
}

EvaluationStatus CheckSNCurve(const EvaluationResult& data) {
    // The negated comparisons also reject NaN, since NaN > 0 is false.
    if (!(data.A > 0) || !(data.B > 0) || !std::isfinite(data.A) || !std::isfinite(data.B))
        return {false, QStringLiteral("The S-N curve needs A and B greater than zero "
                                      "(A = %1, B = %2): enter the S-N curve parameters.")
                           .arg(Num(data.A), Num(data.B))};
    // Y and Z become the divisors of 1 in the exponent of the allowed cycles, so zero is rejected
    // here.
    if (data.Y == 0 || data.Z == 0 || !std::isfinite(data.Y) || !std::isfinite(data.Z))
        return {false, QStringLiteral("The S-N curve needs exponents Y and Z other than zero "
                                      "(Y = %1, Z = %2): enter the S-N curve parameters.")
                           .arg(Num(data.Y), Num(data.Z))};
    // M is only compared with the class stress, so any finite value, zero or negative included,
    // passes.
    if (!std::isfinite(data.M))
        return {false, QStringLiteral("The S-N curve's limit stress M is not a number: enter "
                                      "the S-N curve parameters.")};
    return {};
}

// Replaces anything that is not a finite number by 0; true when something was replaced.
template <typename T> bool Sanitize(T& value) {
    // Arrays and nested matrices recurse element by element until a floating-point value is
    // reached.
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isfinite(value)) return false;
        value = 0;
        return true;
    } else {
        bool any = false;
        for (auto& element : value)
            any = Sanitize(element) || any;
        return any;
    }
}

bool SanitizeResults(EvaluationResult& d) {
    bool any = false;
    // Every scalar double of the result, including the conductor values LoadConductorData fills.
    for (double* value :
         {&d.A, &d.B, &d.Y, &d.Z, &d.M, &d.Conductor.Dout, &d.Conductor.E, &d.Conductor.Area,
          &d.Conductor.EI, &d.Conductor.Stress, &d.Conductor.Temp, &d.Conductor.Factor,
          &d.Conductor.Dist, &d.LifetimePV, &d.LifetimeRF, &d.VibrationHoursPerYear,
          &d.MeasuredHours, &d.YearFactor, &d.CyclesPerYear})
        any = Sanitize(*value) || any;
    any = Sanitize(d.AllowedCycles) || any;
    any = Sanitize(d.ClassStress) || any;
    any = Sanitize(d.DamageByAmplitude) || any;
    any = Sanitize(d.DamageByFrequency) || any;
    any = Sanitize(d.DamageByWind) || any;
    any = Sanitize(d.ExtrapolatedPV) || any;
    any = Sanitize(d.ExtrapolatedRF) || any;
    return any;
}

} // namespace

bool IsUnboundedLifetime(double years) {
    return years >= UnboundedLifetime;
}

bool UsesWindClasses(const SettingTyp& setup) {
    return setup.HasWind && setup.WindClasses.Count() > 0;
}

double PowerOf(double base, double exponent) {
    // Magnitudes below 1e-39 count as zero, and the base is tested first, so PowerOf(0, 0) gives
    // 0.
    if (std::abs(base) < 1e-39) return 0;
    if (std::abs(exponent) < 1e-39) return 1;
    // A positive base goes through exp and log, for example 8 to the power 1/3 = exp(ln 8 / 3) =
    // 2.
    if (base > 0) return std::exp(exponent * std::log(base));
    const double fraction = std::abs(exponent - std::trunc(exponent));
    // An exponent counts as whole when its fraction is near 0 or near 1 and it fits a 32-bit int,
    // which keeps llround below in range.
    const bool integral =
        (fraction < 1e-39 || std::abs(1 - fraction) < 1e-39) && std::abs(exponent) < 2147483647.0;
    if (!integral) return 0;
    const double magnitude = std::exp(exponent * std::log(-base));
    // An odd whole exponent keeps the sign: (-2)^3 = -8, while (-2)^2 = 4.
    return std::llround(exponent) % 2 != 0 ? -magnitude : magnitude;
}

EvaluationStatus ComputeAllowedCycles(SettingTyp& setup, EvaluationResult& data) {
    const int nA = ClassCount(setup.AmpliClasses, MaxClasses);
    // Element nA + 2 is set to Top so that Upper of the last class, read in the stress loop below,
    // gives Top; the result's setup keeps this completion.
    if (nA > 0) setup.AmpliClasses[nA + 2] = setup.AmpliClasses.Top();
    const double K = data.Conductor.Factor;
    // Class stress is the factor times the class mid limit divided by 1000; limits 100 and 300
    // with K = 2 give 2 * 400 / 2000 = 0.4.
    for (int i = 1; i <= nA; ++i)
        data.ClassStress[i - 1] =
            K * (static_cast<double>(setup.AmpliClasses.Lower(i)) + setup.AmpliClasses.Upper(i)) /
            2000;
    EvaluationStatus status;
    for (int i = 1; i <= nA; ++i) {
        const double sigma = data.ClassStress[i - 1];
        // At or above the limit stress M the A/Y branch of the curve applies, below it the B/Z
        // branch; for example, sigma 0.4, A 0.8, Y -0.5 give 0.5^-2 = 4 allowed cycles.
        double n = sigma >= data.M ? PowerOf(sigma / data.A, 1 / data.Y)
                                   : PowerOf(sigma / data.B, 1 / data.Z);
        // A stress far below the curve allows more cycles than a double holds: as good as
        // unlimited, and it adds no damage.
        if (n == std::numeric_limits<double>::infinity()) n = std::numeric_limits<double>::max();
        // NaN is stored as 0 and so reported below as a class without allowed cycles.
        data.AllowedCycles[i - 1] = std::isfinite(n) ? n : 0;
        // Only the first failing class is named, but every class still gets its stress and allowed
        // cycles.
        if (!(n > 0) && status.Computable)
            status = {false, QStringLiteral("The S-N curve allows no cycles at the stress of "
                                            "amplitude class %1 (%2 N/mm²): check the S-N curve "
                                            "and the amplitude classes.")
                                 .arg(i)
                                 .arg(Num(sigma))};
    }
    return status;
}

EvaluationStatus ComputeYearFactor(const SettingTyp& setup, EvaluationResult& data) {
    // With no cycle time, the span from the first to the last measurement, counted in days, gives
    // the hours; otherwise each measurement lasts Duration seconds, so 720 measurements of 600 s
    // give 120 hours.
    if (std::abs(static_cast<double>(setup.CycleTime)) <= 0.00001)
        data.MeasuredHours = (data.Counts.LastMeas - data.Counts.FirstMeas) * 24;
    else
        data.MeasuredHours = static_cast<double>(data.Counts.MeasCount) * setup.Duration / 3600;
    data.VibrationHoursPerYear = 0;
    data.CyclesPerYear = 0;
    const double hours = data.MeasuredHours;
    if (!(hours > 0) || !std::isfinite(hours)) {
        // Only a non-finite duration is reset; a zero or negative one is kept as computed.
        if (!std::isfinite(data.MeasuredHours)) data.MeasuredHours = 0;
        data.YearFactor = 0;
        return {false,
                setup.CycleTime == 0
                    ? QStringLiteral("The measured duration is zero: the last measurement is not "
                                     "later than the first.")
                    : QStringLiteral("The measured duration is zero: no measurement was taken.")};
    }
    // 8760 hours per year; 120 measured hours give a factor of 73.
    data.YearFactor = 8760 / hours;

    const int nA = ClassCount(setup.AmpliClasses, MaxClasses);
    const int nF = ClassCount(setup.FreqClasses, MaxClasses);
    const int nW = WindSpan(setup);
    for (int j = 1; j <= nF; ++j) {
        const double f = MidValue(setup.FreqClasses, j);
        // The plausibility bound of a cell is ten times the cycles the mid frequency allows in the
        // measured time; 5 Hz over 120 hours gives 21.6 million.
        const double most = f * hours * 3600 * 10;
        for (int i = 0; i < nA; ++i) {
            auto& cells =
                data.Counts.PV[static_cast<std::size_t>(i)][static_cast<std::size_t>(j - 1)];
            for (int w = 0; w < nW; ++w) {
                auto& count = cells[static_cast<std::size_t>(w)];
                // The result's own copy of the counts is zeroed, so ExtrapolatePV later reads the
                // filtered cell.
                if (data.DiscardImplausible && count > most) count = 0;
                // A class whose mid frequency is not positive cannot give a vibration time.
                if (f > 0) data.VibrationHoursPerYear += (1 / f) * count * data.YearFactor;
                data.CyclesPerYear += count * data.YearFactor;
            }
        }
    }
    data.VibrationHoursPerYear /= 3600;
    return {};
}

void ExtrapolatePV(const SettingTyp& setup, EvaluationResult& data) {
    const int nA = ClassCount(setup.AmpliClasses, MaxClasses);
    const int nF = ClassCount(setup.FreqClasses, MaxClasses);
    const int nW = WindSpan(setup);
    for (std::size_t i = 0; i < static_cast<std::size_t>(nA); ++i)
        for (std::size_t j = 0; j < static_cast<std::size_t>(nF); ++j) {
            auto& target = data.ExtrapolatedPV[i][j];
            // Wind slots beyond nW are cleared, so no value from a wider wind span remains.
            target.fill(0);
            for (std::size_t w = 0; w < static_cast<std::size_t>(nW); ++w)
                target[w] = data.Counts.PV[i][j][w] * data.YearFactor;
        }
}

void AccumulateDamagePV(const SettingTyp& setup, EvaluationResult& data) {
    const int nA = ClassCount(setup.AmpliClasses, MaxClasses);
    const int nF = ClassCount(setup.FreqClasses, MaxClasses);
    const int nW = WindSpan(setup);
    std::array<double, MaxClasses> byFrequency{};
    std::array<double, MaxWindClasses> byWind{};
    double total = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(nA); ++i) {
        const double allowed = data.AllowedCycles[i];
        double byAmplitude = 0;
        for (std::size_t j = 0; j < static_cast<std::size_t>(nF); ++j)
            for (std::size_t w = 0; w < static_cast<std::size_t>(nW); ++w) {
                // RunEvaluation only gets here when every allowed count is positive; a class held
                // at the largest double adds practically nothing.
                const double term = data.ExtrapolatedPV[i][j][w] / allowed;
                byAmplitude += term;
                byFrequency[j] += term;
                byWind[w] += term;
            }
        data.DamageByAmplitude[i] = byAmplitude;
        total += byAmplitude;
    }
    for (std::size_t j = 0; j < static_cast<std::size_t>(nF); ++j)
        data.DamageByFrequency[j] = byFrequency[j];
    // Without wind classes the per-wind damage is left as it was, which is zero in a result made
    // by Evaluate.
    if (UsesWindClasses(setup))
        for (std::size_t w = 0; w < static_cast<std::size_t>(nW); ++w)
            data.DamageByWind[w] = byWind[w];
    // The total over all classes is the yearly damage by Miner's rule, and its reciprocal is the
    // lifetime.
    data.LifetimePV = LifetimeOf(total);
}

void ExtrapolateRF(const SettingTyp& setup, EvaluationResult& data) {
    const int nA = ClassCount(setup.AmpliClasses, MaxClasses);
    const int nW = WindSpan(setup);
    for (std::size_t i = 0; i < static_cast<std::size_t>(nA); ++i) {
        // Wind slots beyond nW are cleared, as in ExtrapolatePV.
        data.ExtrapolatedRF[i].fill(0);
        for (std::size_t w = 0; w < static_cast<std::size_t>(nW); ++w)
            data.ExtrapolatedRF[i][w] = data.Counts.RF[i][w] * data.YearFactor;
    }
}

void AccumulateDamageRF(const SettingTyp& setup, EvaluationResult& data) {
    const int nA = ClassCount(setup.AmpliClasses, MaxClasses);
    const int nW = WindSpan(setup);
    double total = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(nA); ++i)
        for (std::size_t w = 0; w < static_cast<std::size_t>(nW); ++w)
            total += data.ExtrapolatedRF[i][w] / data.AllowedCycles[i];
    data.LifetimeRF = LifetimeOf(total);
}

namespace {

EvaluationStatus RunEvaluation(SettingTyp& setup, EvaluationResult& data,
                               const EvaluationInput& input) {
    const EvalsRow& evals = input.Evals;
    data.UseRainflow = evals.UseRainflow();
    // A UseCode above 2 computes only the year figures and leaves damage and lifetime at 0, with
    // factor -1.
    if (evals.UseCode() > 2) {
        data.Conductor.Factor = -1;
        EvaluationStatus status = ComputeYearFactor(setup, data);
        // Sanitizing runs even after a failure, but only a computable status is replaced, so the
        // first reason stays.
        if (SanitizeResults(data) && status.Computable)
            status = {false, QStringLiteral("The figures per year exceed the range of numbers: "
                                            "check the measured duration.")};
        return status;
    }

    data.A = evals.A;
    data.B = evals.B;
    data.Y = evals.Y;
    data.Z = evals.Z;
    data.M = evals.M;
    EvaluationStatus status = CheckClassLimits(setup);
    if (status.Computable) status = LoadConductorData(input, data.Conductor);
    if (status.Computable) status = CheckSNCurve(data);
    if (status.Computable) status = ComputeAllowedCycles(setup, data);
    // The year factor runs even after an earlier failure so that the year figures are still
    // filled; its status counts only when nothing failed before.
    const EvaluationStatus year = ComputeYearFactor(setup, data);
    if (status.Computable) status = year;
    if (!status.Computable) {
        NotComputable(data, status);
        SanitizeResults(data);
        return status;
    }

    ExtrapolatePV(setup, data);
    AccumulateDamagePV(setup, data);
    // Rainflow damage is computed only from SWVersion 40 on; for older setups LifetimeRF stays 0.
    if (setup.SWVersion >= 40) {
        ExtrapolateRF(setup, data);
        AccumulateDamageRF(setup, data);
    }
    // An overflow anywhere in the results turns the whole evaluation into not computable instead
    // of reporting partly zeroed figures.
    if (SanitizeResults(data))
        return NotComputable(data, {false, QStringLiteral("The results exceed the range of "
                                                          "numbers: check the measured duration "
                                                          "and the S-N curve.")});
    return status;
}

} // namespace

EvaluationResult Evaluate(const SettingTyp& setup, const MeasurementData& counts,
                          const EvaluationInput& input, bool discardImplausible) {
    EvaluationResult result;
    // RunEvaluation changes only this copy of the setup, so the caller's setup never receives the
    // Top completion.
    result.Setup = setup;
    result.Counts = counts;
    result.DiscardImplausible = discardImplausible;
    result.Status = RunEvaluation(result.Setup, result, input);
    return result;
}

QString NoFactorReason() {
    return QStringLiteral("No stress/amplitude factor is chosen (\"None\"): no lifetime is "
                          "computed.");
}

QString NoFactorHint() {
    return QStringLiteral("Evaluation \u203A Setup... computes damage and lifetime.");
}

} // namespace talvero
