#include "database/CampaignRows.h"

#include "data/DateTimeText.h"
#include "database/DataModule.h"

#include <algorithm>

namespace talvero {

bool BeginsWithin(const MatrixRow& row, const CampaignChoice& choice) {
    if (choice.From && row.Begin < ToDateTime(*choice.From)) return false;
    // The whole of the last day counts.
    if (choice.To && row.Begin >= ToDateTime(choice.To->addDays(1))) return false;
    return true;
}

QList<MatrixRow> ChooseCampaignRows(const TDataModule1& store, const CampaignChoice& choice) {
    QList<MatrixRow> chosen;
    for (const DeviceRow& device : store.Devices()) {
        if (choice.SerialNo && device.SerialNo != *choice.SerialNo) continue;
        QList<MatrixRow> rows = store.Matrices(device.SerialNo);
        std::sort(rows.begin(), rows.end(),
                  [](const MatrixRow& a, const MatrixRow& b) { return a.MeasNo < b.MeasNo; });
        for (const MatrixRow& row : rows)
            if (BeginsWithin(row, choice)) chosen.append(row);
    }
    return chosen;
}

} // namespace talvero
