#include "edition_zk3/Zk3Report.h"

#include "reports/ReportFormat.h"
#include "reports/ReportTabSets.h"

#include <algorithm>

namespace talvero::zk3 {

using report::Picture;

namespace {

const QString Arial = QStringLiteral("Arial");
constexpr double TextSize = 12;
constexpr double TitleSize = 16;

// A number field of the evaluation row as the table gives it as text.
QString FieldText(double value) {
    return QString::number(value, 'g', 15);
}

} // namespace

EvaluationReport::EvaluationReport(report::ReportWriter& writer, const ReportInput& input)
    : w_(writer), in_(input) {}

bool EvaluationReport::Run() {
    ReportSection = SectionSummary;
    pvTotal_ = 0;
    RPMatrixBeforePrint();
    w_.SetHeaderCallback([this] { RPMatrixNewPage(); });
    if (!w_.Begin()) return false;
    RPMatrixPrint();
    w_.End();
    w_.SetHeaderCallback({});
    return true;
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
    w_.Home();
    w_.SetFont(Arial, TitleSize);
    w_.SetBold(true);
    w_.RestoreTabs(1);
    w_.PrintLeft(ModelText(in_.Setup) + title, 10);
    w_.NewLine();

    w_.SetFont(Arial, TextSize);
    w_.RestoreTabs(10);
    TwoStopLine(QStringLiteral("Recorder No.:"), QString::number(in_.Key.SerialNo));
    TwoStopLine(QStringLiteral("Measurement No.:"), QString::number(in_.Key.MeasNo));
    TwoStopLine(QStringLiteral("Data file:"), in_.DataFileName);
    TwoStopLine(QStringLiteral("Date:"), report::ReportDate(in_.PrintDate));
    w_.NewLine();

    w_.RestoreTabs(1);
    switch (ReportSection) {
    case SectionRecorderSetup:
        w_.PrintLeft(QStringLiteral("RECORDER SETUP"), 10);
        w_.NewLines(2);
        break;
    case SectionMeasured:
    case SectionCorrected:
        w_.PrintLeft(QStringLiteral("FREQUENCY, AMPLITUDE - MATRIX"), 10);
        w_.NewLines(2);
        w_.RestoreTabs(2);
        w_.SetBold(false);
        w_.Tab(QStringLiteral("Lowest frequency [Hz]:"));
        w_.Tab(Picture(QStringLiteral("##0.0"), in_.Setup.FreqClasses.Lowest()));
        w_.Tab(QStringLiteral("Lowest amplitude [mm]:"));
        w_.Tab(Picture(QStringLiteral("##0.0"), in_.Setup.AmpliClasses.Lowest()));
        w_.NewLines(3);
        break;
    default:
        w_.RestoreTabs(2);
        w_.SetBold(false);
        break;
    }
}

void EvaluationReport::RPMatrixPrint() {
    PrintDescription();
    PrintStatistics();
    PrintConductorData();
    PrintRecorderSetup();

    report::DefineMatrixTabSets(w_);
    ReportSection = SectionMeasured;
    w_.NewPage();
    PrintMatrix(in_.Data.PV, &pvTotal_);
    if (Corrected()) {
        ReportSection = SectionCorrected;
        w_.NewPage();
        PrintMatrix(in_.Data.CorrectedPV, nullptr);
    }
    PrintClosingStatistics();
}

void EvaluationReport::ThreeStopLine(const QString& caption, const QString& value) {
    w_.Tab(caption);
    w_.Tab(QString());
    w_.Tab(value);
    w_.NewLine();
}

void EvaluationReport::TwoStopLine(const QString& caption, const QString& value) {
    w_.Tab(caption);
    w_.Tab(value);
    w_.NewLine();
}

void EvaluationReport::Heading(const QString& text, double x) {
    w_.SetBold(true);
    w_.RestoreTabs(1);
    w_.PrintLeft(text, x);
    w_.NewLines(2);
    w_.SetBold(false);
}

void EvaluationReport::PrintDescription() {
    const EvalsRow& e = in_.Evals;
    w_.SetFont(Arial, TextSize);
    w_.SetBold(false);
    w_.RestoreTabs(3);
    ThreeStopLine(QStringLiteral("Transmission line:"), e.Line);
    ThreeStopLine(QStringLiteral("Voltage [kV]:"), e.Volt);
    ThreeStopLine(QStringLiteral("Conductor type:"), e.Conductor);
    ThreeStopLine(QStringLiteral("Location of measurement:"), e.Location);
    // Always both, split by "/": an empty row prints the "/" alone.
    ThreeStopLine(QStringLiteral("Company / test engineer:"), e.Company + "/" + e.Engineer);
    ThreeStopLine(QStringLiteral("Terrain:"), e.Terrain);
    ThreeStopLine(QStringLiteral("Spacer (type and no.):"), e.Damper);
    ThreeStopLine(QStringLiteral("Span length [m]:"), QString::number(e.Span));
    ThreeStopLine(QStringLiteral("Subspan length [m]:"), FieldText(e.Subspan));
    ThreeStopLine(QStringLiteral("Type of bundle:"), e.BundleTyp);
    ThreeStopLine(QStringLiteral("Bundle spacing [m]:"), FieldText(e.Bundle));
    w_.Tab(QStringLiteral("Distance between the sensor and"));
    w_.NewLine();
    ThreeStopLine(QStringLiteral("the nearer spacer damper clamp [m]:"), FieldText(e.Dist));
    w_.Tab(QStringLiteral("Remarks:"));
    w_.PrintMemo(e.Remark, 80, 200);
    w_.NewLines(2);
}

void EvaluationReport::PrintStatistics() {
    // The statistics are read as one table: never split them over two pages.
    w_.KeepTogether(11);
    Heading(QStringLiteral("MEASUREMENT STATISTICS"), 20);
    w_.RestoreTabs(2);
    ThreeStopLine(QStringLiteral("First measurement:"), report::ReportDateTime(in_.Data.FirstMeas));
    ThreeStopLine(QStringLiteral("Last measurement:"), report::ReportDateTime(in_.Data.LastMeas));
    ThreeStopLine(QStringLiteral("Duration of one measurement [s]:"),
                  QString::number(in_.Setup.Duration));
    ThreeStopLine(QStringLiteral("Measurement cycle time [s]:"),
                  QString::number(in_.Setup.CycleTime));
    w_.NewLine();
    ThreeStopLine(QStringLiteral("Total duration of measurement [h]:"),
                  Picture(QStringLiteral("####0.0##"), MeasuredHours(in_.Setup, in_.Data)));
    ThreeStopLine(QStringLiteral("Total number of measurements taken:"),
                  Picture(QStringLiteral("#######0"), in_.Data.MeasCount));
    w_.NewLines(2);
}

void EvaluationReport::PrintConductorData() {
    const EvalsRow& e = in_.Evals;
    w_.KeepTogether(3 + (Corrected() ? 4 : 2));
    Heading(QStringLiteral("CONDUCTOR DATA"), 20);
    w_.RestoreTabs(2);
    ThreeStopLine(QStringLiteral("Conductor tension force [N]:"), FieldText(e.Force));
    ThreeStopLine(QStringLiteral("Conductor weight [kg/m]:"), FieldText(e.Weight));
    if (Corrected()) {
        const double f1 = in_.Data.ModeFrequency;
        ThreeStopLine(QStringLiteral("First mode frequency f1 [Hz]:"),
                      Picture(QStringLiteral("0.00"), f1));
        ThreeStopLine(QStringLiteral("Second mode frequency f2 [Hz]:"),
                      Picture(QStringLiteral("0.00"), 2 * f1));
    }
}

void EvaluationReport::PrintRecorderSetup() {
    report::DefineSetupTabSets(w_);
    ReportSection = SectionRecorderSetup;
    w_.NewPage();
    const SettingTyp& s = in_.Setup;
    PrintClassList(QStringLiteral("Amplitude CLASS RANGES (p-p) in [mm]"),
                   QString::number(s.AmpliClasses.Count()), QStringLiteral("Lowest value [mm]:"),
                   Picture(QStringLiteral("##0.0"), s.AmpliClasses.Lowest()), s.AmpliClasses,
                   QStringLiteral("##0.0"));
    PrintClassList(QStringLiteral("FREQUENCY CLASS RANGES in [Hz]"),
                   Picture(QStringLiteral("#0"), s.FreqClasses.Count()),
                   QStringLiteral("Lowest value [Hz]:"),
                   Picture(QStringLiteral("0.0"), s.FreqClasses.Lowest()), s.FreqClasses,
                   QStringLiteral("0.0"));
    w_.NewPage();

    Heading(QStringLiteral("MEASUREMENT CYCLE-TIME"), 20);
    w_.RestoreTabs(5);
    TwoStopLine(QStringLiteral("Duration of one measurement [s]:"), QString::number(s.Duration));
    TwoStopLine(QStringLiteral("Measurement cycle time [s]:"), QString::number(s.CycleTime));
    w_.NewLines(3);
    Heading(QStringLiteral("Amplitude FILTER VALUE (p-p)"), 20);
    w_.RestoreTabs(5);
    TwoStopLine(QStringLiteral("Amplitude filter value (p-p) [mm]:"),
                QString::number(s.Hysteresis));
    w_.NewLines(3);
}

void EvaluationReport::PrintClassList(const QString& heading, const QString& countText,
                                      const QString& lowestCaption, const QString& lowestText,
                                      const RealClassLimits& limits, const QString& limitPicture) {
    Heading(heading, 20);
    w_.RestoreTabs(2);
    w_.Tab(QStringLiteral("No. of classes:"));
    w_.Tab(countText);
    w_.Tab(lowestCaption);
    w_.Tab(lowestText);
    w_.NewLine();
    w_.RestoreTabs(3);
    for (const char* line : {"Class|Upper", "no.|Limit"}) {
        const QStringList cells = QString::fromLatin1(line).split(QLatin1Char('|'));
        for (int i = 0; i < 4; ++i) {
            w_.Tab(cells[0]);
            w_.Tab(cells[1]);
            w_.Tab(QStringLiteral(" "));
        }
        w_.NewLine();
    }
    w_.RestoreTabs(4);
    for (int k = 1; k <= std::min(limits.Count(), MaxClasses); ++k) {
        if ((k - 1) % 4 == 0) w_.NewLine();
        w_.Tab(QString::number(k) + ":   ");
        w_.Tab(Picture(limitPicture, limits.Upper(k)) + "   ");
        w_.Tab(QStringLiteral(" "));
    }
    w_.NewLines(3);
}

} // namespace talvero::zk3
