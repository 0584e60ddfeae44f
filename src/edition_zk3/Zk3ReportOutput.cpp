/*
 * Sends the evaluation report to a paged device, a PDF file or the preview window. Every path ends
 * in RenderEvaluationReport, which numbers the pages around PrintEvaluationReport. The PDF and
 * preview paths add the document information built by ReportAbout.
 */
#include "edition_zk3/Zk3ReportOutput.h"

#include "edition_zk3/Zk3Report.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPreviewDialog.h"

#include <memory>

namespace talvero::zk3 {

bool RenderEvaluationReport(QPagedPaintDevice* device, const ReportInput& input) {
    return report::PrintNumbered(
        device, [&](report::ReportWriter& writer) { return PrintEvaluationReport(writer, input); });
}

report::PdfAbout ReportAbout(const ReportInput& input) {
    // E.g. "Measurement no. 5 of recorder no. 1234, " followed by the first and last measurement
    // times.
    QString subject =
        QStringLiteral("Measurement no. %1 of recorder no. %2, %3 to %4")
            .arg(input.Key.MeasNo)
            .arg(input.Key.SerialNo)
            .arg(DateTimeText(input.Data.FirstMeas), DateTimeText(input.Data.LastMeas));
    // Trimmed before the test, so a line field of blanks adds nothing to the subject.
    if (!input.Evals.Line.trimmed().isEmpty())
        subject += QStringLiteral(", line ") + input.Evals.Line.trimmed();
    return report::ReportAbout(report::EvaluationReportTitle(input.Key), subject,
                               input.Evals.Engineer);
}

bool WriteEvaluationReportPdf(const QString& path, const ReportInput& input, QString* error) {
    return report::WriteReportPdf(
        path, [&](QPagedPaintDevice* device) { return RenderEvaluationReport(device, input); },
        ReportAbout(input), error);
}

void ShowEvaluationReport(QWidget* parent, Interaction& ui, const ReportInput& input,
                          report::GraphPagesPdf graphs) {
    // The preview keeps its own copy of the measurement, which is too large for the stack.
    auto copy = std::make_shared<const ReportInput>(input);
    report::ShowReport(
        parent, ui,
        [copy](QPagedPaintDevice* device) { return RenderEvaluationReport(device, *copy); },
        input.DataFileName, ReportAbout(input), std::move(graphs));
}

} // namespace talvero::zk3
