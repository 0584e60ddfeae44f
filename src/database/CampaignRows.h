#pragma once

// Which stored measurements a campaign takes: all of one recorder or of every recorder,
// optionally only those that begin within a range of days.

#include "database/TableRows.h"

#include <QDate>
#include <QList>
#include <cstdint>
#include <optional>

namespace talvero {

class TDataModule1;

struct CampaignChoice {
    std::optional<std::uint16_t> SerialNo; // none: every recorder
    // Measurements that begin on or after From and on or before To (whole days).
    std::optional<QDate> From;
    std::optional<QDate> To;
};

// Whether the row's begin lies within the days of the choice.
bool BeginsWithin(const MatrixRow& row, const CampaignChoice& choice);

// The chosen MATRICES rows: recorders in ascending order, each recorder's measurements in
// ascending order of their numbers.
QList<MatrixRow> ChooseCampaignRows(const TDataModule1& store, const CampaignChoice& choice);

} // namespace talvero
