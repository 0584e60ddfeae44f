#pragma once

// The lines the evaluation reports of both programs are made of, and the run of a report
// through its three events.

#include "reports/ReportWriter.h"

#include <functional>

namespace talvero::report {

// The caption at the first tab stop and the value at the third / second; then a new line.
void ThreeStopLine(ReportWriter& w, const QString& caption, const QString& value);
void TwoStopLine(ReportWriter& w, const QString& caption, const QString& value);
// A bold heading at x mm, followed by an empty line.
void Heading(ReportWriter& w, const QString& text, double x);

// Prints a report: beforePrint, then newPage at the top of each page and body for the
// content. False when the writer could not begin.
bool RunReport(ReportWriter& w, const std::function<void()>& beforePrint,
               const std::function<void()>& newPage, const std::function<void()>& body);

} // namespace talvero::report
