#pragma once

#include <functional>

// The evaluation report of one measurement: description, statistics, conductor data with
// the lifetime, recorder setup, peak-valley and rainflow matrices, wind and temperature
// arrays. The three handlers are the report's events: before printing, at the top of each
// page, and the body.

#include "document/EvaluationReportInput.h"
#include "reports/ReportWriter.h"

#include <cstdint>

namespace talvero::report {

// Sections of the report; the page header prints according to the current one.
enum ReportSectionKind : std::uint8_t {
    SectionSummary = 0,
    SectionRecorderSetup = 1,
    SectionPeakValley = 2,
    SectionRainflow = 3,
    SectionArrays = 4,
};

class EvaluationReport {
public:
    EvaluationReport(ReportWriter& writer, const EvaluationReportInput& input);

    // Prints the whole report onto the writer; false when the writer could not begin.
    bool Run();

    void RPMatrixBeforePrint();
    void RPMatrixNewPage();
    void RPMatrixPrint();

    std::uint8_t ReportSection = SectionSummary;

    // The title of the peak-valley pages for the reported wind classes.
    QString MatrixTitle() const;
    bool RainflowInUse() const;

private:
    void PrintDescription();
    void PrintStatistics();
    void PrintConductorData();
    void PrintLifetime();
    void PrintRecorderSetup();
    void PrintClassList(const QString& heading, const QString& lowestCaption,
                        const ClassLimits& limits);
    void PrintPeakValley();
    void PrintRainflow();
    void PrintCountArray(const QString& caption, const ClassLimits& limits,
                         const std::uint32_t* counts, int maxCount, int trailingLines);
    void PrintClosingStatistics();

    ReportWriter& w_;
    const EvaluationReportInput& in_;
    WindRange wind_;
    std::uint64_t pvTotal_ = 0;
    std::uint64_t rfTotal_ = 0;
};

// Prints the report onto the writer; false when the writer could not begin.
bool PrintEvaluationReport(ReportWriter& writer, const EvaluationReportInput& input);

} // namespace talvero::report
