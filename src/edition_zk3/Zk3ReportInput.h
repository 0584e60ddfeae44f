#pragma once

// Everything the second program's evaluation report prints, as one plain record: which
// measurement, its setup and counts with the corrected matrix already computed, its
// evaluation row and its data file name. The report computes nothing but sums.

#include "data/DateTimeText.h"
#include "data/MeasurementKey.h"
#include "edition_zk3/Zk3EvalTables.h"
#include "edition_zk3/Zk3Records.h"

#include <QDate>
#include <QString>

namespace talvero::zk3 {

struct ReportInput {
    MeasurementKey Key;
    SettingTyp Setup;
    MeasurementData Data; // CorrectedPV and ModeFrequency as the window shows them
    EvalsRow Evals;
    QString DataFileName; // MATRICES.FILENAME
    QDate PrintDate = ToQDate(CurrentWallTime());
};

// The measured duration in hours: from the first to the last measurement when the recorder
// measured continuously (cycle time 0), else the number of measurements times the duration
// of one. Never a number that is none (0 then).
double MeasuredHours(const SettingTyp& setup, const MeasurementData& data);

} // namespace talvero::zk3
