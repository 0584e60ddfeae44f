#include "document/CampaignArchive.h"

#include "database/DataModule.h"
#include "database/EvalTables.h"

#include <QHash>
#include <algorithm>
#include <memory>

namespace talvero {

namespace {

// Data files come from the store this many at a time: one request per batch, and no
// more of them in memory at once.
constexpr qsizetype FilesPerRequest = 100;

// What the measurements of a campaign read from the store, fetched together: the
// evaluation rows and layers of all of them on first use, the data files a batch ahead
// of the summary. A summary asks in the order of the list; one that asks out of order
// only fetches more often.
class ArchiveReader {
public:
    ArchiveReader(const TDataModule1& store, const QList<MatrixRow>& rows,
                  QList<MaterialRow> materials)
        : store_(store), rows_(rows), materials_(std::move(materials)) {}

    void read(qsizetype k, SettingTyp& setup, MeasurementData& data) {
        if (!files_.contains(k)) fetchFiles(k);
        const StoredBytes file = files_.take(k);
        if (file.Error) std::rethrow_exception(file.Error);
        store_.ReadMeasurementContent(rows_[k].FileName, file.Content, setup, data);
    }

    std::optional<EvaluationInput> setup(qsizetype k) {
        if (!evalsRead_) fetchEvaluations();
        const qint64 evalNo = MeasurementKey{rows_[k].SerialNo, rows_[k].MeasNo}.EvalNo();
        const auto row = evals_.constFind(evalNo);
        if (row == evals_.cend()) return std::nullopt;
        return EvaluationInput{*row, layers_.value(evalNo), materials_};
    }

private:
    void fetchFiles(qsizetype from) {
        files_.clear();
        const qsizetype to = std::min(rows_.size(), from + FilesPerRequest);
        QStringList names;
        for (qsizetype k = from; k < to; ++k)
            names << rows_[k].FileName;
        QList<StoredBytes> read = store_.MeasurementFilesBytes(names);
        for (qsizetype k = from; k < to; ++k)
            files_.insert(k, std::move(read[k - from]));
    }

    void fetchEvaluations() {
        QList<qint64> keys;
        keys.reserve(rows_.size());
        for (const MatrixRow& row : rows_)
            keys << MeasurementKey{row.SerialNo, row.MeasNo}.EvalNo();
        const QSqlDatabase db = store_.database();
        evals_ = ReadEvalsRows(db, keys);
        layers_ = ReadLayersOf(db, keys);
        evalsRead_ = true;
    }

    const TDataModule1& store_;
    const QList<MatrixRow> rows_;
    const QList<MaterialRow> materials_;
    QHash<qsizetype, StoredBytes> files_;
    bool evalsRead_ = false;
    QHash<qint64, EvalsRow> evals_;
    QHash<qint64, QList<LayerRow>> layers_;
};

} // namespace

QList<CampaignMeasurement> ArchiveCampaign(const TDataModule1& store,
                                           const QList<MatrixRow>& rows) {
    const auto reader =
        std::make_shared<ArchiveReader>(store, rows, ReadMaterials(store.database()));
    QList<CampaignMeasurement> measurements;
    measurements.reserve(rows.size());
    for (qsizetype k = 0; k < rows.size(); ++k) {
        const MatrixRow& row = rows[k];
        CampaignMeasurement m;
        m.Key = MeasurementKey{row.SerialNo, row.MeasNo};
        m.Source = row.FileName;
        m.Begin = row.Begin;
        m.End = row.End;
        m.Read = [reader, k](SettingTyp& setup, MeasurementData& data) {
            reader->read(k, setup, data);
        };
        m.Setup = [reader, k] { return reader->setup(k); };
        measurements.append(std::move(m));
    }
    return measurements;
}

} // namespace talvero
