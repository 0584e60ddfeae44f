#include "document/EvaluationReportInput.h"

#include <algorithm>

namespace talvero::report {

WindRange ReportedWindRange(const EvaluationReportInput& input) {
    const SettingTyp& setup = input.Result.Setup;
    // A damaged setup may claim more wind classes than the records hold.
    const int n = std::min(setup.WindClasses.Count(), MaxWindClasses);
    if (!setup.HasWind || n < 1) return {1, 1};
    int first = input.FirstWind, last = input.LastWind;
    if (last < first) std::swap(first, last);
    if (first < 1 || last > n) return {1, n};
    return {first, last};
}

} // namespace talvero::report
