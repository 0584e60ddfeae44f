#include "document/CampaignArchive.h"

#include "database/DataModule.h"
#include "database/EvalTables.h"

namespace talvero {

QList<CampaignMeasurement> ArchiveCampaign(const TDataModule1& store,
                                           const QList<MatrixRow>& rows) {
    const QSqlDatabase db = store.database();
    const QList<MaterialRow> materials = ReadMaterials(db);
    QList<CampaignMeasurement> measurements;
    measurements.reserve(rows.size());
    for (const MatrixRow& row : rows) {
        CampaignMeasurement m;
        const MeasurementKey key{row.SerialNo, row.MeasNo};
        m.Key = key;
        m.Source = row.FileName;
        m.Begin = row.Begin;
        m.End = row.End;
        const QString fileName = row.FileName;
        m.Read = [&store, fileName](SettingTyp& setup, MeasurementData& data) {
            store.LoadMeasurement(fileName, setup, data);
        };
        m.Setup = [db, key, materials]() -> std::optional<EvaluationInput> {
            std::optional<EvalsRow> evals = ReadEvalsRow(db, key.EvalNo());
            if (!evals) return std::nullopt;
            return EvaluationInput{*evals, ReadLayers(db, key.EvalNo()), materials};
        };
        measurements.append(std::move(m));
    }
    return measurements;
}

} // namespace talvero
