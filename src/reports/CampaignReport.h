#pragma once

// The printed campaign summary: the report's page header with the campaign's facts, the
// table of the measurements (the critical one marked), the reasons of the rows without a
// lifetime, and the chart of the lifetimes, on landscape pages.

#include "document/CampaignRow.h"
#include "reports/ReportWriter.h"

#include <QDate>
#include <QList>

namespace talvero::report {

struct CampaignReportInput {
    QList<CampaignRow> Rows;
    QDate PrintDate;
    // Paints the lifetime chart into a rectangle of the page; none leaves it out.
    ReportWriter::PicturePainter Chart;
};

// Prints the summary onto the writer; false when the writer could not begin.
bool PrintCampaignReport(ReportWriter& writer, const CampaignReportInput& input);

// Writes the summary as a landscape A4 PDF, replaced only when whole; false with the
// reason in error when it could not be written.
bool WriteCampaignReportPdf(const QString& path, const CampaignReportInput& input,
                            QString* error = nullptr);

} // namespace talvero::report
