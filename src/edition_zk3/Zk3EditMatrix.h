#pragma once

// "Matrix Edit" for a measurement of the subspan recorder: the measured peak-valley counts
// as a grid of whole numbers under the amplitude limits in millimetres, the frequency
// limits in hertz at the left, without a wind class. It is the first program's editor
// handed the real limits as texts and the counts as those of a single wind class.

#include "edition_zk3/Zk3Records.h"
#include "evaluation/EditMatrix.h"

namespace talvero::zk3 {

class TfrmEditMatrix : public talvero::TfrmEditMatrix {
public:
    TfrmEditMatrix(const SettingTyp& setup, const MeasurementData& data, Interaction& ui,
                   QWidget* parent = nullptr);

    // Copies the edited counts of the used classes into target.PV; nothing else changes
    // (the corrected matrix follows when the window is drawn again).
    void TakeEditedCounts(MeasurementData& target) const;

private:
    SettingTyp zk3Setup_;
};

// Shows the editor on the measurement's counts; after OK the edited counts are in
// data.PV and the result is true. Cancel leaves data as it was.
bool EditMeasuredMatrix(const SettingTyp& setup, MeasurementData& data, Interaction& ui,
                        QWidget* parent = nullptr);

} // namespace talvero::zk3
