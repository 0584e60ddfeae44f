#pragma once

// The campaign summary's rows as a table model: the texts of the summary's columns, the
// critical row in bold on a light red ground, numbers right-aligned, and a sort role that
// orders figures by value rather than by text.

#include "document/CampaignRow.h"

#include <QAbstractTableModel>
#include <QList>
#include <optional>

namespace talvero {

class CampaignTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The value a proxy sorts by.
    static constexpr int SortRole = Qt::UserRole + 1;

    explicit CampaignTableModel(QObject* parent = nullptr);

    void SetRows(QList<CampaignRow> rows);
    void AppendRows(const QList<CampaignRow>& rows);
    const QList<CampaignRow>& Rows() const { return rows_; }
    std::optional<int> Critical() const { return critical_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void UpdateCritical();

    QList<CampaignRow> rows_;
    std::optional<int> critical_;
};

} // namespace talvero
