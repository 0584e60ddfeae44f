/*
 * Prints one measurement's evaluation report through RunReport. RPMatrixBeforePrint defines the
 * summary tab sets, RPMatrixNewPage prints the page header for the current ReportSection, and
 * RPMatrixPrint prints the body from the description to the closing statistics. Each body part
 * sets ReportSection before it calls NewPage, because the header reads that field when the new
 * page begins. The matrix printers add their cell sums to pvTotal_ and rfTotal_, which the closing
 * statistics print last.
 */
#include "reports/EvaluationReport.h"

#include "data/MeasurementKey.h"
#include "evaluation/Lifetime.h"
#include "reports/ReportFormat.h"
#include "reports/ReportLines.h"
#include "reports/ReportSections.h"
#include "reports/ReportTabSets.h"

#include <cmath>

namespace talvero::report {

namespace {

// The name of the first material with this id, empty when none matches.
QString MaterialName(const EvaluationInput& evaluation, int id) {
    for (const auto& material : evaluation.Materials)
        if (material.Id == id) return material.Name;
    return QString();
}

} // namespace

// The wind range is worked out once here from the input; the matrix title and both matrices use
// it.
EvaluationReport::EvaluationReport(ReportWriter& writer, const EvaluationReportInput& input)
    : w_(writer), in_(input), wind_(ReportedWindRange(input)) {}

bool EvaluationReport::Run() {
    ReportSection = SectionSummary;
    // Reset because the matrix printers add to the totals with +=, so a second Run would otherwise
    // print doubled sums.
    pvTotal_ = rfTotal_ = 0;
    return RunReport(
        w_, [this] { RPMatrixBeforePrint(); }, [this] { RPMatrixNewPage(); },
        [this] { RPMatrixPrint(); });
}

bool PrintEvaluationReport(ReportWriter& writer, const EvaluationReportInput& input) {
    EvaluationReport report(writer, input);
    return report.Run();
}

bool EvaluationReport::RainflowInUse() const {
    return in_.Result.Setup.SWVersion >= 40 && in_.Result.UseRainflow;
}

QString EvaluationReport::MatrixTitle() const {
    const QString base = QStringLiteral("FREQUENCY, AMPLITUDE - MATRIX");
    // Without a wind sensor the title names no wind classes.
    if (!in_.Result.Setup.HasWind) return base;
    const ClassLimits& wind = in_.Result.Setup.WindClasses;
    const QString low = QString::number(wind.Lower(wind_.First));
    const QString up = QString::number(wind.Upper(wind_.Last));
    // Example: classes 3..3 give " FOR WIND CLASS: 3 = " with class 3's lower and upper limits;
    // classes 2..5 name both numbers, with the lower limit of 2 and the upper limit of 5.
    if (wind_.First == wind_.Last)
        return base + " FOR WIND CLASS: " + QString::number(wind_.First) + " = " + low + " to " +
               up + " [m/s]";
    return base + " FOR WIND CLASSES: " + QString::number(wind_.First) + " to " +
           QString::number(wind_.Last) + " = " + low + " to " + up + " [m/s]";
}

void EvaluationReport::RPMatrixBeforePrint() {
    DefineSummaryTabSets(w_);
}

void EvaluationReport::RPMatrixNewPage() {
    static const char* const titles[] = {" Evaluation summary", " Recorder setup",
                                         " Peak-Valley matrix", " Rainflow matrix",
                                         " Wind/Temperature array"};
    PageHeader header;
    // Any section past the last title falls back to the arrays title.
    header.Title =
        ModelText(in_.Result.Setup) + QLatin1String(titles[std::min<int>(ReportSection, 4)]);
    header.Key = in_.Key;
    header.DataFileName = in_.DataFileName;
    header.PrintDate = in_.PrintDate;
    // Only the recorder setup and peak-valley sections give the header a body; summary, rainflow
    // and array pages get the default one.
    switch (ReportSection) {
    case SectionRecorderSetup:
        header.Shows = PageHeader::Body::RecorderSetup;
        break;
    case SectionPeakValley:
        header.Shows = PageHeader::Body::Matrix;
        header.MatrixTitle = MatrixTitle();
        header.LowestFrequency = QString::number(in_.Result.Setup.FreqClasses.Lowest());
        header.LowestAmplitudeCaption = QStringLiteral("Lowest amplitude [µm]:");
        header.LowestAmplitude = QString::number(in_.Result.Setup.AmpliClasses.Lowest());
        break;
    default:
        break;
    }
    PrintPageHeader(w_, header);
}

void EvaluationReport::RPMatrixPrint() {
    PrintDescription();
    PrintStatistics();
    // Use codes 0 to 2 print conductor data and then the lifetime; 3 and above print only the
    // not-computable lifetime with its reason.
    if (in_.Evaluation.Evals.UseCode() < 3) {
        PrintConductorData();
    } else {
        // No conductor data to print, but the reader is told why no lifetime follows.
        w_.NewLine();
        PrintLifetime();
        w_.NewLines(2);
    }
    PrintRecorderSetup();
    PrintPeakValley();
    if (RainflowInUse()) PrintRainflow();
    // The wind array starts its own page in the arrays section; the temperature array follows
    // without a page break and with fewer trailing lines.
    if (in_.Result.Setup.HasWind) {
        ReportSection = SectionArrays;
        w_.NewPage();
        PrintCountArray(QStringLiteral("     Upper limits of wind class [m/s]"),
                        in_.Result.Setup.WindClasses, in_.Result.Counts.WindCounts.data(),
                        MaxWindClasses, 3);
    }
    if (in_.Result.Setup.HasTempr)
        PrintCountArray(QStringLiteral("     Upper limits of Tempr class [°C]"),
                        in_.Result.Setup.TemprClasses, in_.Result.Counts.TemprCounts.data(),
                        MaxClasses, 1);
    PrintClosingStatistics();
}

void EvaluationReport::PrintDescription() {
    const EvalsRow& e = in_.Evaluation.Evals;
    // A lone "/" would only say that neither is known.
    PrintDescriptionLines(
        w_, DescriptionOf(e),
        e.Company.isEmpty() && e.Engineer.isEmpty() ? QString() : e.Company + "/" + e.Engineer,
        QStringLiteral("Damper (type and no.):"));
    PrintRemarks(w_, e.Remark);
}

void EvaluationReport::PrintStatistics() {
    const EvaluationResult& d = in_.Result;
    PrintStatisticsHead(w_, 13, d.Counts.FirstMeas, d.Counts.LastMeas, d.Setup.Duration,
                        d.Setup.CycleTime, Picture(QStringLiteral("####0.0##"), d.MeasuredHours));
    ThreeStopLine(w_, QStringLiteral("Factor of extrapolation to one year:"),
                  Picture(QStringLiteral("####0.0##"), d.YearFactor));
    ThreeStopLine(w_, QStringLiteral("Total number of measurements taken:"),
                  Picture(QStringLiteral("#######0"), d.Counts.MeasCount));
    w_.NewLine();
    // The percentage divides by 87.6, one hundredth of the 8760 hours of a 365-day year: 876 h
    // print as 10.0 %.
    ThreeStopLine(w_, QStringLiteral("Total duration of vibration per year [h]:"),
                  Picture(QStringLiteral("####0.0"), d.VibrationHoursPerYear) + " (" +
                      Picture(QStringLiteral("##0.0"), d.VibrationHoursPerYear / 87.6) + " %)");
    // Cycles per year are printed in millions.
    ThreeStopLine(w_, QStringLiteral("Total number of mega-cycles per year:"),
                  Picture(QStringLiteral("#######0.0"), d.CyclesPerYear / 1000000));
    w_.NewLines(2);
}

void EvaluationReport::PrintConductorData() {
    const EvalsRow& e = in_.Evaluation.Evals;
    const ConductorData& c = in_.Result.Conductor;
    // The lifetime belongs with the conductor data it was computed from: the section moves
    // to a new page as a whole rather than leaving the sentence alone on the next one.
    const int strandLines =
        e.UseCode() == 0 ? 1 + static_cast<int>(in_.Evaluation.Layers.size()) : 0;
    // For code 2 only the stress/amplitude factor is printed; codes 0 and 1 print eight lines of
    // values.
    const int valueLines = e.UseCode() == 2 ? 1 : 8;
    // Counts the lines printed below: the 2-line heading, for code 0 a strand header plus one line
    // per layer, the empty line, the value lines, the 2-line gap, then 1 or 2 lifetime lines.
    // Example: code 0, three layers, rainflow gives 2+4+1+8+2+2 = 19.
    w_.KeepTogether(2 + strandLines + 1 + valueLines + 2 + (RainflowInUse() ? 2 : 1));
    Heading(w_, QStringLiteral("CONDUCTOR DATA"), 20);
    // Only code 0 lists the strand layers, one line each, with the material name looked up by id.
    if (e.UseCode() == 0) {
        w_.RestoreTabs(4);
        w_.Tab(QStringLiteral("No. of strands"));
        w_.Tab(QStringLiteral("Strand diameter"));
        w_.Tab(QStringLiteral("Strand material"));
        w_.NewLine();
        for (const LayerRow& layer : in_.Evaluation.Layers) {
            w_.Tab(QString::number(layer.N));
            w_.Tab(Picture(QStringLiteral("#######0.0#"), layer.D));
            w_.Tab(MaterialName(in_.Evaluation, layer.Mat));
            w_.NewLine();
        }
    }
    w_.RestoreTabs(2);
    w_.NewLine();
    if (e.UseCode() == 2)
        ThreeStopLine(w_, QStringLiteral("Stress/Amplitude factor:"),
                      Picture(QStringLiteral("####0.0#"), c.Factor));
    if (e.UseCode() <= 1) {
        ThreeStopLine(w_, QStringLiteral("Total conductor area [mm^2]:"),
                      Picture(QStringLiteral("#######0.0#"), c.Area));
        // The stiffness is shown in thousands, hence the " * 10^3" suffix.
        ThreeStopLine(w_, QStringLiteral("Minimum bending stiffness [N*mm^2]:"),
                      Picture(QStringLiteral("#######0.0#"), c.EI / 1000) + " * 10^3");
        ThreeStopLine(w_,
                      "Conductor stress at T = " + Picture(QStringLiteral("##0"), c.Temp) +
                          " ° C [N/mm^2]:",
                      Picture(QStringLiteral("##0.0"), c.Stress));
        ThreeStopLine(w_, QStringLiteral("Material of outer layer:"),
                      MaterialName(in_.Evaluation, e.Mat));
        ThreeStopLine(w_, QStringLiteral("Diameter of outer layer [mm]:"),
                      Picture(QStringLiteral("##0.0#"), c.Dout));
        w_.NewLine();
        ThreeStopLine(w_, QStringLiteral("Stress/Ampl. factor (Poff./Swart):"),
                      Picture(QStringLiteral("####0.0#"), c.Factor));
        ThreeStopLine(w_, QStringLiteral("Distance between sensor and clamp [mm]:"),
                      Picture(QStringLiteral("##0.0"), c.Dist));
    }
    w_.NewLines(2);
    PrintLifetime();
}

void EvaluationReport::PrintLifetime() {
    w_.SetBold(true);
    w_.RestoreTabs(1);
    const bool rainflow = RainflowInUse();
    // The rainflow lifetime is reported when rainflow is in use, else the peak-valley one.
    const double lifetime = rainflow ? in_.Result.LifetimeRF : in_.Result.LifetimePV;
    // An unbounded lifetime (no damage at all) is simply more than 100 years; anything else
    // that is no number of years must never reach the paper as one.
    const bool noFactor = in_.Evaluation.Evals.UseCode() > 2;
    // Several cases take the not-computable path: a NaN or negative lifetime, a status marked not
    // computable, or use code 3 and above. Infinity passes and prints as more than 100 years.
    const bool usable =
        in_.Result.Status.Computable && !noFactor && !std::isnan(lifetime) && lifetime >= 0;
    if (!usable) {
        w_.PrintCenter(QStringLiteral("Estimated conductor lifetime expectancy: not computable"),
                       100);
        w_.NewLine();
        w_.SetBold(false);
        // The no-factor reason is given only when the status itself was computable. Otherwise the
        // status's own reason is shown, or a fixed sentence when that reason is empty.
        const QString reason =
            noFactor && in_.Result.Status.Computable ? NoFactorReason()
            : in_.Result.Status.Reason.isEmpty()
                ? QStringLiteral("The evaluation gave no lifetime for this measurement.")
                : in_.Result.Status.Reason;
        // A reason up to 170 wide in the writer's units is centred on one line; a longer one wraps
        // as a memo from 20 to 190.
        if (w_.TextWidth(reason) <= 170)
            w_.PrintCenter(reason, 100);
        else
            w_.PrintMemo(reason, 20, 190);
        if (noFactor) {
            // Where the reader gets a lifetime.
            w_.NewLine();
            w_.PrintCenter(NoFactorHint(), 100);
        }
        return;
    }
    // Values above 100 years, including an unbounded one, print without a number.
    if (lifetime > 100)
        w_.PrintCenter(QStringLiteral("Estimated conductor lifetime expectancy is > 100 years"),
                       100);
    else
        w_.PrintCenter("Estimated conductor lifetime expectancy is " +
                           Picture(QStringLiteral("##0"), lifetime) + " years",
                       100);
    if (rainflow) {
        w_.NewLine();
        w_.PrintCenter(QStringLiteral("(based on Rainflow matrix)"), 100);
    }
}

void EvaluationReport::PrintRecorderSetup() {
    // The setup tab sets and the section are set before NewPage, so the new page's header prints
    // the recorder setup body.
    DefineSetupTabSets(w_);
    ReportSection = SectionRecorderSetup;
    w_.NewPage();
    const SettingTyp& s = in_.Result.Setup;
    PrintClassList(QStringLiteral("Amplitude CLASS RANGES (p-p) in [µm]"),
                   QStringLiteral("Lowest value [µm]:"), s.AmpliClasses);
    PrintClassList(QStringLiteral("FREQUENCY CLASS RANGES in [Hz]"),
                   QStringLiteral("Lowest value [Hz]:"), s.FreqClasses);
    // Temperature and wind classes start on a page of their own after the amplitude and frequency
    // classes.
    w_.NewPage();
    if (s.HasTempr)
        PrintClassList(QStringLiteral("TEMPERATURE CLASS RANGES in [°C]"),
                       QStringLiteral("Lowest value [°C]:"), s.TemprClasses);
    if (s.HasWind)
        PrintClassList(QStringLiteral("WIND CLASS RANGES in [m/s]"),
                       QStringLiteral("Lowest value [m/s]:"), s.WindClasses);

    // Cycle time, filter and hysteresis close the setup pages, with µm passed as the unit.
    PrintCycleTimeAndFilter(w_, s.Duration, s.CycleTime, s.Hysteresis, QStringLiteral("µm"));
}

void EvaluationReport::PrintClassList(const QString& heading, const QString& lowestCaption,
                                      const ClassLimits& limits) {
    // Hands the shared class list printer the class count, the lowest limit and the upper limit of
    // each class 1..Count.
    report::PrintClassList(w_, heading, QString::number(limits.Count()), lowestCaption,
                           QString::number(limits.Lowest()), limits.Count(),
                           [&](int k) { return QString::number(limits.Upper(k)); });
}

} // namespace talvero::report
