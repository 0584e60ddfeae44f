/*
 * Prints the campaign summary: a header with title, recorder numbers, measurement count and print
 * date on each page, then a table with one row per measurement, a list of reasons for rows without
 * a lifetime, and an optional chart. Tab set 1 holds the table's columns plus a note column, and
 * tab set 2 the header's caption and value. The header callback prints the table heading again
 * when a page breaks while inTable_ is set. PrintCampaignReport runs the report on a given writer.
 * WriteCampaignReportPdf adds landscape orientation, numbered pages and the PDF's title and
 * subject.
 */
#include "reports/CampaignReport.h"

#include "data/NumberText.h"
#include "document/CampaignSummary.h"
#include "document/CampaignTable.h"
#include "reports/ReportFormat.h"
#include "reports/ReportOutput.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QSet>

namespace talvero::report {
namespace {

const QString Arial = QStringLiteral("Arial");
constexpr double TitleSize = 16;
constexpr double HeaderSize = 10;
// The table is read on paper: never smaller than 8 points.
constexpr double TableSize = 8;
constexpr double Left = 10;

constexpr int HeadingLines = 3;

// One printed column: which campaign value it shows, its width in millimetres and up to three
// heading lines (empty strings print nothing but keep the columns aligned).
struct PrintedColumn {
    CampaignColumn Column;
    double Width; // mm
    // Short words, one line each, so that no heading runs into the next.
    const char* Heading[HeadingLines];
};

// The table's columns on a landscape page, as wide as their texts at the table's size;
// the reason stands below the table.
const PrintedColumn Columns[] = {
    {CampaignColumn::Recorder, 16, {"Recorder", "", ""}},
    {CampaignColumn::Measurement, 12, {"Meas.", "no.", ""}},
    {CampaignColumn::Begin, 29, {"Begin", "", ""}},
    {CampaignColumn::End, 29, {"End", "", ""}},
    {CampaignColumn::MeasuredHours, 16, {"Measured", "[h]", ""}},
    {CampaignColumn::VibrationHoursPerYear, 17, {"Vibration", "[h/year]", ""}},
    {CampaignColumn::CyclesPerYear, 20, {"Cycles", "per year", ""}},
    {CampaignColumn::HighestClass, 23, {"Highest", "ampl. class", "[µm]"}},
    {CampaignColumn::HighestClassCount, 18, {"Counts", "in class", ""}},
    {CampaignColumn::Factor, 15, {"Stress/", "ampl.", "factor"}},
    {CampaignColumn::LifetimePV, 17, {"Lifetime", "PV", "[years]"}},
    {CampaignColumn::LifetimeRF, 17, {"Lifetime", "RF", "[years]"}},
    {CampaignColumn::DamagePerYear, 20, {"Damage", "per year", ""}},
};
// The note column follows the last table column. Together the widths reach from Left at 10 mm to
// 10 + 249 + 27 = 286 mm.
constexpr double NoteWidth = 27;
constexpr double Gap = 2.5;

// Returns the model plus a space only when every row that names a model names the same one. With
// no model or several, the title reads just "Campaign summary".
QString Model(const QList<CampaignRow>& rows) {
    QSet<QString> models;
    for (const CampaignRow& row : rows)
        if (!row.Model.isEmpty()) models.insert(row.Model);
    return models.size() == 1 ? *models.begin() + QLatin1Char(' ') : QString();
}

// Lists only identified recorders, each once, rising: rows with serials 12, 7, 12 give "7, 12".
QString RecorderList(const QList<CampaignRow>& rows) {
    QList<int> numbers;
    for (const CampaignRow& row : rows)
        if (row.Identified && !numbers.contains(row.SerialNo)) numbers << row.SerialNo;
    std::sort(numbers.begin(), numbers.end());
    QStringList texts;
    for (int n : numbers)
        texts << QString::number(n);
    return texts.join(QStringLiteral(", "));
}

// "critical" takes the place of any outcome. Rows with a lifetime otherwise get an empty note.
QString Note(const CampaignRow& row, bool critical) {
    if (critical) return QStringLiteral("critical");
    return row.HasLifetime() ? QString() : CampaignOutcomeName(row.Outcome);
}

class CampaignReport {
public:
    // The critical row's index is found once. When it is empty, no row is bold.
    CampaignReport(ReportWriter& w, const CampaignReportInput& in)
        : w_(w), in_(in), critical_(CriticalRow(in.Rows)) {}

    bool Run() {
        // A gap between every two columns, whichever way their texts lean.
        QList<TabStop> stops;
        double x = Left;
        for (const PrintedColumn& c : Columns) {
            const bool left =
                c.Column == CampaignColumn::Recorder || c.Column == CampaignColumn::Measurement ||
                c.Column == CampaignColumn::Begin || c.Column == CampaignColumn::End ||
                c.Column == CampaignColumn::HighestClass;
            // Each stop starts Gap/2 into its column and is Gap narrower. The Recorder column, for
            // example, prints from 11.25 mm over 13.5 mm, so neighbouring texts stay at least Gap
            // apart.
            stops << TabStop{x + Gap / 2, left ? Justify::Left : Justify::Right, c.Width - Gap,
                             BoxNone};
            x += c.Width;
        }
        stops << TabStop{x + Gap / 2, Justify::Left, NoteWidth - Gap, BoxNone};
        w_.SaveTabs(1, stops);
        w_.SaveTabs(2, {{Left, Justify::Left, 35}, {NA, Justify::Left, 200}});
        w_.SetHeaderCallback([this] { Header(); });
        // When the writer cannot begin, nothing is printed and the callback stays set.
        if (!w_.Begin()) return false;
        Table();
        Reasons();
        Chart();
        w_.End();
        // Cleared because the callback captures this report, which ends with Run's caller.
        w_.SetHeaderCallback({});
        return true;
    }

private:
    void Header() {
        w_.Home();
        w_.SetFont(Arial, TitleSize);
        w_.SetBold(true);
        w_.PrintLeft(Model(in_.Rows) + QStringLiteral("Campaign summary"), Left);
        w_.NewLine();
        w_.SetFont(Arial, HeaderSize);
        w_.SetBold(false);
        w_.RestoreTabs(2);
        Line(QStringLiteral("Recorder No.:"), RecorderList(in_.Rows));
        Line(QStringLiteral("Measurements:"), QString::number(in_.Rows.size()));
        Line(QStringLiteral("Date:"), ReportDate(in_.PrintDate));
        w_.NewLine();
        // Only a page break inside the table repeats its heading.
        if (inTable_) TableHeading();
    }

    void Line(const QString& caption, const QString& value) {
        w_.Tab(caption);
        w_.Tab(value);
        w_.NewLine();
    }

    void TableHeading() {
        w_.SetFont(Arial, TableSize);
        w_.SetBold(true);
        w_.RestoreTabs(1);
        for (int line = 0; line < HeadingLines; ++line) {
            for (const PrintedColumn& c : Columns)
                w_.Tab(QString::fromUtf8(c.Heading[line]));
            // "Note" heads the extra column on the first heading line only.
            w_.Tab(line == 0 ? QStringLiteral("Note") : QString());
            w_.NewLine();
        }
        w_.SetBold(false);
        w_.NewLine();
    }

    void Table() {
        inTable_ = true;
        TableHeading();
        for (int k = 0; k < in_.Rows.size(); ++k) {
            const CampaignRow& row = in_.Rows[k];
            const bool critical = critical_ == k;
            // Font, weight and tabs are set again for every row because a page break's header
            // switches them to the header's size and tab set 2.
            w_.SetFont(Arial, TableSize);
            w_.SetBold(critical);
            w_.RestoreTabs(1);
            for (const PrintedColumn& c : Columns)
                w_.Tab(CampaignCellText(row, c.Column));
            w_.Tab(Note(row, critical));
            w_.NewLine();
        }
        // Page breaks in the reasons or the chart no longer repeat the table heading.
        inTable_ = false;
        w_.SetBold(false);
    }

    void Reasons() {
        bool first = true;
        for (const CampaignRow& row : in_.Rows) {
            if (row.Reason.isEmpty()) continue;
            // The section heading is printed once, before the first row that has a reason. Without
            // any reason the section is left out.
            if (first) {
                w_.NewLine();
                w_.SetFont(Arial, HeaderSize);
                w_.SetBold(true);
                w_.PrintLeft(QStringLiteral("Measurements without a lifetime"), Left);
                w_.NewLines(2);
                w_.SetBold(false);
                first = false;
            }
            w_.SetFont(Arial, TableSize + 0.5);
            w_.PrintLeft(CampaignRowLabel(row), Left);
            // The reason wraps between 40 mm right of the margin and the right margin.
            w_.PrintMemo(row.Reason, Left + 40, w_.PageSize().width() - Left);
        }
    }

    void Chart() {
        // Without a chart the report ends after the table and reasons.
        if (!in_.Chart) return;
        const double width = w_.PageSize().width() - 2 * Left;
        const double height = 150;
        w_.NewLine();
        w_.PrintPicture(Left, width, height, in_.Chart);
    }

    ReportWriter& w_;
    const CampaignReportInput& in_;
    std::optional<int> critical_;
    bool inTable_ = false;
};

} // namespace

bool PrintCampaignReport(ReportWriter& writer, const CampaignReportInput& input) {
    CampaignReport report(writer, input);
    return report.Run();
}

bool WriteCampaignReportPdf(const QString& path, const CampaignReportInput& input, QString* error) {
    const QString recorders = RecorderList(input.Rows);
    // The subject is the counted measurements, plus " of recorder " or " of recorders " (chosen by
    // a comma in the list) and the list. Recorders "7, 12" give " of recorders 7, 12". Without
    // identified recorders, only the count remains.
    const QString subject = CountedText(input.Rows.size(), QStringLiteral("measurement"),
                                        QStringLiteral("measurements")) +
                            (recorders.isEmpty() ? QString()
                                                 : (recorders.contains(QLatin1Char(','))
                                                        ? QStringLiteral(" of recorders ")
                                                        : QStringLiteral(" of recorder ")) +
                                                       recorders);
    return WriteReportPdf(
        path,
        [&](QPagedPaintDevice* device) {
            // Set before printing starts, so that every page, and the table's widths, are laid out
            // on landscape pages.
            device->setPageOrientation(QPageLayout::Landscape);
            return PrintNumbered(
                device, [&](ReportWriter& writer) { return PrintCampaignReport(writer, input); });
        },
        ReportAbout(Model(input.Rows) + QStringLiteral("Campaign summary"), subject, QString()),
        error);
}

} // namespace talvero::report
