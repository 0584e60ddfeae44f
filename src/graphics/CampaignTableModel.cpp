/*
 * A flat table model over a list of CampaignRow: one row per entry and CampaignColumnCount
 * columns. The index of the critical row is worked out again through CriticalRow after every
 * change. data gives the display text, the sort values under SortRole and the alignment. It also
 * marks the critical row and failed rows with fonts, backgrounds and tooltips.
 */
#include "graphics/CampaignTableModel.h"

#include "document/CampaignSummary.h"
#include "document/CampaignTable.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace talvero {
namespace {

// These columns are left-aligned; every other column is right-aligned as a number.
bool IsText(CampaignColumn column) {
    return column == CampaignColumn::Begin || column == CampaignColumn::End ||
           column == CampaignColumn::HighestClass || column == CampaignColumn::Reason;
}

} // namespace

CampaignTableModel::CampaignTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void CampaignTableModel::SetRows(QList<CampaignRow> rows) {
    // A reset is needed because both the whole list and the critical row change.
    beginResetModel();
    rows_ = std::move(rows);
    UpdateCritical();
    endResetModel();
}

void CampaignTableModel::AppendRows(const QList<CampaignRow>& rows) {
    // An empty batch returns early, since an insert range whose last row comes before its first is
    // invalid.
    if (rows.isEmpty()) return;
    const std::optional<int> before = critical_;
    // Appending 2 rows to 3 inserts rows 3 through 4.
    beginInsertRows(QModelIndex(), static_cast<int>(rows_.size()),
                    static_cast<int>(rows_.size() + rows.size() - 1));
    rows_.append(rows);
    // The critical row is updated before endInsertRows, so views see the new rows with their marks
    // already in place.
    UpdateCritical();
    endInsertRows();
    // The old critical row loses its mark.
    if (before && before != critical_)
        Q_EMIT dataChanged(index(*before, 0), index(*before, CampaignColumnCount - 1));
}

void CampaignTableModel::UpdateCritical() {
    critical_ = CriticalRow(rows_);
}

int CampaignTableModel::rowCount(const QModelIndex& parent) const {
    // Items have no children: a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CampaignTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : CampaignColumnCount;
}

QVariant CampaignTableModel::data(const QModelIndex& index, int role) const {
    // An invalid index, or a row past the end, gives an empty value for every role.
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const CampaignRow& row = rows_[index.row()];
    const auto column = static_cast<CampaignColumn>(index.column());
    // The comparison is false when there is no critical row.
    const bool critical = critical_ == index.row();
    switch (role) {
    case Qt::DisplayRole:
        return CampaignCellText(row, column);
    case SortRole:
        return CampaignSortValue(row, column);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (IsText(column) ? Qt::AlignLeft : Qt::AlignRight));
    case Qt::FontRole:
        if (critical) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::BackgroundRole:
        // The critical colour wins over the grey of a failed row.
        if (critical) return QBrush(QColor(255, 210, 210));
        if (row.Failed()) return QBrush(QColor(245, 245, 245));
        return {};
    case Qt::ToolTipRole:
        if (critical) return QStringLiteral("Shortest lifetime of the campaign");
        // The critical row shows its own tooltip in place of the reason. A row with no reason
        // shows no tooltip.
        return row.Reason.isEmpty() ? QVariant() : QVariant(row.Reason);
    default:
        return {};
    }
}

QVariant CampaignTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    // Rows are numbered from 1.
    if (orientation == Qt::Vertical) return section + 1;
    return CampaignHeading(static_cast<CampaignColumn>(section));
}

} // namespace talvero
