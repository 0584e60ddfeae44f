/*
 * Turns campaign measurements into summary rows. SummariseMeasurement calls a measurement's Read
 * and Setup callbacks and turns any exception into an Unreadable row. It evaluates what it read
 * through a MeasurementDocument, and TakeResult copies the figures and decides the outcome.
 * SummariseCampaign runs this in list order under a progress callback that can stop it early.
 * CriticalRow and AnyRowFailed then scan the finished rows.
 */
#include "document/CampaignSummary.h"

#include "data/Errors.h"
#include "document/MeasurementDocument.h"
#include "evaluation/Lifetime.h"

#include <algorithm>
#include <memory>

namespace talvero {
namespace {

QString NoSetupReason() {
    return QStringLiteral("The measurement has no evaluation setup.");
}

// Wind classes the evaluation sums over: all with wind classes, else only the first.
int WindSpan(const SettingTyp& setup) {
    // The count is clamped to 0..MaxWindClasses so that it never indexes past the count arrays;
    // without wind classes only index 0 is summed.
    return UsesWindClasses(setup) ? std::clamp(setup.WindClasses.Count(), 0, MaxWindClasses) : 1;
}

// Classes are walked from the highest down, each summing its PV counts over every frequency and
// wind class. The first non-zero sum wins: with three classes where class 3 sums to 0 and class 2
// to 5, HighestClass becomes 2 with count 5. If every sum is zero the row keeps HighestClass 0.
void TakeHighestClass(const EvaluationResult& result, CampaignRow& row) {
    const SettingTyp& setup = result.Setup;
    const int nA = std::clamp(setup.AmpliClasses.Count(), 0, MaxClasses);
    const int nF = std::clamp(setup.FreqClasses.Count(), 0, MaxClasses);
    const int nW = WindSpan(setup);
    for (int i = nA; i >= 1; --i) {
        std::uint64_t count = 0;
        const auto& byFrequency = result.Counts.PV[static_cast<std::size_t>(i - 1)];
        for (int j = 0; j < nF; ++j)
            for (int w = 0; w < nW; ++w)
                count += byFrequency[static_cast<std::size_t>(j)][static_cast<std::size_t>(w)];
        if (count == 0) continue;
        row.HighestClass = i;
        row.HighestClassLower = setup.AmpliClasses.Lower(i);
        row.HighestClassUpper = setup.AmpliClasses.Upper(i);
        row.HighestClassCount = count;
        return;
    }
}

// The figures and the highest class are copied before the outcome is decided, so rows that are
// NotComputable or NoFactor still carry them.
void TakeResult(const MeasurementDocument& document, CampaignRow& row) {
    const EvaluationResult& result = document.Result();
    row.MeasuredHours = result.MeasuredHours;
    row.VibrationHoursPerYear = result.VibrationHoursPerYear;
    row.CyclesPerYear = result.CyclesPerYear;
    row.Factor = result.Conductor.Factor;
    // The rainflow flag depends only on the setup's software version being 40 or above.
    row.HasRainflow = result.Setup.SWVersion >= 40;
    row.UseRainflow = result.UseRainflow;
    TakeHighestClass(result, row);
    // The same rules as the file tool's evaluate: "None" gives the figures per year but
    // no lifetime, which would otherwise read as 0 years.
    if (!result.Status.Computable) {
        row.Outcome = CampaignOutcome::NotComputable;
        row.Reason = result.Status.Reason;
        return;
    }
    // Only a computable result reaches this check, and a use code above 2 keeps the row from
    // showing a lifetime.
    if (document.Input().Evals.UseCode() > 2) {
        row.Outcome = CampaignOutcome::NoFactor;
        row.Reason = NoFactorReason();
        return;
    }
    row.Outcome = CampaignOutcome::Lifetime;
    row.LifetimePV = result.LifetimePV;
    row.LifetimeRF = result.LifetimeRF;
    const double lifetime = row.Lifetime();
    // The test !(lifetime > 0) also catches NaN. Unbounded, zero, negative or NaN lifetimes give 0
    // damage, while a lifetime of 25 years gives 0.04 per year.
    row.DamagePerYear = IsUnboundedLifetime(lifetime) || !(lifetime > 0) ? 0 : 1 / lifetime;
}

} // namespace

CampaignRow SummariseMeasurement(const CampaignMeasurement& measurement, bool discardImplausible) {
    CampaignRow row;
    row.Key = measurement.Key;
    row.Source = measurement.Source;
    row.Begin = measurement.Begin;
    row.End = measurement.End;
    // A file outside an archive: its number from a name of the data-file rule, else the
    // recorder of its setup once it reads, as the file tool names it.
    const std::optional<MeasurementKey> named =
        measurement.Key ? measurement.Key : MeasurementKey::FromFileName(measurement.Source);
    if (named) {
        row.SerialNo = named->SerialNo;
        row.MeasNo = named->MeasNo;
        row.Identified = true;
    }
    auto setup = std::make_unique<SettingTyp>();
    auto counts = std::make_unique<MeasurementData>();
    std::optional<EvaluationInput> input;
    try {
        // Setup() is also called inside the try, so an exception from reading the stored
        // evaluation setup also makes the row Unreadable. The row's Begin and End are replaced by
        // the dates the counts give.
        measurement.Read(*setup, *counts);
        if (!named) {
            row.SerialNo = setup->SerialNo;
            row.Identified = true;
        }
        row.Model = ModelText(*setup);
        row.Begin = counts->FirstMeas;
        row.End = counts->LastMeas;
        input = measurement.Setup();
    } catch (const ConvertError& e) {
        row.Outcome = CampaignOutcome::Unreadable;
        row.Reason = e.text();
        return row;
    } catch (const std::exception& e) {
        row.Outcome = CampaignOutcome::Unreadable;
        row.Reason = QString::fromLocal8Bit(e.what());
        return row;
    }
    // A readable file without a stored setup becomes NoSetup, and it still carries its model and
    // dates.
    if (!input) {
        row.Outcome = CampaignOutcome::NoSetup;
        row.Reason = NoSetupReason();
        return row;
    }
    // The document a graph window opens on: the same key rules and the same evaluation.
    const MeasurementDocument document(measurement.Key, *setup, *counts, *input,
                                       discardImplausible);
    TakeResult(document, row);
    return row;
}

QList<CampaignRow> SummariseCampaign(const QList<CampaignMeasurement>& measurements,
                                     bool discardImplausible, const CampaignProgress& progress) {
    QList<CampaignRow> rows;
    rows.reserve(measurements.size());
    const int total = static_cast<int>(measurements.size());
    for (const CampaignMeasurement& measurement : measurements) {
        rows.append(SummariseMeasurement(measurement, discardImplausible));
        // Progress is reported after each row as (rows done, total). A false answer stops the run
        // and returns the rows summarised so far, and a null callback is never called.
        if (progress && !progress(static_cast<int>(rows.size()), total)) break;
    }
    return rows;
}

// Only Lifetime rows count. The strict less-than keeps the first of equal lifetimes, and the
// answer is empty when no row has a lifetime.
std::optional<int> CriticalRow(const QList<CampaignRow>& rows) {
    std::optional<int> critical;
    for (int k = 0; k < rows.size(); ++k) {
        const CampaignRow& row = rows[k];
        if (!row.HasLifetime()) continue;
        if (!critical || row.Lifetime() < rows[*critical].Lifetime()) critical = k;
    }
    return critical;
}

bool AnyRowFailed(const QList<CampaignRow>& rows) {
    // NoFactor rows are not failures, so a campaign that is all "None" reports no failure.
    return std::any_of(rows.begin(), rows.end(), [](const CampaignRow& r) { return r.Failed(); });
}

} // namespace talvero
