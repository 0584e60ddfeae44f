/*
 * Derives the measured duration in hours for the report statistics.
 */
#include "edition_zk3/Zk3ReportInput.h"

#include <cmath>

namespace talvero::zk3 {

double MeasuredHours(const SettingTyp& setup, const MeasurementData& data) {
    // Cycle time 0 takes the date span in days times 24, e.g. 1.5 days gives 36 hours; otherwise
    // 120 measurements of 60 s give 2 hours.
    const double hours = setup.CycleTime == 0
                             ? (data.LastMeas - data.FirstMeas) * 24
                             : static_cast<double>(data.MeasCount) * setup.Duration / 3600;
    return std::isfinite(hours) ? hours : 0;
}

} // namespace talvero::zk3
