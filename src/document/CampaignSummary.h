#pragma once

// The campaign summary: every measurement of a list read and evaluated with its own
// evaluation setup, as its graph window evaluates it, into one row each. A measurement
// that does not read or has no setup is a row with its reason; the run goes on.

#include "document/CampaignRow.h"

#include <QList>
#include <functional>
#include <optional>

namespace talvero {

// Told after each measurement (done of total); returning false cancels the rest.
using CampaignProgress = std::function<bool(int done, int total)>;

// The row of one measurement. discardImplausible: the plausibility filter switch.
CampaignRow SummariseMeasurement(const CampaignMeasurement& measurement, bool discardImplausible);

// The rows in the order of the list; on cancel, the rows done so far.
QList<CampaignRow> SummariseCampaign(const QList<CampaignMeasurement>& measurements,
                                     bool discardImplausible,
                                     const CampaignProgress& progress = {});

// The row of the shortest lifetime among the rows that have one; none without such a row.
std::optional<int> CriticalRow(const QList<CampaignRow>& rows);

// Whether any row failed (CampaignRow::Failed).
bool AnyRowFailed(const QList<CampaignRow>& rows);

} // namespace talvero
