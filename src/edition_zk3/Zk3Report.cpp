/*
 * Builds the evaluation report from three handlers handed to RunReport: the first defines the
 * summary tab sets, the second prints each page header, the third prints the body. ReportSection
 * is the state they share. The body sets it before each NewPage, so the header handler titles the
 * new page after the section that starts there. The body prints description, statistics, conductor
 * data and setup pages, then the measured matrix with its sum kept in pvTotal_. The corrected
 * matrix follows only when Corrected() holds, and the closing statistics print pvTotal_ at the
 * end.
 */
#include "edition_zk3/Zk3Report.h"

#include "reports/ReportFormat.h"
#include "reports/ReportLines.h"
#include "reports/ReportSections.h"
#include "reports/ReportTabSets.h"

#include <algorithm>

namespace talvero::zk3 {

using report::Picture;

namespace {

// A number field of the evaluation row as the table gives it as text.
QString FieldText(double value) {
    // Fifteen significant digits in the shortest form, so 12.5 prints as "12.5" with no trailing
    // zeros.
    return QString::number(value, 'g', 15);
}

} // namespace

EvaluationReport::EvaluationReport(report::ReportWriter& writer, const ReportInput& input)
    : w_(writer), in_(input) {}

bool EvaluationReport::Run() {
    // Reset so that a second Run starts with the summary header and a zero total, not the last
    // run's section and sum.
    ReportSection = SectionSummary;
    pvTotal_ = 0;
    return report::RunReport(
        w_, [this] { RPMatrixBeforePrint(); }, [this] { RPMatrixNewPage(); },
        [this] { RPMatrixPrint(); });
}

bool PrintEvaluationReport(report::ReportWriter& writer, const ReportInput& input) {
    EvaluationReport report(writer, input);
    return report.Run();
}

void EvaluationReport::RPMatrixBeforePrint() {
    report::DefineSummaryTabSets(w_);
}

void EvaluationReport::RPMatrixNewPage() {
    QString title;
    // The section is the one the body set just before calling NewPage.
    switch (ReportSection) {
    case SectionRecorderSetup:
        title = QStringLiteral(" Recorder setup");
        break;
    case SectionMeasured:
        title = QStringLiteral(" Measured Peak-Valley matrix");
        break;
    case SectionCorrected:
        title = QStringLiteral(" Corrected Peak-Valley matrix");
        break;
    default:
        title = QStringLiteral(" Evaluation summary");
        break;
    }
    report::PageHeader header;
    header.Title = ModelText(in_.Setup) + title;
    header.Key = in_.Key;
    header.DataFileName = in_.DataFileName;
    header.PrintDate = in_.PrintDate;
    // Setup and matrix pages get their own header body; the summary keeps the default one.
    switch (ReportSection) {
    case SectionRecorderSetup:
        header.Shows = report::PageHeader::Body::RecorderSetup;
        break;
    case SectionMeasured:
    case SectionCorrected:
        header.Shows = report::PageHeader::Body::Matrix;
        header.MatrixTitle = QStringLiteral("FREQUENCY, AMPLITUDE - MATRIX");
        header.LowestFrequency = Picture(QStringLiteral("##0.0"), in_.Setup.FreqClasses.Lowest());
        header.LowestAmplitudeCaption = QStringLiteral("Lowest amplitude [mm]:");
        header.LowestAmplitude = Picture(QStringLiteral("##0.0"), in_.Setup.AmpliClasses.Lowest());
        break;
    default:
        break;
    }
    report::PrintPageHeader(w_, header);
}

void EvaluationReport::RPMatrixPrint() {
    PrintDescription();
    PrintStatistics();
    PrintConductorData();
    PrintRecorderSetup();

    report::DefineMatrixTabSets(w_);
    // Set before NewPage so the header of the new page already carries the matrix title and lowest
    // values.
    ReportSection = SectionMeasured;
    w_.NewPage();
    // Only the measured matrix adds to pvTotal_; the corrected one passes no total, so the closing
    // sum counts measured cycles alone.
    PrintMatrix(in_.Data.PV, &pvTotal_);
    if (Corrected()) {
        ReportSection = SectionCorrected;
        w_.NewPage();
        PrintMatrix(in_.Data.CorrectedPV, nullptr);
    }
    PrintClosingStatistics();
}

void EvaluationReport::PrintDescription() {
    const EvalsRow& e = in_.Evals;
    // Always both, split by "/": an empty row prints the "/" alone.
    report::PrintDescriptionLines(w_, DescriptionOf(e), e.Company + "/" + e.Engineer,
                                  QStringLiteral("Spacer (type and no.):"));
    report::ThreeStopLine(w_, QStringLiteral("Subspan length [m]:"), FieldText(e.Subspan));
    report::ThreeStopLine(w_, QStringLiteral("Type of bundle:"), e.BundleTyp);
    report::ThreeStopLine(w_, QStringLiteral("Bundle spacing [m]:"), FieldText(e.Bundle));
    // The caption is too long for one stop, so its first half stands alone on a line with no
    // value.
    w_.Tab(QStringLiteral("Distance between the sensor and"));
    w_.NewLine();
    report::ThreeStopLine(w_, QStringLiteral("the nearer spacer damper clamp [m]:"),
                          FieldText(e.Dist));
    report::PrintRemarks(w_, e.Remark);
}

void EvaluationReport::PrintStatistics() {
    report::PrintStatisticsHead(
        w_, 11, in_.Data.FirstMeas, in_.Data.LastMeas, in_.Setup.Duration, in_.Setup.CycleTime,
        Picture(QStringLiteral("####0.0##"), MeasuredHours(in_.Setup, in_.Data)));
    report::ThreeStopLine(w_, QStringLiteral("Total number of measurements taken:"),
                          Picture(QStringLiteral("#######0"), in_.Data.MeasCount));
    w_.NewLines(2);
}

void EvaluationReport::PrintConductorData() {
    const EvalsRow& e = in_.Evals;
    // The block grows by two lines when the two mode frequency lines follow, so heading and all
    // values stay on one page.
    w_.KeepTogether(3 + (Corrected() ? 4 : 2));
    report::Heading(w_, QStringLiteral("CONDUCTOR DATA"), 20);
    w_.RestoreTabs(2);
    report::ThreeStopLine(w_, QStringLiteral("Conductor tension force [N]:"), FieldText(e.Force));
    report::ThreeStopLine(w_, QStringLiteral("Conductor weight [kg/m]:"), FieldText(e.Weight));
    if (Corrected()) {
        const double f1 = in_.Data.ModeFrequency;
        report::ThreeStopLine(w_, QStringLiteral("First mode frequency f1 [Hz]:"),
                              Picture(QStringLiteral("0.00"), f1));
        report::ThreeStopLine(w_, QStringLiteral("Second mode frequency f2 [Hz]:"),
                              Picture(QStringLiteral("0.00"), 2 * f1));
    }
}

void EvaluationReport::PrintRecorderSetup() {
    report::DefineSetupTabSets(w_);
    // Set before NewPage so the new page gets the recorder setup header.
    ReportSection = SectionRecorderSetup;
    w_.NewPage();
    const SettingTyp& s = in_.Setup;
    report::PrintClassList(
        w_, QStringLiteral("Amplitude CLASS RANGES (p-p) in [mm]"),
        QString::number(s.AmpliClasses.Count()), QStringLiteral("Lowest value [mm]:"),
        Picture(QStringLiteral("##0.0"), s.AmpliClasses.Lowest()), s.AmpliClasses.Count(),
        [&](int k) { return Picture(QStringLiteral("##0.0"), s.AmpliClasses.Upper(k)); });
    report::PrintClassList(
        w_, QStringLiteral("FREQUENCY CLASS RANGES in [Hz]"),
        Picture(QStringLiteral("#0"), s.FreqClasses.Count()), QStringLiteral("Lowest value [Hz]:"),
        Picture(QStringLiteral("0.0"), s.FreqClasses.Lowest()), s.FreqClasses.Count(),
        [&](int k) { return Picture(QStringLiteral("0.0"), s.FreqClasses.Upper(k)); });
    // Cycle time and filter go on a page of their own; ReportSection is unchanged, so its header
    // still shows the recorder setup.
    w_.NewPage();
    // The amplitude filter value is passed with its unit, millimetres, as on the setup dialog.
    report::PrintCycleTimeAndFilter(w_, s.Duration, s.CycleTime, s.Hysteresis,
                                    QStringLiteral("mm"));
}

} // namespace talvero::zk3
