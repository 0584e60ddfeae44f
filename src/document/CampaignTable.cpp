/*
 * Turns campaign rows into what the summary window, its sorting and the exported files show. Each
 * row's outcome decides which figures exist. Evaluated rules out unreadable and setup-less rows,
 * HasFactor also needs a non-negative factor, and the lifetimes need HasLifetime, with rainflow
 * counts as well for LifetimeRF. CampaignCellText, FileText, CampaignSortValue and CampaignJson
 * apply the same guards to the figure columns, so a figure missing on screen is empty, lowest or
 * null everywhere. CampaignCsv and CampaignJson each call CriticalRow once and mark only that
 * index.
 */
#include "document/CampaignTable.h"

#include "data/DateTimeText.h"
#include "data/NumberText.h"
#include "document/CampaignSummary.h"
#include "evaluation/Lifetime.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace talvero {
namespace {

// Gives the fewest digits that read back as the same double, so 0.1 is written "0.1" rather than a
// 17-digit expansion, and a file reread gives exactly the evaluated figure.
QString Exact(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Every other outcome (Lifetime, NoFactor, NotComputable) went through evaluation and carries
// measured hours and cycles, even when no lifetime follows.
bool Evaluated(const CampaignRow& row) {
    return row.Outcome != CampaignOutcome::Unreadable && row.Outcome != CampaignOutcome::NoSetup;
}

// A negative factor counts as none; a factor of exactly 0 is still shown.
bool HasFactor(const CampaignRow& row) {
    return Evaluated(row) && row.Factor >= 0;
}

// Both conditions are needed: a row with a lifetime but no rainflow counts leaves the LifetimeRF
// column empty, while LifetimePV is still filled.
bool HasRainflowLifetime(const CampaignRow& row) {
    return row.HasLifetime() && row.HasRainflow;
}

// Class 0 stands for no highest class and gives an empty cell; class 7 with limits 40 and 50 reads
// "7 (40–50 µm)".
QString ClassText(const CampaignRow& row) {
    if (row.HighestClass == 0) return QString();
    return QStringLiteral("%1 (%2–%3 µm)")
        .arg(row.HighestClass)
        .arg(row.HighestClassLower)
        .arg(row.HighestClassUpper);
}

// Machine-readable column names for the CSV heading line, kept in CampaignColumn order; adding a
// column needs an entry here, in CampaignHeading and in both switches.
const char* CsvNames[CampaignColumnCount] = {"Recorder",
                                             "Measurement",
                                             "Begin",
                                             "End",
                                             "MeasuredHours",
                                             "VibrationHoursPerYear",
                                             "CyclesPerYear",
                                             "HighestAmplitudeClass",
                                             "HighestAmplitudeClassCounts",
                                             "Factor",
                                             "LifetimePV",
                                             "LifetimeRF",
                                             "DamagePerYear",
                                             "Reason"};

// A field with a comma, quote, CR or LF is wrapped in quotes with inner quotes doubled, so a"b,c
// becomes "a""b,c"; any other text passes unchanged.
QString CsvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The cell in a file: figures exact, empty where the row has none.
QString FileText(const CampaignRow& row, CampaignColumn column) {
    // Uses the same guards as CampaignCellText, so a cell empty on screen is empty in the file;
    // only the form differs: ISO dates, exact numbers and plain integers.
    const bool evaluated = Evaluated(row);
    switch (column) {
    case CampaignColumn::Begin:
        // A time of 0 is written as an empty field, not as a date.
        return row.Begin != 0 ? IsoText(row.Begin) : QString();
    case CampaignColumn::End:
        return row.End != 0 ? IsoText(row.End) : QString();
    case CampaignColumn::MeasuredHours:
        return evaluated ? Exact(row.MeasuredHours) : QString();
    case CampaignColumn::VibrationHoursPerYear:
        return evaluated ? Exact(row.VibrationHoursPerYear) : QString();
    case CampaignColumn::CyclesPerYear:
        return evaluated ? Exact(row.CyclesPerYear) : QString();
    case CampaignColumn::HighestClass:
        // The class and its count are bare integers here; the limits shown on screen stay out of
        // the file.
        return row.HighestClass > 0 ? QString::number(row.HighestClass) : QString();
    case CampaignColumn::HighestClassCount:
        return row.HighestClass > 0 ? QString::number(row.HighestClassCount) : QString();
    case CampaignColumn::Factor:
        return HasFactor(row) ? Exact(row.Factor) : QString();
    case CampaignColumn::LifetimePV:
        return row.HasLifetime() ? Exact(row.LifetimePV) : QString();
    case CampaignColumn::LifetimeRF:
        return HasRainflowLifetime(row) ? Exact(row.LifetimeRF) : QString();
    case CampaignColumn::DamagePerYear:
        return row.HasLifetime() ? Exact(row.DamagePerYear) : QString();
    // Recorder, Measurement and Reason read the same on screen and in a file.
    default:
        return CampaignCellText(row, column);
    }
}

} // namespace

// The names appear in the CSV Outcome column and the JSON "Outcome" key; NoFactor is written
// "None".
QString CampaignOutcomeName(CampaignOutcome outcome) {
    switch (outcome) {
    case CampaignOutcome::Lifetime:
        return QStringLiteral("Lifetime");
    case CampaignOutcome::NoFactor:
        return QStringLiteral("None");
    case CampaignOutcome::NotComputable:
        return QStringLiteral("Not computable");
    case CampaignOutcome::NoSetup:
        return QStringLiteral("No setup");
    case CampaignOutcome::Unreadable:
        return QStringLiteral("Unreadable");
    }
    // Reached only for a value that is none of the enumerators.
    return QString();
}

QString CampaignHeading(CampaignColumn column) {
    static const char* const headings[CampaignColumnCount] = {"Recorder",
                                                              "Measurement",
                                                              "Begin",
                                                              "End",
                                                              "Measured [h]",
                                                              "Vibration [h/year]",
                                                              "Cycles per year",
                                                              "Highest amplitude class",
                                                              "Counts in it",
                                                              "Stress/amplitude factor",
                                                              "Lifetime PV [years]",
                                                              "Lifetime RF [years]",
                                                              "Damage per year",
                                                              "Reason"};
    const int k = static_cast<int>(column);
    // The bounds check makes Count, or any cast integer outside the columns, give an empty heading
    // instead of reading past the array.
    return k >= 0 && k < CampaignColumnCount ? QString::fromUtf8(headings[k]) : QString();
}

// An identified row reads "SerialNo/MeasNo", e.g. 123/4; otherwise the data file's name without
// its directory.
QString CampaignRowLabel(const CampaignRow& row) {
    if (!row.Identified) return QFileInfo(row.Source).fileName();
    return QStringLiteral("%1/%2").arg(row.SerialNo).arg(row.MeasNo);
}

QString LifetimeText(double years) {
    // Checked before formatting so the evaluation's unbounded value never reaches ReadableNumber
    // as a huge number.
    if (IsUnboundedLifetime(years)) return QStringLiteral("unbounded");
    return ReadableNumber(years);
}

// The reader-facing twin of FileText: ReadableNumber and DateTimeText instead of exact and ISO
// forms, and ClassText adds the class limits.
QString CampaignCellText(const CampaignRow& row, CampaignColumn column) {
    const bool evaluated = Evaluated(row);
    switch (column) {
    case CampaignColumn::Recorder:
        return row.Identified ? QString::number(row.SerialNo) : QString();
    case CampaignColumn::Measurement:
        return row.Identified ? QString::number(row.MeasNo) : QString();
    case CampaignColumn::Begin:
        return row.Begin != 0 ? DateTimeText(row.Begin) : QString();
    case CampaignColumn::End:
        return row.End != 0 ? DateTimeText(row.End) : QString();
    case CampaignColumn::MeasuredHours:
        return evaluated ? ReadableNumber(row.MeasuredHours) : QString();
    case CampaignColumn::VibrationHoursPerYear:
        return evaluated ? ReadableNumber(row.VibrationHoursPerYear) : QString();
    case CampaignColumn::CyclesPerYear:
        return evaluated ? ReadableNumber(row.CyclesPerYear) : QString();
    case CampaignColumn::HighestClass:
        return ClassText(row);
    case CampaignColumn::HighestClassCount:
        return row.HighestClass > 0 ? ReadableNumber(static_cast<double>(row.HighestClassCount))
                                    : QString();
    case CampaignColumn::Factor:
        return HasFactor(row) ? ReadableNumber(row.Factor) : QString();
    case CampaignColumn::LifetimePV:
        return row.HasLifetime() ? LifetimeText(row.LifetimePV) : QString();
    case CampaignColumn::LifetimeRF:
        return HasRainflowLifetime(row) ? LifetimeText(row.LifetimeRF) : QString();
    case CampaignColumn::DamagePerYear:
        return row.HasLifetime() ? ReadableNumber(row.DamagePerYear) : QString();
    case CampaignColumn::Reason:
        return row.Reason;
    // Count is no column; it falls through to the empty text.
    case CampaignColumn::Count:
        break;
    }
    return QString();
}

// Numbers are returned as QVariant, so the sort compares them as numbers; identification, dates
// and class columns carry no guard and sort by their stored values, with unknown dates as 0.
QVariant CampaignSortValue(const CampaignRow& row, CampaignColumn column) {
    const bool evaluated = Evaluated(row);
    // Rows without the figure sort below every row that has it.
    const double none = -1e300;
    switch (column) {
    case CampaignColumn::Recorder:
        return static_cast<int>(row.SerialNo);
    case CampaignColumn::Measurement:
        return static_cast<int>(row.MeasNo);
    case CampaignColumn::Begin:
        return static_cast<double>(row.Begin);
    case CampaignColumn::End:
        return static_cast<double>(row.End);
    case CampaignColumn::MeasuredHours:
        return evaluated ? row.MeasuredHours : none;
    case CampaignColumn::VibrationHoursPerYear:
        return evaluated ? row.VibrationHoursPerYear : none;
    case CampaignColumn::CyclesPerYear:
        return evaluated ? row.CyclesPerYear : none;
    case CampaignColumn::HighestClass:
        // Rows without a highest class hold 0 and sort below class 1.
        return row.HighestClass;
    case CampaignColumn::HighestClassCount:
        return static_cast<double>(row.HighestClassCount);
    case CampaignColumn::Factor:
        return HasFactor(row) ? row.Factor : none;
    case CampaignColumn::LifetimePV:
        return row.HasLifetime() ? row.LifetimePV : none;
    case CampaignColumn::LifetimeRF:
        return HasRainflowLifetime(row) ? row.LifetimeRF : none;
    case CampaignColumn::DamagePerYear:
        return row.HasLifetime() ? row.DamagePerYear : none;
    case CampaignColumn::Reason:
    case CampaignColumn::Count:
        break;
    }
    // The Reason column, and Count, sort by the reason text.
    return row.Reason;
}

// The heading line lists every column name followed by DataFile, Outcome and Critical; each row
// then gives its cells in that order, its data file, its outcome name and "yes" only at the
// critical index. The text is built as a QString and encoded as UTF-8 once at the end.
QByteArray CampaignCsv(const QList<CampaignRow>& rows) {
    const std::optional<int> critical = CriticalRow(rows);
    QString csv;
    for (int c = 0; c < CampaignColumnCount; ++c)
        csv += QLatin1String(CsvNames[c]) + QLatin1Char(',');
    csv += QStringLiteral("DataFile,Outcome,Critical\n");
    for (int k = 0; k < rows.size(); ++k) {
        const CampaignRow& row = rows[k];
        for (int c = 0; c < CampaignColumnCount; ++c)
            csv += CsvField(FileText(row, static_cast<CampaignColumn>(c))) + QLatin1Char(',');
        csv += CsvField(row.Source) + QLatin1Char(',') +
               CsvField(CampaignOutcomeName(row.Outcome)) + QLatin1Char(',') +
               (critical == k ? QLatin1String("yes") : QLatin1String("")) + QLatin1Char('\n');
    }
    return csv.toUtf8();
}

// Each row becomes one object in list order. Missing figures are written as null rather than left
// out, so every object has the same keys except "Reason", which is present only when the row has
// one.
QByteArray CampaignJson(const QList<CampaignRow>& rows) {
    const std::optional<int> critical = CriticalRow(rows);
    QJsonArray array;
    for (int k = 0; k < rows.size(); ++k) {
        const CampaignRow& row = rows[k];
        const bool evaluated = Evaluated(row);
        QJsonObject o;
        // An unidentified row writes null for both numbers; its file name still identifies it.
        o[QStringLiteral("SerialNo")] = row.Identified ? QJsonValue(row.SerialNo) : QJsonValue();
        o[QStringLiteral("MeasNo")] = row.Identified ? QJsonValue(row.MeasNo) : QJsonValue();
        o[QStringLiteral("File")] = row.Source;
        o[QStringLiteral("Begin")] = row.Begin != 0 ? IsoText(row.Begin) : QJsonValue();
        o[QStringLiteral("End")] = row.End != 0 ? IsoText(row.End) : QJsonValue();
        o[QStringLiteral("Outcome")] = CampaignOutcomeName(row.Outcome);
        o[QStringLiteral("Computable")] = row.HasLifetime();
        o[QStringLiteral("Failed")] = row.Failed();
        // True for at most one row, and for none when CriticalRow finds no row with a lifetime.
        o[QStringLiteral("Critical")] = critical == k;
        if (!row.Reason.isEmpty()) o[QStringLiteral("Reason")] = row.Reason;
        // Captures the current object by reference; writes the value where the guard holds, null
        // otherwise.
        const auto figure = [&](const char* name, bool has, double value) {
            o[QLatin1String(name)] = has ? QJsonValue(value) : QJsonValue();
        };
        figure("MeasuredHours", evaluated, row.MeasuredHours);
        figure("VibrationHoursPerYear", evaluated, row.VibrationHoursPerYear);
        figure("CyclesPerYear", evaluated, row.CyclesPerYear);
        figure("Factor", HasFactor(row), row.Factor);
        figure("LifetimePV", row.HasLifetime(), row.LifetimePV);
        figure("LifetimeRF", HasRainflowLifetime(row), row.LifetimeRF);
        figure("DamagePerYear", row.HasLifetime(), row.DamagePerYear);
        o[QStringLiteral("UseRainflow")] = row.UseRainflow;
        // Without a highest class the key still appears, as null, like the figures above.
        if (row.HighestClass > 0) {
            QJsonObject highest;
            highest[QStringLiteral("Class")] = row.HighestClass;
            highest[QStringLiteral("Lower")] = row.HighestClassLower;
            highest[QStringLiteral("Upper")] = row.HighestClassUpper;
            highest[QStringLiteral("Counts")] = static_cast<double>(row.HighestClassCount);
            o[QStringLiteral("HighestAmplitudeClass")] = highest;
        } else {
            o[QStringLiteral("HighestAmplitudeClass")] = QJsonValue();
        }
        array.append(o);
    }
    // Indented output, one key per line, for files read by people as well as programs.
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

} // namespace talvero
