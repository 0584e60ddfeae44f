#pragma once

// Where the second program's evaluation report goes: any paged device (printer, preview,
// PDF), a PDF file, or the preview window shared with the first program.

#include "edition_zk3/Zk3ReportInput.h"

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

// Shows the report in its preview window (print, save as PDF), modally through ui.
void ShowEvaluationReport(QWidget* parent, Interaction& ui, const ReportInput& input);

} // namespace talvero::zk3
