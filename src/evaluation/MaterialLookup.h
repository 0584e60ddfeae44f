#pragma once

// The material look-up of the evaluation setup: names shown, MATERIAL IDs stored.

#include "data/EvaluationInput.h"

#include <QStyledItemDelegate>

class QComboBox;

namespace talvero {

// The name of the material, or "(ID n)" when the list has no such row, so that an
// unknown key stays visible and is kept as it is.
QString MaterialName(const QList<MaterialRow>& materials, int id);

// Fills the combo box with the material names (item data: the ID) and selects `id`; an
// ID without a row gets an item of its own.
void FillMaterialCombo(QComboBox& combo, const QList<MaterialRow>& materials, int id);

// Item role holding the material ID of a grid cell.
inline constexpr int MaterialIdRole = Qt::UserRole + 7;

// Drop-down editor for a grid column whose cells show a material name and hold its ID.
class MaterialDelegate : public QStyledItemDelegate {
public:
    MaterialDelegate(QList<MaterialRow> materials, QObject* parent)
        : QStyledItemDelegate(parent), materials_(std::move(materials)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    QList<MaterialRow> materials_;
};

} // namespace talvero
