/*
 * Specializes the recorder-and-detail frame for measurements in MATRICES. The base builds both
 * grids from the column list given here; the two overrides tie the dialog to the data module's
 * current matrix.
 */
#include "database/SelectMatrix.h"

#include "database/DataModule.h"
#include "ui/HelpPages.h"

namespace talvero {

// BEGIN and END are marked as date-time, so their grid shows them through the date-time delegate.
TfrmSelectMatrix::TfrmSelectMatrix(TDataModule1& dm, Interaction* ui, QWidget* parent)
    : RecorderDetailDialog(dm, QStringLiteral("MATRICES"),
                           {{"MEASNO", 8, QStringLiteral("No.")},
                            {"BEGIN", 18, QStringLiteral("Begin of meas."), true},
                            {"END", 18, QStringLiteral("End of meas."), true},
                            {"DESC", 80, QStringLiteral("Description")}},
                           HelpTopic::SelectMeasurement, true, ui, parent) {
    setObjectName(QStringLiteral("TfrmSelectMatrix"));
    setWindowTitle(QStringLiteral("Select measurement"));
    resize(635, 391);
    // Called here, not in the base: refresh() needs currentDetail, which this class supplies.
    refresh();
}

void TfrmSelectMatrix::makeCurrent(std::uint16_t serialNo, std::optional<std::uint16_t> measNo) {
    dm_.SetCurrentDevice(serialNo);
    // With no measurement in the chosen recorder's list, the current matrix is cleared rather than
    // left as it was.
    if (measNo) {
        dm_.SetCurrentMatrix(serialNo, *measNo);
    } else {
        dm_.ClearCurrentMatrix();
    }
}

std::optional<std::uint16_t> TfrmSelectMatrix::currentDetail() const {
    const std::optional<MatrixRow> row = dm_.CurrentMatrix();
    return row ? std::optional<std::uint16_t>(row->MeasNo) : std::nullopt;
}

} // namespace talvero
