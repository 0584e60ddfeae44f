#pragma once

// Everything the evaluation report prints, as one plain record: which measurement, its
// evaluation (setup and counts as evaluated, results, status), the evaluation's table
// rows, the data file name and the chosen range of wind classes. The report reads it and
// computes nothing but sums.

#include "data/DateTimeText.h"
#include "data/EvaluationInput.h"
#include "data/MeasurementKey.h"
#include "evaluation/EvaluationResult.h"

#include <QDate>
#include <QString>

namespace talvero::report {

struct EvaluationReportInput {
    MeasurementKey Key;
    EvaluationResult Result;
    EvaluationInput Evaluation;
    QString DataFileName; // MATRICES.FILENAME
    // Wind classes summed into the matrices, 1-based. A range outside 1..n (as before the
    // user ever chose one) means all wind classes; a reversed range is swapped.
    int FirstWind = 1;
    int LastWind = 1;
    QDate PrintDate = ToQDate(CurrentWallTime());
};

// The range of wind classes the report prints, after the rules above.
struct WindRange {
    int First = 1;
    int Last = 1;
};
WindRange ReportedWindRange(const EvaluationReportInput& input);

} // namespace talvero::report
