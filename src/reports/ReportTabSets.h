#pragma once

// The numbered tab-stop sets of the evaluation report. Each group is saved before the
// pages that use it; numbers are reused from group to group.

#include "reports/ReportWriter.h"

namespace talvero::report {

// Description, statistics and conductor data: sets 1, 2, 3, 4 and 10.
void DefineSummaryTabSets(ReportWriter& writer);
// Recorder setup pages: sets 1 to 5.
void DefineSetupTabSets(ReportWriter& writer);
// Matrix and array pages: sets 1 to 7 and 10.
void DefineMatrixTabSets(ReportWriter& writer);

} // namespace talvero::report
