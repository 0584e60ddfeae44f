#pragma once

// The columns of the campaign summary and their texts, one definition for the window,
// the printed summary and the files: headings, the cell texts shown to a reader, and the
// rows as CSV and JSON with every number as the evaluation gave it.

#include "document/CampaignRow.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace talvero {

enum class CampaignColumn {
    Recorder,
    Measurement,
    Begin,
    End,
    MeasuredHours,
    VibrationHoursPerYear,
    CyclesPerYear,
    HighestClass,
    HighestClassCount,
    Factor,
    LifetimePV,
    LifetimeRF,
    DamagePerYear,
    Reason,
    Count
};

inline constexpr int CampaignColumnCount = static_cast<int>(CampaignColumn::Count);

// The heading of a column, with its unit.
QString CampaignHeading(CampaignColumn column);
// The cell as a reader sees it: numbers as people write them (28,390,700; 2.73 × 10⁸), dates as the
// program shows them, empty where the row has no such figure.
QString CampaignCellText(const CampaignRow& row, CampaignColumn column);
// The value a column sorts by: a number or a date for the figures (rows without the
// figure sort as the lowest), the text for the reason.
QVariant CampaignSortValue(const CampaignRow& row, CampaignColumn column);

// Which measurement a row is, short: "123/4", or the data file's name where its recorder
// is not known.
QString CampaignRowLabel(const CampaignRow& row);

// A lifetime as a reader sees it: years to three significant digits, "unbounded" for no
// damage.
QString LifetimeText(double years);

// The rows as CSV (comma-separated, a heading line first, fields quoted where needed)
// with numbers in their shortest exact form and dates as 2003-07-15T10:00:00. The data
// file and whether the row is the critical one are columns of their own. An unbounded
// lifetime is written as the evaluation's 1e+99.
QByteArray CampaignCsv(const QList<CampaignRow>& rows);
// The same as a JSON array of objects keyed like the file tool's evaluate, plus
// "Critical", "Failed" and "Outcome".
QByteArray CampaignJson(const QList<CampaignRow>& rows);

// "Lifetime", "None", "Not computable", "No setup", "Unreadable".
QString CampaignOutcomeName(CampaignOutcome outcome);

} // namespace talvero
