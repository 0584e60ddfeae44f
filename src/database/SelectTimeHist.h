#pragma once

#include "database/RecorderDetailDialog.h"

namespace talvero {

// "Select time history": recorders and their stored time histories (TIMEHISTS).
class TfrmSelectTimeHist : public RecorderDetailDialog {
    Q_OBJECT
public:
    explicit TfrmSelectTimeHist(TDataModule1& dm, QWidget* parent = nullptr);

private:
    void makeCurrent(std::uint16_t serialNo, std::optional<std::uint16_t> measNo) override;
    std::optional<std::uint16_t> currentDetail() const override;
};

} // namespace talvero
