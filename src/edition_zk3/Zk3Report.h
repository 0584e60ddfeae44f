#pragma once

// The evaluation report of the second program: description with the bundle data,
// measurement statistics and mode frequencies, recorder setup, the measured peak-valley
// matrix and, when the bundle data allow a correction, the corrected one. There is no
// lifetime, no rainflow and no wind or temperature. The three handlers are the report's
// events: before printing, at the top of each page, and the body.

#include "edition_zk3/Zk3ReportInput.h"
#include "reports/ReportWriter.h"

#include <cstdint>

namespace talvero::zk3 {

// Sections of the report; the page header prints according to the current one.
enum ReportSectionKind : std::uint8_t {
    SectionSummary = 0,
    SectionRecorderSetup = 1,
    SectionMeasured = 2,
    SectionCorrected = 4,
};

class EvaluationReport {
public:
    EvaluationReport(report::ReportWriter& writer, const ReportInput& input);

    // Prints the whole report onto the writer; false when the writer could not begin.
    bool Run();

    void RPMatrixBeforePrint();
    void RPMatrixNewPage();
    void RPMatrixPrint();

    std::uint8_t ReportSection = SectionSummary;

    // The corrected matrix and the mode frequencies are printed only when the bundle data
    // gave a first mode frequency.
    bool Corrected() const { return in_.Data.ModeFrequency > 0; }

private:
    void PrintDescription();
    void PrintStatistics();
    void PrintConductorData();
    void PrintRecorderSetup();
    // The matrix pages of one matrix: blocks of up to eight amplitude classes.
    void PrintMatrix(const PVMatrix& counts, std::uint64_t* total);
    void PrintClosingStatistics();

    report::ReportWriter& w_;
    const ReportInput& in_;
    std::uint64_t pvTotal_ = 0;
};

// Prints the report onto the writer; false when the writer could not begin.
bool PrintEvaluationReport(report::ReportWriter& writer, const ReportInput& input);

} // namespace talvero::zk3
