/*
 * Prints the report sections that both programs share through a ReportWriter, each as a fixed run
 * of font settings, tab-set restores and lines. The tab sets are restored by number and must
 * already be saved in the writer. A number that was never saved gives an empty set, and every text
 * then starts at 0 mm. None of the functions puts the font, boldness or tab set back, so each
 * caller sets what it needs next. Captions, units and number texts that differ between the
 * programs come in as finished strings.
 */
#include "reports/ReportSections.h"

#include "reports/ReportFormat.h"
#include "reports/ReportLines.h"

#include <algorithm>

namespace talvero::report {
namespace {

// Every section sets these fonts itself and does not rely on what the page header left behind.
const QString Arial = QStringLiteral("Arial");
constexpr double TextSize = 12;
constexpr double TitleSize = 16;

} // namespace

// Home makes the header start at the page's top line whatever the body had reached. Set 1 holds
// the title, set 10 the four label–value rows, and the body part uses sets 1 and 2. The writer
// runs this from its header callback on each new page.
void PrintPageHeader(ReportWriter& w, const PageHeader& header) {
    w.Home();
    w.SetFont(Arial, TitleSize);
    w.SetBold(true);
    w.RestoreTabs(1);
    w.PrintLeft(header.Title, 10);
    w.NewLine();

    w.SetFont(Arial, TextSize);
    w.RestoreTabs(10);
    TwoStopLine(w, QStringLiteral("Recorder No.:"), QString::number(header.Key.SerialNo));
    TwoStopLine(w, QStringLiteral("Measurement No.:"), QString::number(header.Key.MeasNo));
    TwoStopLine(w, QStringLiteral("Data file:"), header.DataFileName);
    TwoStopLine(w, QStringLiteral("Date:"), ReportDate(header.PrintDate));
    w.NewLine();

    w.RestoreTabs(1);
    // After RecorderSetup, bold stays on and set 1 stays current. Matrix and Summary leave plain
    // text with set 2 current for the body that follows.
    switch (header.Shows) {
    case PageHeader::Body::RecorderSetup:
        w.PrintLeft(QStringLiteral("RECORDER SETUP"), 10);
        w.NewLines(2);
        break;
    case PageHeader::Body::Matrix:
        w.PrintLeft(header.MatrixTitle, 10);
        w.NewLines(2);
        // Set 2's four stops take caption, value, caption and value on one line, followed by three
        // lines of space.
        w.RestoreTabs(2);
        w.SetBold(false);
        w.Tab(QStringLiteral("Lowest frequency [Hz]:"));
        w.Tab(header.LowestFrequency);
        w.Tab(header.LowestAmplitudeCaption);
        w.Tab(header.LowestAmplitude);
        w.NewLines(3);
        break;
    case PageHeader::Body::Summary:
        w.RestoreTabs(2);
        w.SetBold(false);
        break;
    }
}

// The rows come in this fixed order with set 3. A description without a span prints its caption
// with an empty value cell.
void PrintDescriptionLines(ReportWriter& w, const EvalDescription& d,
                           const QString& companyEngineer, const QString& damperCaption) {
    w.SetFont(Arial, TextSize);
    w.SetBold(false);
    w.RestoreTabs(3);
    ThreeStopLine(w, QStringLiteral("Transmission line:"), d.Line);
    ThreeStopLine(w, QStringLiteral("Voltage [kV]:"), d.Volt);
    ThreeStopLine(w, QStringLiteral("Conductor type:"), d.Conductor);
    ThreeStopLine(w, QStringLiteral("Location of measurement:"), d.Location);
    ThreeStopLine(w, QStringLiteral("Company / test engineer:"), companyEngineer);
    ThreeStopLine(w, QStringLiteral("Terrain:"), d.Terrain);
    ThreeStopLine(w, damperCaption, d.Damper);
    ThreeStopLine(w, QStringLiteral("Span length [m]:"),
                  d.Span ? QString::number(*d.Span) : QString());
}

// The remark wraps between 80 and 200 mm, and its first line goes on the caption's line. PrintMemo
// advances past its own last line, and an empty remark still takes one line, so the two new lines
// always come after the remark.
void PrintRemarks(ReportWriter& w, const QString& remark) {
    w.Tab(QStringLiteral("Remarks:"));
    w.PrintMemo(remark, 80, 200);
    w.NewLines(2);
}

// KeepTogether moves only a block that does not start on the page's first line, so a block longer
// than a page still splits.
void PrintStatisticsHead(ReportWriter& w, int keepLines, DateTime first, DateTime last,
                         int duration, int cycleTime, const QString& measuredHours) {
    // The statistics are read as one table: never split them over two pages.
    w.KeepTogether(keepLines);
    Heading(w, QStringLiteral("MEASUREMENT STATISTICS"), 20);
    w.RestoreTabs(2);
    ThreeStopLine(w, QStringLiteral("First measurement:"), ReportDateTime(first));
    ThreeStopLine(w, QStringLiteral("Last measurement:"), ReportDateTime(last));
    ThreeStopLine(w, QStringLiteral("Duration of one measurement [s]:"), QString::number(duration));
    ThreeStopLine(w, QStringLiteral("Measurement cycle time [s]:"), QString::number(cycleTime));
    w.NewLine();
    ThreeStopLine(w, QStringLiteral("Total duration of measurement [h]:"), measuredHours);
}

// The two head rows repeat "Class | Upper" and "no. | Limit" four times, each with a spacer cell,
// one group for each three stops of set 3. The classes then follow in set 4.
void PrintClassList(ReportWriter& w, const QString& heading, const QString& countText,
                    const QString& lowestCaption, const QString& lowestText, int count,
                    const std::function<QString(int)>& upperText) {
    Heading(w, heading, 20);
    w.RestoreTabs(2);
    w.Tab(QStringLiteral("No. of classes:"));
    w.Tab(countText);
    w.Tab(lowestCaption);
    w.Tab(lowestText);
    w.NewLine();
    w.RestoreTabs(3);
    for (const char* line : {"Class|Upper", "no.|Limit"}) {
        const QStringList cells = QString::fromLatin1(line).split(QLatin1Char('|'));
        for (int i = 0; i < 4; ++i) {
            w.Tab(cells[0]);
            w.Tab(cells[1]);
            w.Tab(QStringLiteral(" "));
        }
        w.NewLine();
    }
    w.RestoreTabs(4);
    // At most MaxClasses classes are printed, and a count of 0 or less prints none. A new line
    // comes before classes 1, 5, 9 and so on. A count of 10 gives three lines, 1–4, 5–8 and 9–10.
    // upperText receives the 1-based class number.
    for (int k = 1; k <= std::min(count, MaxClasses); ++k) {
        if ((k - 1) % 4 == 0) w.NewLine();
        w.Tab(QString::number(k) + ":   ");
        w.Tab(upperText(k) + "   ");
        w.Tab(QStringLiteral(" "));
    }
    w.NewLines(3);
}

// hysteresis is printed as the amplitude filter value, and amplitudeUnit goes inside the brackets
// of its caption.
void PrintCycleTimeAndFilter(ReportWriter& w, int duration, int cycleTime, int hysteresis,
                             const QString& amplitudeUnit) {
    Heading(w, QStringLiteral("MEASUREMENT CYCLE-TIME"), 20);
    w.RestoreTabs(5);
    TwoStopLine(w, QStringLiteral("Duration of one measurement [s]:"), QString::number(duration));
    TwoStopLine(w, QStringLiteral("Measurement cycle time [s]:"), QString::number(cycleTime));
    w.NewLines(3);
    Heading(w, QStringLiteral("Amplitude FILTER VALUE (p-p)"), 20);
    w.RestoreTabs(5);
    TwoStopLine(
        w, "Amplitude filter value (p-p) [" + amplitudeUnit + "]:", QString::number(hysteresis));
    w.NewLines(3);
}

void PrintClosingStatistics(ReportWriter& w, std::uint64_t measCount, int swVersion,
                            std::uint64_t pvTotal, std::optional<std::uint64_t> rfTotal,
                            DateTime first, DateTime last) {
    // The gap comes before the keep check, so a block moved to a new page starts at that page's
    // top without the gap.
    w.NewLines(3);
    // The kept count grows by one when the rainflow row is printed.
    w.KeepTogether(rfTotal ? 7 : 6);
    w.RestoreTabs(7);
    w.SetBold(true);
    w.Tab(QStringLiteral("Measurement statistics"));
    w.SetBold(false);
    w.NewLine();
    TwoStopLine(w, QStringLiteral("No. of measurement cycles:"), QString::number(measCount));
    // Software versions below 40 get the plain "matrix" caption, and 40 or above names the PV
    // matrix.
    TwoStopLine(w,
                swVersion < 40 ? QStringLiteral("Total number of cycles in matrix:")
                               : QStringLiteral("Total number of cycles in PV-matrix:"),
                QString::number(pvTotal));
    if (rfTotal)
        TwoStopLine(w, QStringLiteral("Total number of cycles in RF-matrix:"),
                    QString::number(*rfTotal));
    TwoStopLine(w, QStringLiteral("First measurement:"), ReportDateTime(first));
    TwoStopLine(w, QStringLiteral("Last measurement:"), ReportDateTime(last));
}

} // namespace talvero::report
