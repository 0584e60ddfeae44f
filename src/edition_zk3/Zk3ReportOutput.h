#pragma once

// Where the second program's evaluation report goes: any paged device (printer, preview,
// PDF), a PDF file, or the preview window shared with the first program.

#include "edition_zk3/Zk3ReportInput.h"
#include "reports/PdfDocument.h"
#include "reports/ReportPreviewDialog.h"

#include <QString>

class QPagedPaintDevice;
class QWidget;

namespace talvero {
class Interaction;
}

namespace talvero::zk3 {

// Paints the whole report onto the device; false when the device could not be painted on.
bool RenderEvaluationReport(QPagedPaintDevice* device, const ReportInput& input);

// Writes the report as an A4 PDF; the old file stays unless the whole report was written,
// and error (when given) says why not.
bool WriteEvaluationReportPdf(const QString& path, const ReportInput& input,
                              QString* error = nullptr);

// What the report's PDF says of itself: the measurement, the line, the engineer.
report::PdfAbout ReportAbout(const ReportInput& input);

// Shows the report in its preview window (print, save as PDF, with the graph pages when
// given), modally through ui.
void ShowEvaluationReport(QWidget* parent, Interaction& ui, const ReportInput& input,
                          report::GraphPagesPdf graphs = {});

} // namespace talvero::zk3
