#include "reports/ReportOutput.h"

#include "data/FileAccess.h"
#include "reports/EvaluationReport.h"
#include "reports/ReportWriter.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>

namespace talvero::report {

QString ReportJobTitle() {
    return QStringLiteral("ReportPrinter Report");
}

void PrepareReportPrinter(QPrinter& printer, bool keepPageSize) {
    if (!keepPageSize) printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    printer.setDocName(ReportJobTitle());
}

bool RenderEvaluationReport(QPagedPaintDevice* device, const EvaluationReportInput& input) {
    ReportWriter writer(device);
    return PrintEvaluationReport(writer, input);
}

bool WriteReportPdf(const QString& path, const ReportRender& render, QString* error) {
    // Painted into memory, then written safely: the old file stays until the new one is
    // whole, and a full disk is reported with the system's reason.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        pdf.setTitle(ReportJobTitle());
        pdf.setCreator(QStringLiteral("TALVERO ") + QStringLiteral(TALVERO_VERSION));
        if (!render(&pdf)) {
            if (error) *error = QStringLiteral("The PDF could not be painted.");
            return false;
        }
    }
    const QString reason = TryWriteFileSafely(path, buffer.data());
    if (error) *error = reason;
    return reason.isEmpty();
}

bool WriteEvaluationReportPdf(const QString& path, const EvaluationReportInput& input,
                              QString* error) {
    return WriteReportPdf(
        path, [&](QPagedPaintDevice* device) { return RenderEvaluationReport(device, input); },
        error);
}

} // namespace talvero::report
