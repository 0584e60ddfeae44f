#include "database/CampaignRows.h"

#include "data/DateTimeText.h"
#include "database/DataModule.h"

namespace talvero {

bool BeginsWithin(const MatrixRow& row, const CampaignChoice& choice) {
    if (choice.From && row.Begin < ToDateTime(*choice.From)) return false;
    // The whole of the last day counts.
    if (choice.To && row.Begin >= ToDateTime(choice.To->addDays(1))) return false;
    return true;
}

QList<MatrixRow> ChooseCampaignRows(const TDataModule1& store, const CampaignChoice& choice) {
    // One query for every recorder: a server far away is asked once, not per recorder.
    QList<MatrixRow> chosen;
    for (const MatrixRow& row : store.MatricesOfRecorders(choice.SerialNo))
        if (BeginsWithin(row, choice)) chosen.append(row);
    return chosen;
}

} // namespace talvero
