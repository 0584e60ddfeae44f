// The second program's evaluation report read back through the writer's log and from the
// PDF: its page kinds with and without bundle data, the exact captions and number forms,
// both matrices in blocks of eight amplitude classes, and nothing of a lifetime.
#include "edition_zk3/Zk3Report.h"
#include "ScriptedInteraction.h"
#include "Zk3ReportFixture.h"
#include "edition_zk3/Zk3ReportOutput.h"
#include "reports/ReportPreviewDialog.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace talvero::zk3;
using namespace talvero::zk3::test;
using talvero::report::ReportLog;
using talvero::report::ReportWriter;

namespace {

// A false return from PrintEvaluationReport is recorded as a failure, but the log is still
// returned so the test's other checks run.
ReportLog Render(const ReportInput& input) {
    ReportWriter writer;
    EXPECT_TRUE(PrintEvaluationReport(writer, input));
    return writer.Log();
}

// The page title of every page, in page order.
QStringList PageTitles(const ReportLog& log) {
    // value(0) gives an empty title for a page without texts instead of going out of range.
    QStringList titles;
    for (int page = 1; page <= log.PageCount; ++page)
        titles << log.PageTexts(page).value(0);
    return titles;
}

// The page kinds in the order they first appear.
QStringList PageKinds(const ReportLog& log) {
    // A kind that spans several pages, such as the two setup pages 2 and 3, is listed once, at its
    // first page.
    QStringList kinds;
    for (const QString& title : PageTitles(log))
        if (!kinds.contains(title)) kinds << title;
    return kinds;
}

// The whole line on which a text is placed first.
QString LineOf(const ReportLog& log, const QString& text) {
    const talvero::report::PlacedText* placed = log.Find(text);
    // When the text is not placed, the result names the missing text, so a failed comparison shows
    // which caption was absent.
    return placed ? log.LineText(placed->Page, placed->Line) : "<no " + text + ">";
}

// Every page on which a text is placed.
QList<int> PagesOf(const ReportLog& log, const QString& text) {
    QList<int> pages;
    for (const talvero::report::PlacedText& placed : log.FindAll(text))
        pages << placed.Page;
    return pages;
}

QString PdfText(const QString& path) {
    // Returns an empty string when pdftotext is not installed or runs over 60 seconds. "-layout"
    // keeps the columns and "-" writes the text to standard output.
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) return {};
    QProcess tool;
    tool.start(pdftotext, {"-layout", path, "-"});
    if (!tool.waitForFinished(60000)) return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

const QString SummaryPage = "QM560-ZK3 Evaluation summary";
const QString SetupPage = "QM560-ZK3 Recorder setup";
const QString MeasuredPage = "QM560-ZK3 Measured Peak-Valley matrix";
const QString CorrectedPage = "QM560-ZK3 Corrected Peak-Valley matrix";

// The name labels failures, input builds a fresh report input, and kinds lists the expected page
// kinds in the order they first appear.
struct BundleCase {
    const char* name;
    std::unique_ptr<ReportInput> (*input)();
    QStringList kinds;
};

// The first case has all bundle data. The other two zero one bundle field and, through
// MeasuredReportInput, mark the mode frequency -1 and copy PV into CorrectedPV, so the corrected
// page must drop.
const BundleCase BundleCases[] = {
    {"with bundle data",
     [] { return BundleReportInput(); },
     {SummaryPage, SetupPage, MeasuredPage, CorrectedPage}},
    {"no tension force",
     [] { return MeasuredReportInput(&EvalsRow::Force); },
     {SummaryPage, SetupPage, MeasuredPage}},
    {"no subspan length",
     [] { return MeasuredReportInput(&EvalsRow::Subspan); },
     {SummaryPage, SetupPage, MeasuredPage}},
};

} // namespace

TEST(Zk3Report, CorrectedPagesAndModeFrequenciesOnlyWithBundleData) {
    for (const BundleCase& c : BundleCases) {
        SCOPED_TRACE(c.name);
        const auto input = c.input();
        const ReportLog log = Render(*input);
        EXPECT_EQ(PageKinds(log), c.kinds);
        const bool corrected = c.kinds.contains(CorrectedPage);
        // The mode frequency lines appear exactly when the corrected matrix page does.
        EXPECT_EQ(log.Find("First mode frequency f1 [Hz]:") != nullptr, corrected);
        EXPECT_EQ(log.Find("Second mode frequency f2 [Hz]:") != nullptr, corrected);
        // Force and weight are printed whatever they are.
        EXPECT_NE(log.Find("Conductor tension force [N]:"), nullptr);
        EXPECT_NE(log.Find("Conductor weight [kg/m]:"), nullptr);
        // Nothing of the first program's lifetime, rainflow, wind or temperature.
        for (const QString& text : log.AllTexts())
            for (const char* foreign : {"lifetime", "Rainflow", "RF-", "WIND", "Wind", "Tempr",
                                        "TEMPERATURE", "\u00B5m", "Damper"})
                EXPECT_FALSE(text.contains(QString::fromUtf8(foreign))) << text.toStdString();
    }
}

TEST(Zk3Report, PdfHoldsThePageKindsOnePagePerReportPage) {
    const QString probe = QStandardPaths::findExecutable("pdftotext");
    // The test is skipped when pdftotext is missing, so PdfText below always has the tool.
    if (probe.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    for (const BundleCase& c : BundleCases) {
        SCOPED_TRACE(c.name);
        const auto input = c.input();
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".pdf");
        QString error;
        ASSERT_TRUE(WriteEvaluationReportPdf(path, *input, &error)) << error.toStdString();
        const QString text = PdfText(path);
        for (const QString& kind : {SummaryPage, SetupPage, MeasuredPage, CorrectedPage})
            EXPECT_EQ(text.contains(kind), c.kinds.contains(kind)) << kind.toStdString();
        EXPECT_TRUE(text.contains("the nearer spacer damper clamp [m]:"));
        EXPECT_TRUE(text.contains("Upper limits of amplitude class [mm]"));
        // pdftotext ends each page with a form feed, so counting them gives the PDF's page count,
        // which must match the log of the same input.
        EXPECT_EQ(text.count('\f'), Render(*input).PageCount);
    }
}

TEST(Zk3Report, CompanyAndEngineerAreJoinedByASlashEvenWhenBothAreEmpty) {
    const struct {
        const char *company, *engineer, *shown;
    } cases[] = {{"", "", "/"}, {"Grid Services", "", "Grid Services/"}, {"", "A. B", "/A. B"}};
    for (const auto& c : cases) {
        auto input = BundleReportInput();
        input->Evals.Company = QString::fromUtf8(c.company);
        input->Evals.Engineer = QString::fromUtf8(c.engineer);
        // LineText joins the texts of a line with " | ", which is why caption and value are
        // compared with that separator.
        EXPECT_EQ(LineOf(Render(*input), "Company / test engineer:"),
                  "Company / test engineer: | " + QString::fromUtf8(c.shown))
            << c.company << " / " << c.engineer;
    }
}

TEST(Zk3Report, SummaryPrintsTheRowAndTheStatisticsInTheirForms) {
    const auto input = BundleReportInput();
    const ReportLog log = Render(*input);
    const struct {
        const char* caption;
        const char* value;
    } lines[] = {
        {"Transmission line:", "Westfield - Harbour 400 kV"},
        {"Voltage [kV]:", "400"},
        {"Conductor type:", "4 x ACSR 265/35"},
        {"Location of measurement:", "Span 31-32"},
        {"Company / test engineer:", "Grid Services/A. Berger"},
        {"Terrain:", "river crossing"},
        {"Spacer (type and no.):", "spacer damper, 6 per span"},
        {"Span length [m]:", "425"},
        {"Subspan length [m]:", "63.25"},
        {"Type of bundle:", "quad"},
        {"Bundle spacing [m]:", "0.45"},
        {"the nearer spacer damper clamp [m]:", "12.5"},
        {"Duration of one measurement [s]:", "10"},
        {"Measurement cycle time [s]:", "600"},
        {"Total duration of measurement [h]:", "24.0"},
        {"Total number of measurements taken:", "8640"},
        {"Conductor tension force [N]:", "25000"},
        {"Conductor weight [kg/m]:", "1"},
        {"First mode frequency f1 [Hz]:", "1.25"},
        {"Second mode frequency f2 [Hz]:", "2.50"},
    };
    // Each caption must share its line with its value and first appear on page 1, the summary.
    // Total hours: 8640 × 10 s = 86400 s = 24.0 h. The weight 1.0 is printed as "1".
    for (const auto& l : lines) {
        const QString caption = QString::fromUtf8(l.caption);
        EXPECT_EQ(LineOf(log, caption), caption + " | " + QString::fromUtf8(l.value));
        EXPECT_EQ(PagesOf(log, caption).value(0), 1) << l.caption;
    }
    // The distance's caption runs over two lines, the first without a value.
    const talvero::report::PlacedText* first = log.Find("Distance between the sensor and");
    const talvero::report::PlacedText* second = log.Find("the nearer spacer damper clamp [m]:");
    ASSERT_TRUE(first && second);
    // The second half of the caption sits on the very next line and carries the value 12.5.
    EXPECT_EQ(second->Line, first->Line + 1);
    EXPECT_EQ(LineOf(log, "Distance between the sensor and"), "Distance between the sensor and");
    EXPECT_NE(log.Find("Sensor on the upper right subconductor."), nullptr);
    for (const char* heading : {"MEASUREMENT STATISTICS", "CONDUCTOR DATA"})
        EXPECT_TRUE(log.Find(heading) && log.Find(heading)->Font.Bold) << heading;
    EXPECT_EQ(LineOf(log, "Recorder No.:"), "Recorder No.: | 1");
    EXPECT_EQ(LineOf(log, "Data file:"), "Data file: | 00010001.VDT");
}

TEST(Zk3Report, SetupPagesGiveTheClassesInMillimetresAndHertz) {
    const auto input = BundleReportInput();
    const ReportLog log = Render(*input);
    // The setup spans pages 2 and 3, one page per class list in the order amplitude then
    // frequency.
    EXPECT_EQ(PagesOf(log, "RECORDER SETUP"), QList<int>({2, 3}));
    const QList<talvero::report::PlacedText> counts = log.FindAll("No. of classes:");
    ASSERT_EQ(counts.size(), 2);
    EXPECT_EQ(log.LineText(counts[0].Page, counts[0].Line),
              "No. of classes: | 8 | Lowest value [mm]: | 0.5");
    EXPECT_EQ(log.LineText(counts[1].Page, counts[1].Line),
              "No. of classes: | 6 | Lowest value [Hz]: | 0.2");
    EXPECT_NE(log.Find("Amplitude CLASS RANGES (p-p) in [mm]"), nullptr);
    EXPECT_NE(log.Find("FREQUENCY CLASS RANGES in [Hz]"), nullptr);
    // Class 5 of each list opens the second row of four: 0.5 + 5 × 2.4 and 0.2 + 5 × 0.5.
    const QList<talvero::report::PlacedText> fifth = log.FindAll("5:   ");
    ASSERT_EQ(fifth.size(), 2);
    // row builds the expected line from number/value pairs. Each class gives three texts, "k:   ",
    // "value   " and " ", all joined by " | ".
    const auto row = [](QStringList cells) {
        QStringList texts;
        for (int k = 0; k < cells.size(); k += 2)
            texts << cells[k] + ":   " << cells[k + 1] + "   "
                  << " ";
        return texts.join(" | ");
    };
    EXPECT_EQ(log.LineText(fifth[0].Page, fifth[0].Line),
              row({"5", "12.5", "6", "14.9", "7", "17.3", "8", "19.7"}));
    // The frequency list has only 6 classes, so its second row holds classes 5 and 6 alone.
    EXPECT_EQ(log.LineText(fifth[1].Page, fifth[1].Line), row({"5", "2.7", "6", "3.2"}));
    EXPECT_EQ(LineOf(log, "Amplitude filter value (p-p) [mm]:"),
              "Amplitude filter value (p-p) [mm]: | 2");
    EXPECT_EQ(LineOf(log, "Measurement cycle time [s]:"), "Measurement cycle time [s]: | 600");
}

TEST(Zk3Report, MeasuredAndCorrectedMatricesPrintTheirOwnCounts) {
    const auto input = BundleReportInput();
    const ReportLog log = Render(*input);
    // Eight amplitude classes fit one block, so each matrix takes exactly one page.
    const QList<int> measured = PagesOf(log, MeasuredPage), corrected = PagesOf(log, CorrectedPage);
    ASSERT_EQ(measured.size(), 1);
    ASSERT_EQ(corrected.size(), 1);
    for (int page : {measured[0], corrected[0]}) {
        const QStringList texts = log.PageTexts(page);
        EXPECT_TRUE(texts.contains("FREQUENCY, AMPLITUDE - MATRIX"));
        EXPECT_EQ(log.LineText(page, log.FindAll("Lowest frequency [Hz]:")[0].Line),
                  "Lowest frequency [Hz]: | 0.2 | Lowest amplitude [mm]: | 0.5");
        const auto lineStarting = [&](const QString& first) {
            for (const talvero::report::PlacedText& t : log.Texts)
                if (t.Page == page && t.Text == first) return log.LineText(page, t.Line);
            return "<no " + first + ">";
        };
        EXPECT_EQ(lineStarting("FREQ."), "FREQ. |      Upper limits of amplitude class [mm]");
        // The column heads are the amplitude upper limits 0.5 + k × 2.4: 2.9 for k = 1 up to 19.7
        // for k = 8.
        EXPECT_EQ(lineStarting("[Hz]"),
                  "[Hz] | 2.9 | 5.3 | 7.7 | 10.1 | 12.5 | 14.9 | 17.3 | 19.7");
        // Frequency class 1 (upper limit 0.7 Hz) and 6 (3.2 Hz), and the column sums.
        if (page == measured[0]) {
            // Measured counts are 1000 × (i + 1) + j. Frequency row 1 (j = 0) gives 1000 to 8000
            // and row 6 (j = 5) gives 1005 to 8005. Each column sum is 6 × 1000 × (i + 1) + (0 + …
            // + 5), so column 1 gives 6015.
            EXPECT_EQ(lineStarting("0.7  "),
                      "0.7   | 1000 | 2000 | 3000 | 4000 | 5000 | 6000 | 7000 | 8000");
            EXPECT_EQ(lineStarting("3.2  "),
                      "3.2   | 1005 | 2005 | 3005 | 4005 | 5005 | 6005 | 7005 | 8005");
            EXPECT_EQ(lineStarting("Sum"),
                      "Sum | 6015 | 12015 | 18015 | 24015 | 30015 | 36015 | 42015 | 48015");
        } else {
            // Corrected counts are 7000 + 10i + j. Row 1 gives 7000 to 7070, and column sums are 6
            // × (7000 + 10i) + 15, so column 1 gives 42015 and column 2 gives 42075.
            EXPECT_EQ(lineStarting("0.7  "),
                      "0.7   | 7000 | 7010 | 7020 | 7030 | 7040 | 7050 | 7060 | 7070");
            EXPECT_EQ(lineStarting("Sum"),
                      "Sum | 42015 | 42075 | 42135 | 42195 | 42255 | 42315 | 42375 | 42435");
        }
    }
    // The closing statistics count the measured matrix.
    EXPECT_EQ(LineOf(log, "Total number of cycles in matrix:"),
              "Total number of cycles in matrix: | 216120");
    EXPECT_EQ(LineOf(log, "No. of measurement cycles:"), "No. of measurement cycles: | 8640");
}

TEST(Zk3Report, LargeMatricesKeepEveryBlockOnOnePage) {
    // 17 amplitude classes give blocks of 8, 8 and 1; 32 frequency rows fill a page each.
    for (int frequencies : {6, 32}) {
        SCOPED_TRACE(frequencies);
        const auto input = BundleReportInput(17, frequencies);
        const ReportLog log = Render(*input);
        const QList<talvero::report::PlacedText> heads = log.FindAll("FREQ.");
        const QList<talvero::report::PlacedText> sums = log.FindAll("Sum");
        ASSERT_EQ(heads.size(), 6); // three blocks of each matrix
        ASSERT_EQ(sums.size(), 6);
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(heads[k].Page, sums[k].Page) << k;
            // Each block's "FREQ." line is followed by the "[Hz]" limits line and one line per
            // frequency row, so "Sum" lands 2 + frequencies lines below it on the same page.
            EXPECT_EQ(sums[k].Line, heads[k].Line + 2 + frequencies) << k;
        }
        // The last block has one amplitude column (class 17); its seven others stay empty.
        const int total = 17000 * frequencies + frequencies * (frequencies - 1) / 2;
        EXPECT_EQ(log.LineText(sums[2].Page, sums[2].Line), "Sum | " + QString::number(total));
    }
}

TEST(Zk3ReportInput, MeasuredHoursFollowTheCycleTime) {
    struct Case {
        std::uint16_t cycleTime;
        std::uint8_t duration;
        std::uint32_t count;
        double first, last;
        double hours;
    };
    // First and last are in days. A cycle time of 0 counts 46001.25 - 46000.25 = 1 day as 24 h. A
    // cycle time of 600 counts 8640 × 10 s = 86400 s, also 24 h.
    const Case cases[] = {
        {0, 10, 5, 46000.25, 46001.25, 24}, // continuous: first to last measurement
        {600, 10, 8640, 46000, 46100, 24},  // cycles: count × duration
        {600, 10, 0, 46000, 46100, 0},      // nothing measured
        {0, 10, 5, 46000.5, 46000.5, 0},    // one instant only
    };
    for (const Case& c : cases) {
        SettingTyp setup;
        setup.CycleTime = c.cycleTime;
        setup.Duration = c.duration;
        MeasurementData data;
        data.MeasCount = c.count;
        data.FirstMeas = c.first;
        data.LastMeas = c.last;
        EXPECT_DOUBLE_EQ(MeasuredHours(setup, data), c.hours) << c.cycleTime << " " << c.count;
    }
}

TEST(Zk3Report, PreviewShowsTheReportAndOffersItAsPdf) {
    QTemporaryDir dir;
    const auto input = BundleReportInput();
    talvero::test::ScriptedInteraction ui;
    int pages = 0;
    // The scripted dialog step reads the preview's page count, saves the PDF through the preview
    // and then accepts the dialog.
    ui.dialogs.push_back([&](QDialog& dialog) {
        auto& preview = static_cast<talvero::report::ReportPreviewDialog&>(dialog);
        pages = preview.PageCount();
        preview.SaveAsPdf();
        return int(QDialog::Accepted);
    });
    ui.fileNames = {dir.filePath("00010001.pdf")}; // the dialog adds the suffix
    ShowEvaluationReport(nullptr, ui, *input);
    EXPECT_EQ(ui.dialogTitles, QStringList{"Report Preview"});
    ASSERT_EQ(ui.saveDialogs.size(), 1u);
    // The suggested name is the data file's name with "pdf" in place of "VDT", and "pdf" is set as
    // the default suffix.
    EXPECT_EQ(ui.saveDialogs[0].path, QStringLiteral("00010001.pdf"));
    EXPECT_EQ(ui.saveDialogs[0].defaultSuffix, QStringLiteral("pdf"));
    EXPECT_EQ(pages, Render(*input).PageCount);
    // A successful save raises no message box; a single notice names the written file.
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(ui.notices.size(), 1u);
    EXPECT_EQ(ui.notices[0].path, dir.filePath("00010001.pdf"));
    EXPECT_GT(QFileInfo(dir.filePath("00010001.pdf")).size(), 1000);
    // Every scripted answer, dialog step and file name, must have been used.
    EXPECT_TRUE(ui.allUsed());
}
