/*
 * Maps MATERIAL IDs to names for display and provides a combo-box editor for grid cells that show
 * names while the model keeps the IDs under MaterialIdRole. setEditorData fills the combo from the
 * delegate's own material list, and setModelData writes both the chosen ID and its display name
 * back into the cell.
 */
#include "evaluation/MaterialLookup.h"

#include "evaluation/ConductorFactor.h"

#include <QComboBox>

namespace talvero {

QString MaterialName(const QList<MaterialRow>& materials, int id) {
    const MaterialRow* row = FindMaterial(materials, id);
    return row ? row->Name : QStringLiteral("(ID %1)").arg(id);
}

void FillMaterialCombo(QComboBox& combo, const QList<MaterialRow>& materials, int id) {
    combo.clear();
    for (const auto& m : materials)
        combo.addItem(m.Name, m.Id);
    // An unknown ID gets its own "(ID n)" item, so findData below still finds it and the key
    // survives an edit that leaves it unchanged.
    if (!FindMaterial(materials, id)) combo.addItem(MaterialName(materials, id), id);
    combo.setCurrentIndex(combo.findData(id));
}

QWidget* MaterialDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex&) const {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("materialEditor"));
    return combo;
}

void MaterialDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    FillMaterialCombo(*static_cast<QComboBox*>(editor), materials_,
                      index.data(MaterialIdRole).toInt());
}

void MaterialDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    auto* combo = static_cast<QComboBox*>(editor);
    // Item data is the ID, so the cell stores the key and never the shown name.
    const int id = combo->currentData().toInt();
    model->setData(index, id, MaterialIdRole);
    // The name is written as well, so the cell shows the new material at once.
    model->setData(index, MaterialName(materials_, id), Qt::DisplayRole);
}

} // namespace talvero
