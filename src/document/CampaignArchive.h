#pragma once

// The measurements of a campaign taken from an archive (embedded or on a server): each
// MATRICES row as a campaign measurement that reads its data file and its stored
// evaluation setup (EVALS, LAYERS, MATERIAL) from the store.

#include "database/TableRows.h"
#include "document/CampaignRow.h"

#include <QList>
#include <optional>

namespace talvero {

class TDataModule1;

// The rows as campaign measurements. They read from the store when summarised: the store
// must stay open until then. The material list is read once, here.
QList<CampaignMeasurement> ArchiveCampaign(const TDataModule1& store, const QList<MatrixRow>& rows);

} // namespace talvero
