#pragma once

// Where the evaluation report goes: any paged device (printer, preview, PDF) or a PDF file.

#include "document/EvaluationReportInput.h"
#include "reports/PdfDocument.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPrinter;

namespace talvero::report {

// The title of the print job and of the PDF document.
QString ReportJobTitle();

// Prepares a printer for the report: A4 unless the printer was set otherwise, painted from
// the paper corner, with the report's job title.
void PrepareReportPrinter(QPrinter& printer, bool keepPageSize = false);

// Paints the whole report onto the device; false when the device could not be painted on.
bool RenderEvaluationReport(QPagedPaintDevice* device, const EvaluationReportInput& input);

// Paints a whole report onto a device; false when the device could not be painted on.
using ReportRender = std::function<bool(QPagedPaintDevice*)>;

// What a report's PDF says of itself: the measurement it is about, and this program.
// The engineer of the evaluation, where one is given, is its author.
PdfAbout ReportAbout(const QString& title, const QString& subject, const QString& engineer);
// "Evaluation report, recorder 1, measurement 7" and the like.
QString EvaluationReportTitle(const MeasurementKey& key);
// The evaluation report's: the measurement with its dates and the line.
PdfAbout EvaluationReportAbout(const EvaluationReportInput& input);

// Writes a report as an A4 PDF, the pages of `appended` (whole PDFs) after its own. The
// file is replaced only when the whole report was written; on failure the old file stays
// and error (when given) says why.
bool WriteReportPdf(const QString& path, const ReportRender& render, const PdfAbout& about,
                    QString* error = nullptr, const QList<QByteArray>& appended = {});

// Writes the report as an A4 PDF. The file is replaced only when the whole report was
// written; on failure the old file stays and error (when given) says why.
bool WriteEvaluationReportPdf(const QString& path, const EvaluationReportInput& input,
                              QString* error = nullptr);

} // namespace talvero::report
