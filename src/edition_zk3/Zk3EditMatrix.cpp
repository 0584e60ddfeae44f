/*
 * Adapts the shared matrix editor, which works on the first program's setup and wind-classed
 * counts, to this program's two-dimensional matrix. The constructor hands the base editor a setup
 * holding only the used class counts, counts placed in wind class 1, and labels taken from the
 * class upper limits. TakeEditedCounts copies the used part back. EditMeasuredMatrix runs the
 * dialog and changes the data only when it is accepted.
 */
#include "edition_zk3/Zk3EditMatrix.h"

#include "data/PictureFormat.h"
#include "ui/Interaction.h"

#include <algorithm>
#include <memory>

namespace talvero::zk3 {

namespace {

std::size_t Used(const RealClassLimits& limits) {
    // Clamping a class count into 0..MaxClasses keeps every loop below inside the matrices.
    return static_cast<std::size_t>(std::clamp(limits.Count(), 0, MaxClasses));
}

QStringList LimitTexts(const RealClassLimits& limits) {
    QStringList texts;
    for (std::size_t k = 1; k <= Used(limits); ++k)
        texts << FormatFloat(QStringLiteral("0.0"), limits.Upper(static_cast<int>(k)));
    return texts;
}

MatrixEditLabels Labels(const SettingTyp& setup) {
    return {QStringLiteral("mm"), LimitTexts(setup.AmpliClasses), LimitTexts(setup.FreqClasses),
            false};
}

// The grid's size is all the editor takes from the setup; without wind classes the counts
// live in wind class 1.
talvero::SettingTyp GridSetup(const SettingTyp& setup) {
    talvero::SettingTyp grid;
    grid.AmpliClasses[0] = static_cast<std::int32_t>(Used(setup.AmpliClasses));
    grid.FreqClasses[0] = static_cast<std::int32_t>(Used(setup.FreqClasses));
    return grid;
}

std::unique_ptr<talvero::MeasurementData> GridCounts(const MeasurementData& data) {
    auto counts = std::make_unique<talvero::MeasurementData>();
    for (std::size_t i = 0; i < MaxClasses; ++i)
        for (std::size_t j = 0; j < MaxClasses; ++j)
            counts->PV[i][j][0] = data.PV[i][j];
    return counts;
}

} // namespace

TfrmEditMatrix::TfrmEditMatrix(const SettingTyp& setup, const MeasurementData& data,
                               Interaction& ui, QWidget* parent)
    : talvero::TfrmEditMatrix(GridSetup(setup), *GridCounts(data), Labels(setup), ui, parent),
      zk3Setup_(setup) {}

void TfrmEditMatrix::TakeEditedCounts(MeasurementData& target) const {
    // Only the used classes are copied back; counts outside them in target stay as they were.
    for (std::size_t i = 0; i < Used(zk3Setup_.AmpliClasses); ++i)
        for (std::size_t j = 0; j < Used(zk3Setup_.FreqClasses); ++j)
            target.PV[i][j] = Data().PV[i][j][0];
}

bool EditMeasuredMatrix(const SettingTyp& setup, MeasurementData& data, Interaction& ui,
                        QWidget* parent) {
    // The dialog keeps its own copy of the counts: too large for the stack.
    auto dialog = std::make_unique<TfrmEditMatrix>(setup, data, ui, parent);
    // On any result but Accepted, data is left untouched and false is returned.
    if (ui.execDialog(*dialog) != QDialog::Accepted) return false;
    dialog->TakeEditedCounts(data);
    return true;
}

} // namespace talvero::zk3
