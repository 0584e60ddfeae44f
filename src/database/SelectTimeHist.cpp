/*
 * Specializes the recorder-and-detail frame for TIMEHISTS: a number column and a date-time column,
 * no help button, and overrides tied to the data module's current time history.
 */
#include "database/SelectTimeHist.h"

#include "database/DataModule.h"
#include "ui/HelpPages.h"

namespace talvero {

TfrmSelectTimeHist::TfrmSelectTimeHist(TDataModule1& dm, QWidget* parent)
    : RecorderDetailDialog(dm, QStringLiteral("TIMEHISTS"),
                           {{"MEASNO", 10, QStringLiteral("No.")},
                            {"DATE", 20, QStringLiteral("Date/time of meas."), true}},
                           HelpTopic::SelectTimeHistory, false, nullptr, parent) {
    setObjectName(QStringLiteral("TfrmSelectTimeHist"));
    setWindowTitle(QStringLiteral("Select time history"));
    resize(661, 406);
    // Run by this constructor because refresh() needs currentDetail from this class.
    refresh();
}

void TfrmSelectTimeHist::makeCurrent(std::uint16_t serialNo, std::optional<std::uint16_t> measNo) {
    dm_.SetCurrentDevice(serialNo);
    if (measNo) {
        // Otherwise the current time history is cleared, not left on another recorder's row.
        dm_.SetCurrentTimeHist(serialNo, *measNo);
    } else {
        dm_.ClearCurrentTimeHist();
    }
}

std::optional<std::uint16_t> TfrmSelectTimeHist::currentDetail() const {
    const std::optional<TimeHistRow> row = dm_.CurrentTimeHist();
    return row ? std::optional<std::uint16_t>(row->MeasNo) : std::nullopt;
}

} // namespace talvero
