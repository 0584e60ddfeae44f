/*
 * Small line builders shared by the reports, plus RunReport, which runs a report's three handlers
 * around the writer's Begin and End.
 */
#include "reports/ReportLines.h"

namespace talvero::report {

void ThreeStopLine(ReportWriter& w, const QString& caption, const QString& value) {
    w.Tab(caption);
    // The empty text skips the second stop, so the value lands at the third.
    w.Tab(QString());
    w.Tab(value);
    w.NewLine();
}

void TwoStopLine(ReportWriter& w, const QString& caption, const QString& value) {
    w.Tab(caption);
    w.Tab(value);
    w.NewLine();
}

void Heading(ReportWriter& w, const QString& text, double x) {
    w.SetBold(true);
    w.RestoreTabs(1);
    w.PrintLeft(text, x);
    w.NewLines(2);
    w.SetBold(false);
}

bool RunReport(ReportWriter& w, const std::function<void()>& beforePrint,
               const std::function<void()>& newPage, const std::function<void()>& body) {
    beforePrint();
    w.SetHeaderCallback(newPage);
    if (!w.Begin()) return false;
    body();
    w.End();
    // The header handler is cleared after End, so the writer keeps no handler that points into the
    // finished report.
    w.SetHeaderCallback({});
    return true;
}

} // namespace talvero::report
