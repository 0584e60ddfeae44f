#pragma once

// The sections the evaluation reports of both programs print alike; what differs between
// the programs (captions, units, number forms, extra lines) comes in as parameters.

#include "data/EvalDescription.h"
#include "data/MeasurementKey.h"
#include "data/Records.h"
#include "reports/ReportWriter.h"

#include <QDate>
#include <cstdint>
#include <functional>
#include <optional>

namespace talvero::report {

// What the top of every page shows.
struct PageHeader {
    QString Title; // the recorder model with the section, e.g. "... Recorder setup"
    MeasurementKey Key;
    QString DataFileName;
    QDate PrintDate;
    // The lines under the numbers: the recorder setup's caption, a matrix's title with
    // its lowest classes, or nothing on the summary pages.
    enum class Body { Summary, RecorderSetup, Matrix } Shows = Body::Summary;
    QString MatrixTitle;
    QString LowestFrequency;
    QString LowestAmplitudeCaption; // "Lowest amplitude [unit]:"
    QString LowestAmplitude;
};
void PrintPageHeader(ReportWriter& w, const PageHeader& header);

// "Transmission line:" to "Span length [m]:". The company and the engineer come joined as
// the program joins them; the damper row has the program's caption.
void PrintDescriptionLines(ReportWriter& w, const EvalDescription& description,
                           const QString& companyEngineer, const QString& damperCaption);
// "Remarks:" with the remark text, then the space before the next section.
void PrintRemarks(ReportWriter& w, const QString& remark);

// "MEASUREMENT STATISTICS" down to the total duration; keepLines lines from the heading
// on are kept on one page.
void PrintStatisticsHead(ReportWriter& w, int keepLines, DateTime first, DateTime last,
                         int duration, int cycleTime, const QString& measuredHours);

// A list of class limits on the recorder setup pages, four classes a line.
void PrintClassList(ReportWriter& w, const QString& heading, const QString& countText,
                    const QString& lowestCaption, const QString& lowestText, int count,
                    const std::function<QString(int)>& upperText);
// The cycle time and the amplitude filter value closing the recorder setup pages.
void PrintCycleTimeAndFilter(ReportWriter& w, int duration, int cycleTime, int hysteresis,
                             const QString& amplitudeUnit);

// The statistics at the end of the report; the rainflow line only with a rainflow total.
void PrintClosingStatistics(ReportWriter& w, std::uint64_t measCount, int swVersion,
                            std::uint64_t pvTotal, std::optional<std::uint64_t> rfTotal,
                            DateTime first, DateTime last);

} // namespace talvero::report
