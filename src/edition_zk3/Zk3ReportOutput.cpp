#include "edition_zk3/Zk3ReportOutput.h"

#include "edition_zk3/Zk3Report.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPreviewDialog.h"

#include <memory>

namespace talvero::zk3 {

bool RenderEvaluationReport(QPagedPaintDevice* device, const ReportInput& input) {
    report::ReportWriter writer(device);
    return PrintEvaluationReport(writer, input);
}

bool WriteEvaluationReportPdf(const QString& path, const ReportInput& input, QString* error) {
    return report::WriteReportPdf(
        path, [&](QPagedPaintDevice* device) { return RenderEvaluationReport(device, input); },
        error);
}

void ShowEvaluationReport(QWidget* parent, Interaction& ui, const ReportInput& input) {
    // The preview keeps its own copy of the measurement, which is too large for the stack.
    auto copy = std::make_shared<const ReportInput>(input);
    report::ShowReport(
        parent, ui,
        [copy](QPagedPaintDevice* device) { return RenderEvaluationReport(device, *copy); },
        input.DataFileName);
}

} // namespace talvero::zk3
