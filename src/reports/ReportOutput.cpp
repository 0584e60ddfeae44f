#include "reports/ReportOutput.h"

#include "reports/EvaluationReport.h"
#include "reports/ReportWriter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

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

bool WriteEvaluationReportPdf(const QString& path, const EvaluationReportInput& input,
                              QString* error) {
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    {
        QPdfWriter pdf(&file);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        pdf.setTitle(ReportJobTitle());
        pdf.setCreator(QStringLiteral("TALVERO ") + QStringLiteral(TALVERO_VERSION));
        if (!RenderEvaluationReport(&pdf, input)) {
            file.cancelWriting();
            if (error) *error = QStringLiteral("The PDF could not be painted.");
            return false;
        }
    }
    // The commit would not report an error of the last buffered write.
    if (!file.flush() || !file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace talvero::report
