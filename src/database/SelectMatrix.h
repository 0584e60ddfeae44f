#pragma once

#include "database/RecorderDetailDialog.h"

namespace talvero {

// "Select measurement": recorders and their measurements (MATRICES). The commands give
// it other captions ("Delete measurement", "Export measurement", ...).
class TfrmSelectMatrix : public RecorderDetailDialog {
    Q_OBJECT
public:
    explicit TfrmSelectMatrix(TDataModule1& dm, Interaction* ui = nullptr,
                              QWidget* parent = nullptr);

private:
    void makeCurrent(std::uint16_t serialNo, std::optional<std::uint16_t> measNo) override;
    std::optional<std::uint16_t> currentDetail() const override;
};

} // namespace talvero
