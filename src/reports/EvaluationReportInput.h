#pragma once

// Everything the evaluation report prints, as one plain record: the window's setup and
// evaluated measurement, the evaluation's table rows, its status, the data file name and
// the chosen range of wind classes. The report reads it and computes nothing but sums.

#include "data/Records.h"
#include "evaluation/EvaluationInput.h"

#include <QDate>
#include <QString>

namespace talvero::report {

struct EvaluationReportInput {
    SettingTyp Setup;
    MeasurementData Data; // after the evaluation
    EvaluationInput Evaluation;
    EvaluationStatus Status;
    QString DataFileName; // MATRICES.FILENAME
    // Wind classes summed into the matrices, 1-based. A range outside 1..n (as before the
    // user ever chose one) means all wind classes; a reversed range is swapped.
    int FirstWind = 1;
    int LastWind = 1;
    QDate PrintDate = QDate::currentDate();
};

// The range of wind classes the report prints, after the rules above.
struct WindRange {
    int First = 1;
    int Last = 1;
};
WindRange ReportedWindRange(const EvaluationReportInput& input);

} // namespace talvero::report
