// The evaluation report read back through the writer's log: sections, captions, number
// forms, matrix blocks and page breaks, wind-class titles and the lifetime sentence.
#include "reports/EvaluationReport.h"
#include "ReportFixture.h"
#include "data/DateTimeText.h"
#include "evaluation/Lifetime.h"
#include "reports/ReportFormat.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

using namespace talvero;
using namespace talvero::report;
using talvero::report::test::FixtureShape;
using talvero::report::test::FullReportInput;

namespace {

// Prints the input into a fresh writer and returns the writer's log. A false return from
// PrintEvaluationReport is only a non-fatal failure, so each test still checks whatever was
// logged.
ReportLog Render(const EvaluationReportInput& input) {
    ReportWriter writer;
    EXPECT_TRUE(PrintEvaluationReport(writer, input));
    return writer.Log();
}

// The value printed in the same line after a caption (the next text placed on its line).
QString ValueAfter(const ReportLog& log, const QString& caption) {
    // Only the next logged text counts as the value, and only if it sits on the same page and
    // line. A caption that ends its line therefore has no value. The bound stops before the last
    // text, since nothing can follow it.
    for (int i = 0; i + 1 < log.Texts.size(); ++i)
        if (log.Texts[i].Text == caption && log.Texts[i + 1].Line == log.Texts[i].Line &&
            log.Texts[i + 1].Page == log.Texts[i].Page)
            return log.Texts[i + 1].Text;
    // On a miss this returns a marker naming the caption rather than an empty string, so a failing
    // EXPECT_EQ shows which caption was absent.
    return "<no " + caption + ">";
}

// The page title printed on a page (first text of the page).
QString PageTitle(const ReportLog& log, int page) {
    // value(0) gives an empty string for a page without texts, where an index would go out of
    // range.
    return log.PageTexts(page).value(0);
}

// The shared start of the lifetime sentence. Tests append the years to it, or check that no text
// starts with it.
const QString LifetimePrefix = "Estimated conductor lifetime expectancy is ";

} // namespace

TEST(EvaluationReport, LifetimeSentenceFollowsTheHundredYearRule) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double lifetime;
        bool rainflow;
        QString sentence;
    };
    // The ">" form depends on the unrounded value, not on the whole years printed. 100.4 rounds to
    // 100 but is above 100, so it prints "> 100 years". 99.6 is not above 100 and prints as 100
    // years. Infinite lifetimes also take the "> 100" form.
    const Case cases[] = {
        {100.0, false, LifetimePrefix + "100 years"},
        {100.4, false, LifetimePrefix + "> 100 years"},
        {99.6, false, LifetimePrefix + "100 years"},
        {45.3, true, LifetimePrefix + "45 years"},
        {0.4, false, LifetimePrefix + "0 years"},
        // An all-zero matrix does no damage at all: the lifetime has no bound.
        {UnboundedLifetime, true, LifetimePrefix + "> 100 years"},
        {inf, false, LifetimePrefix + "> 100 years"},
    };
    for (const Case& c : cases) {
        // The tested lifetime goes into the field of the matrix the case chooses. 3.0 goes into
        // the other field, where it would print as "3 years" if the report read the wrong matrix.
        auto in = FullReportInput({.rainflow = c.rainflow});
        // The other matrix's lifetime is far off, so using the wrong one shows.
        in.Result.LifetimePV = c.rainflow ? 3.0 : c.lifetime;
        in.Result.LifetimeRF = c.rainflow ? c.lifetime : 3.0;
        const ReportLog log = Render(in);
        const PlacedText* sentence = log.Find(c.sentence);
        ASSERT_NE(sentence, nullptr) << c.sentence.toStdString();
        EXPECT_TRUE(sentence->Font.Bold);
        EXPECT_NEAR(sentence->X + sentence->Width / 2, 100, 1e-6); // centred at 100 mm
        // The basis note appears only for rainflow, and then on the line directly under the
        // sentence.
        const PlacedText* basis = log.Find("(based on Rainflow matrix)");
        EXPECT_EQ(basis != nullptr, c.rainflow);
        if (basis) {
            EXPECT_EQ(basis->Line, sentence->Line + 1);
        }
        // No text containing "year" may carry an "inf" or "nan" spelling, so unbounded or
        // undefined lifetimes never reach the output as raw numbers.
        for (const QString& text : log.AllTexts()) {
            EXPECT_FALSE(text.contains("inf", Qt::CaseInsensitive) && text.contains("year"));
            EXPECT_FALSE(text.contains("nan", Qt::CaseInsensitive) && text.contains("year"));
        }
    }
}

TEST(EvaluationReport, LifetimeThatCannotBeComputedPrintsTheReasonInstead) {
    // Both flags lead to the not-computable line. If Status.Computable is false, a finite lifetime
    // of 20.0 is still not printed and the stored reason is. If the flag is true but the lifetime
    // is NaN, no years are printed either.
    for (const bool computable : {false, true}) {
        auto in = FullReportInput({.rainflow = false});
        in.Result.Status.Computable = computable;
        in.Result.Status.Reason = "The measured duration is zero.";
        in.Result.LifetimePV = computable ? std::nan("") : 20.0;
        const ReportLog log = Render(in);
        for (const QString& text : log.AllTexts())
            EXPECT_FALSE(text.startsWith(LifetimePrefix)) << text.toStdString();
        EXPECT_NE(log.Find("Estimated conductor lifetime expectancy: not computable"), nullptr);
        if (!computable) {
            EXPECT_NE(log.Find("The measured duration is zero."), nullptr);
        }
        // The conductor section stays in both cases, so only the lifetime line is replaced.
        EXPECT_NE(log.Find("CONDUCTOR DATA"), nullptr);
    }
}

TEST(EvaluationReport, UseCodeDecidesWhatConductorDataIsPrinted) {
    struct Case {
        int use;
        bool heading, strands, area, factorOnly;
    };
    // Use code 0 prints the heading, strand table and area. Code 1 drops the strands. Code 2 keeps
    // only the factor line. Code 3 prints no conductor data, and its lifetime line gives the
    // not-computable text, the reason and the hint instead.
    for (const Case c : {Case{0, true, true, true, false}, Case{1, true, false, true, false},
                         Case{2, true, false, false, true}, Case{3, false, false, false, false}}) {
        auto in = FullReportInput({.rainflow = false});
        in.Evaluation.Evals.Use = c.use;
        const ReportLog log = Render(in);
        SCOPED_TRACE(c.use);
        EXPECT_EQ(log.Find("CONDUCTOR DATA") != nullptr, c.heading);
        EXPECT_EQ(log.Find("No. of strands") != nullptr, c.strands);
        EXPECT_EQ(log.Find("Total conductor area [mm^2]:") != nullptr, c.area);
        EXPECT_EQ(log.Find("Stress/Amplitude factor:") != nullptr, c.factorOnly);
        EXPECT_EQ(log.Find(LifetimePrefix + "45 years") != nullptr, c.heading);
        // "None": no lifetime line of years, but the reason why there is none.
        EXPECT_EQ(log.Find("Estimated conductor lifetime expectancy: not computable") != nullptr,
                  !c.heading);
        EXPECT_EQ(log.Find(NoFactorReason()) != nullptr, !c.heading);
        // and where a factor is chosen.
        EXPECT_EQ(log.Find(NoFactorHint()) != nullptr, !c.heading);
        // The measurement statistics are printed whatever the conductor data.
        EXPECT_NE(log.Find("MEASUREMENT STATISTICS"), nullptr);
        // 8640 is the fixture's MeasCount. It must appear for every use code.
        EXPECT_EQ(ValueAfter(log, "Total number of measurements taken:"), "8640");
    }
}

TEST(EvaluationReport, ConductorValuesUseTheirNumberForms) {
    auto in = FullReportInput();
    // 0x10 is the rainflow flag the fixture adds. Its low code 0 still selects the full conductor
    // data, including the Poffenberger-Swart factor line.
    in.Evaluation.Evals.Use = 0x10;
    const ReportLog log = Render(in);
    EXPECT_EQ(ValueAfter(log, "Total conductor area [mm^2]:"), "490.6");
    // The stiffness prints in thousands with one decimal: 2.43e7 / 1000 = 24300.0.
    EXPECT_EQ(ValueAfter(log, "Minimum bending stiffness [N*mm^2]:"), "24300.0 * 10^3");
    EXPECT_EQ(ValueAfter(log, "Conductor stress at T = 20 ° C [N/mm^2]:"), "50.0");
    EXPECT_EQ(ValueAfter(log, "Material of outer layer:"), "Aluminium");
    EXPECT_EQ(ValueAfter(log, "Diameter of outer layer [mm]:"), "4.5");
    EXPECT_EQ(ValueAfter(log, "Stress/Ampl. factor (Poff./Swart):"), "21.87");
    EXPECT_EQ(ValueAfter(log, "Distance between sensor and clamp [mm]:"), "89.0");
    // The strand table: one boxed row per layer, in index order.
    const QStringList strands{"1", "3.5", "Steel"};
    // LineText joins a line's texts with " | ". Line head+1 is the first layer {1, 3.5, material
    // 1}. Line head+5 is the fifth layer {24, 4.5, material 2}.
    const PlacedText* head = log.Find("No. of strands");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(log.LineText(head->Page, head->Line + 1), strands.join(" | "));
    EXPECT_EQ(log.LineText(head->Page, head->Line + 5), "24 | 4.5 | Aluminium");
}

// The material names the demonstration tables bring stand whole in the strand table; a
// name too long even for the widened cell stays inside its lines.
TEST(EvaluationReport, StrandMaterialsStandWholeInTheirCell) {
    auto in = FullReportInput();
    in.Evaluation.Evals.Use = 0;
    const QString demo = QStringLiteral("Aluminium (hard-drawn, EC grade)");
    const QString endless = QString(QStringLiteral("Aluminium alloy ")).repeated(6);
    // The fixture's layers point to material ids 1 and 2, so renaming both changes the printed
    // strand rows. The second name is "Aluminium alloy " repeated six times, 96 characters.
    in.Evaluation.Materials = {{1, demo, 69000}, {2, endless, 68600}};
    const ReportLog log = Render(in);
    const PlacedText* head = log.Find("Strand material");
    ASSERT_NE(head, nullptr);
    const PlacedText* whole = log.Find(demo);
    ASSERT_NE(whole, nullptr) << log.LineText(head->Page, head->Line + 1).toStdString();
    // 190.5 mm is the right edge the cells must stay within.
    EXPECT_LE(whole->X + whole->Width, 190.5);
    // Requiring a Y below the header picks the table cell that holds the long name.
    const auto cut = std::find_if(log.Texts.begin(), log.Texts.end(), [&](const PlacedText& t) {
        return t.Text.startsWith(QStringLiteral("Aluminium alloy")) && t.Y > head->Y;
    });
    ASSERT_NE(cut, log.Texts.end());
    // U+2026 is the horizontal ellipsis that marks the cut name.
    EXPECT_TRUE(cut->Text.endsWith(QChar(0x2026)));
    EXPECT_LE(cut->X + cut->Width, 190.5);
}

TEST(EvaluationReport, VibrationTimeIsAPercentageOf8760Hours) {
    struct Case {
        double hours;
        QString text;
    };
    // The hours print with one decimal, followed by their share of 8760 h. 876 h is 10.0 %. 1.314
    // h is about 0.015 %, so it shows 1.3 (0.0 %). 43.8 h is exactly 0.5 %.
    for (const Case& c : {Case{876.0, "876.0 (10.0 %)"}, Case{8760.0, "8760.0 (100.0 %)"},
                          Case{1.314, "1.3 (0.0 %)"}, Case{43.8, "43.8 (0.5 %)"}}) {
        auto in = FullReportInput();
        in.Result.VibrationHoursPerYear = c.hours;
        EXPECT_EQ(ValueAfter(Render(in), "Total duration of vibration per year [h]:"), c.text);
    }
}

TEST(EvaluationReport, StatisticsPrintTheEvaluationResults) {
    auto in = FullReportInput();
    in.Result.MeasuredHours = 2160.25;
    // 8760 / 2160.25 is about 4.0551, printed with three decimals as 4.055.
    in.Result.YearFactor = 8760.0 / 2160.25;
    in.Result.CyclesPerYear = 98765432.0;
    const ReportLog log = Render(in);
    EXPECT_EQ(ValueAfter(log, "Total duration of measurement [h]:"), "2160.25");
    EXPECT_EQ(ValueAfter(log, "Factor of extrapolation to one year:"), "4.055");
    // Cycles per year print in millions with one decimal: 98765432 becomes 98.8.
    EXPECT_EQ(ValueAfter(log, "Total number of mega-cycles per year:"), "98.8");
    // 10 and 900 come from the fixture's Duration and CycleTime. Measurement 7 comes from its key
    // {123, 7}.
    EXPECT_EQ(ValueAfter(log, "Duration of one measurement [s]:"), "10");
    EXPECT_EQ(ValueAfter(log, "Measurement cycle time [s]:"), "900");
    EXPECT_EQ(ValueAfter(log, "Measurement No.:"), "7");
    EXPECT_EQ(ValueAfter(log, "Data file:"), "007B0007.VDT");
    // Only the start of the remark is compared, because the long remark does not stay on one text.
    EXPECT_EQ(ValueAfter(log, "Remarks:").left(20), "Recorder mounted on ");
}

TEST(EvaluationReport, SpanLengthNobodyEnteredPrintsNothing) {
    const struct {
        std::optional<int> span;
        const char* line;
    } cases[] = {{std::nullopt, "Span length [m]:"},
                 {0, "Span length [m]: | 0"}, // a stored 0 is a value
                 {412, "Span length [m]: | 412"}};
    for (const auto& c : cases) {
        auto in = FullReportInput();
        in.Evaluation.Evals.Span = c.span;
        const ReportLog log = Render(in);
        const PlacedText* caption = log.Find("Span length [m]:");
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(log.LineText(caption->Page, caption->Line), c.line);
    }
}

TEST(EvaluationReport, RainflowRowWithoutWindSensorIsLabelledByWindClassOne) {
    // With no wind sensor the fixture still fills one wind row of counts. That row is labelled by
    // WindClasses[3], the first upper limit after the count, lowest and highest entries.
    auto in = FullReportInput({.amplitudes = 2, .frequencies = 2, .winds = 0, .rainflow = true});
    in.Result.Setup.WindClasses[3] = 7; // the upper limit of wind class 1 the file holds
    in.Result.Counts.RF[0][0] = 11;
    in.Result.Counts.RF[1][0] = 12;
    const ReportLog log = Render(in);
    const PlacedText* title = log.Find("WIND");
    ASSERT_NE(title, nullptr);
    // Under the caption line and the line of amplitude limits: the one row, its label the
    // limit followed by two blanks.
    EXPECT_EQ(log.LineText(title->Page, title->Line + 2), "7   | 11 | 12");
    const QList<PlacedText> row = log.FindAll("7  ");
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0].Line, title->Line + 2);
}

TEST(EvaluationReport, OlderRecorderPrintsNoRainflowWhateverTheSetting) {
    // Software version 39 switches the page titles to the QM460 prefix. It also drops the rainflow
    // matrix even though rainflow is requested.
    auto in = FullReportInput({.winds = 0, .swVersion = 39, .rainflow = true});
    const ReportLog log = Render(in);
    for (int page = 1; page <= log.PageCount; ++page) {
        EXPECT_TRUE(PageTitle(log, page).startsWith("QM460 ")) << page;
        EXPECT_NE(PageTitle(log, page), "QM460 Rainflow matrix");
    }
    EXPECT_EQ(log.Find("(based on Rainflow matrix)"), nullptr);
    EXPECT_EQ(log.Find("Total number of cycles in RF-matrix:"), nullptr);
    EXPECT_EQ(log.Find("Total number of cycles in PV-matrix:"), nullptr);
    EXPECT_EQ(log.Find("WIND"), nullptr);
    ASSERT_NE(log.Find("Total number of cycles in matrix:"), nullptr);
    // Its lifetime comes from the peak-valley matrix.
    EXPECT_NE(log.Find(LifetimePrefix + "45 years"), nullptr);

    // From version 40 both matrices, their separate totals and the QM560 titles return.
    in.Result.Setup.SWVersion = 40;
    const ReportLog newer = Render(in);
    EXPECT_NE(newer.Find("Total number of cycles in PV-matrix:"), nullptr);
    EXPECT_NE(newer.Find("Total number of cycles in RF-matrix:"), nullptr);
    EXPECT_NE(newer.Find("QM560 Rainflow matrix"), nullptr);
}

TEST(EvaluationReport, AmplitudeClassesComeInBlocksOfEightColumns) {
    // Seventeen amplitude classes split into blocks of 8, 8 and 1. The header limits step by 25
    // from a lowest value of 0.
    auto in = FullReportInput({.amplitudes = 17, .frequencies = 6, .winds = 0, .rainflow = false});
    const ReportLog log = Render(in);
    const QList<PlacedText> heads = log.FindAll("[Hz]");
    ASSERT_EQ(heads.size(), 3);
    const QStringList expected{"[Hz] | 25 | 50 | 75 | 100 | 125 | 150 | 175 | 200",
                               "[Hz] | 225 | 250 | 275 | 300 | 325 | 350 | 375 | 400",
                               "[Hz] | 425"};
    for (int b = 0; b < 3; ++b) {
        EXPECT_EQ(log.LineText(heads[b].Page, heads[b].Line), expected[b]);
        // Every block shows eight cells: the empty ones keep their bottom lines.
        int bottomLines = 0;
        // This counts horizontal lines about 2 mm below the header, starting from the left margin
        // at 10 mm. Nine are expected: one under the [Hz] cell and eight under the amplitude
        // cells, filled or not.
        for (const auto& line : log.Lines)
            if (line.Page == heads[b].Page && line.Y1 == line.Y2 &&
                std::abs(line.Y1 - (heads[b].Y + 2)) < 3 && line.X1 >= 10 - 1e-9)
                ++bottomLines;
        EXPECT_EQ(bottomLines, 9) << "block " << b;
    }
    const QList<PlacedText> sums = log.FindAll("Sum");
    ASSERT_EQ(sums.size(), 3);
    // The last block: one column, one sum, every frequency row with one count.
    EXPECT_EQ(log.LineText(sums[2].Page, sums[2].Line).count(" | "), 1);
    EXPECT_EQ(log.LineText(heads[2].Page, heads[2].Line + 1).count(" | "), 1);
}

TEST(EvaluationReport, MatrixSumsOnlyTheChosenWindClasses) {
    auto in = FullReportInput({.amplitudes = 3, .frequencies = 2, .winds = 5, .rainflow = true});
    for (auto& a : in.Result.Counts.PV)
        for (auto& f : a)
            for (auto& w : f)
                w = 0;
    for (auto& a : in.Result.Counts.RF)
        for (auto& w : a)
            w = 0;
    // Amplitude class 2, frequency class 1: one count per wind class 1..5 (1, 10, 100, ...).
    for (int w = 0; w < 5; ++w)
        in.Result.Counts.PV[1][0][w] = static_cast<std::uint32_t>(std::pow(10, w));
    for (int w = 0; w < 5; ++w)
        in.Result.Counts.RF[2][w] = static_cast<std::uint32_t>(w + 1);
    in.FirstWind = 3;
    in.LastWind = 4;
    const ReportLog log = Render(in);
    // "10" is the first frequency upper limit: lowest 5 plus step 5. The count lands in the middle
    // one of the three amplitude columns.
    const PlacedText* row = log.Find("10  ");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(log.LineText(row->Page, row->Line), "10   | 0 | 1100 | 0");
    const PlacedText* sum = log.Find("Sum");
    EXPECT_EQ(log.LineText(sum->Page, sum->Line), "Sum | 0 | 1100 | 0");
    EXPECT_EQ(ValueAfter(log, "Total number of cycles in PV-matrix:"), "1100");
    // Rainflow: one row per chosen wind class, labelled by its upper limit.
    EXPECT_EQ(log.LineText(log.FindAll("6  ").last().Page, log.FindAll("6  ").last().Line),
              "6   | 0 | 0 | 3");
    EXPECT_EQ(ValueAfter(log, "Total number of cycles in RF-matrix:"), "7");
}

TEST(EvaluationReport, MatrixTitleNamesTheWindClassesAndTheirVelocities) {
    struct Case {
        int winds, first, last;
        QString title;
    };
    const QString base = "FREQUENCY, AMPLITUDE - MATRIX";
    // A reversed range is put in order. A range left at 0 or running past the class count falls
    // back to all classes. The velocities run from the upper limit of the class before the first
    // (0 for class 1) to the upper limit of the last. Without wind classes the title has no
    // suffix.
    const Case cases[] = {
        {5, 3, 5, base + " FOR WIND CLASSES: 3 to 5 = 4 to 10 [m/s]"},
        {5, 5, 3, base + " FOR WIND CLASSES: 3 to 5 = 4 to 10 [m/s]"},
        {5, 1, 1, base + " FOR WIND CLASS: 1 = 0 to 2 [m/s]"},
        {5, 4, 2, base + " FOR WIND CLASSES: 2 to 4 = 2 to 8 [m/s]"},
        // No range chosen yet (cancelled before the first choice): all wind classes.
        {5, 0, 0, base + " FOR WIND CLASSES: 1 to 5 = 0 to 10 [m/s]"},
        {5, 2, 9, base + " FOR WIND CLASSES: 1 to 5 = 0 to 10 [m/s]"},
        {0, 0, 0, base},
    };
    for (const Case& c : cases) {
        auto in = FullReportInput({.amplitudes = 4, .frequencies = 3, .winds = c.winds});
        in.FirstWind = c.first;
        in.LastWind = c.last;
        const ReportLog log = Render(in);
        const PlacedText* title = log.Find(c.title);
        ASSERT_NE(title, nullptr) << c.title.toStdString();
        EXPECT_TRUE(title->Font.Bold);
        // "W/T" appears in the page title only when wind classes exist.
        EXPECT_EQ(PageTitle(log, title->Page),
                  c.winds ? "QM560 W/T Peak-Valley matrix" : "QM560 Peak-Valley matrix");
    }
}

TEST(EvaluationReport, BlocksThatDoNotFitBeginANewPageAndAreNeverSplit) {
    // The default 32 amplitude classes give four blocks per matrix. Growing the frequency count
    // from 1 to 32 makes each block taller, so blocks fall at every position on the page.
    for (int frequencies = 1; frequencies <= 32; ++frequencies) {
        auto in = FullReportInput({.frequencies = frequencies, .winds = 0, .rainflow = true});
        const ReportLog log = Render(in);
        const QList<PlacedText> heads =
            log.FindAll("     Upper limits of amplitude class (p-p) [µm]");
        const QList<PlacedText> sums = log.FindAll("Sum");
        ASSERT_EQ(heads.size(), 8); // 4 peak-valley, 4 rainflow blocks
        ASSERT_EQ(sums.size(), 8);
        for (int b = 0; b < 8; ++b) {
            SCOPED_TRACE(testing::Message() << frequencies << " frequencies, block " << b);
            EXPECT_EQ(heads[b].Page, sums[b].Page);
            const bool firstOfSection = b == 0 || b == 4;
            if (firstOfSection) continue;
            // A block that follows on the same page starts three lines under the previous sum.
            // Otherwise it opens a new page carrying its section's title.
            if (heads[b].Page == sums[b - 1].Page)
                EXPECT_EQ(heads[b].Line, sums[b - 1].Line + 3); // three new lines between
            else
                EXPECT_EQ(PageTitle(log, heads[b].Page),
                          b < 4 ? "QM560 Peak-Valley matrix" : "QM560 Rainflow matrix");
        }
        // Three frequencies are small enough for all four peak-valley blocks to share one page.
        // With 32, the first block alone fills its page.
        if (frequencies == 3) {
            EXPECT_EQ(heads[0].Page, heads[3].Page);
        }
        if (frequencies == 32) {
            EXPECT_NE(heads[0].Page, heads[1].Page);
        }
    }
}

TEST(EvaluationReport, TemperatureWithoutWindFollowsTheLastMatrixUnderItsHeader) {
    for (const bool rainflow : {false, true}) {
        // Ten temperature classes split into blocks of 8 and 2. Without wind, the temperature
        // array joins the last matrix page three lines below its last sum.
        auto in = FullReportInput({.amplitudes = 9,
                                   .frequencies = 4,
                                   .winds = 0,
                                   .temperatures = 10,
                                   .rainflow = rainflow});
        const ReportLog log = Render(in);
        const PlacedText lastSum = log.FindAll("Sum").last();
        const QList<PlacedText> captions = log.FindAll("     Upper limits of Tempr class [°C]");
        ASSERT_EQ(captions.size(), 2); // 8 + 2 classes
        EXPECT_EQ(captions[0].Page, lastSum.Page);
        EXPECT_EQ(captions[0].Line, lastSum.Line + 3);
        EXPECT_EQ(PageTitle(log, captions[0].Page),
                  rainflow ? "QM560 Rainflow matrix" : "QM560 Peak-Valley matrix");
        EXPECT_EQ(log.Find("QM560 Wind/Temperature array"), nullptr);
        EXPECT_EQ(log.Find("     Upper limits of wind class [m/s]"), nullptr);
        // Counts of the second block: classes 9 and 10.
        EXPECT_EQ(log.LineText(captions[1].Page, captions[1].Line + 2), "   | 146 | 163");
    }
}

TEST(EvaluationReport, WindArrayHasItsOwnPageBeforeTheTemperatures) {
    const ReportLog log = Render(FullReportInput({.amplitudes = 4, .frequencies = 4}));
    const PlacedText* wind = log.Find("     Upper limits of wind class [m/s]");
    ASSERT_NE(wind, nullptr);
    EXPECT_EQ(PageTitle(log, wind->Page), "QM560 W/T Wind/Temperature array");
    // The upper limits are 2 to 16 in steps of 2. The counts 800 - 90w fall from 800 to 170 over
    // the eight wind classes.
    EXPECT_EQ(log.LineText(wind->Page, wind->Line + 1), "2 | 4 | 6 | 8 | 10 | 12 | 14 | 16");
    EXPECT_EQ(log.LineText(wind->Page, wind->Line + 2),
              "   | 800 | 710 | 620 | 530 | 440 | 350 | 260 | 170");
    const PlacedText* tempr = log.Find("     Upper limits of Tempr class [°C]");
    ASSERT_NE(tempr, nullptr);
    EXPECT_EQ(tempr->Page, wind->Page);
    EXPECT_GT(tempr->Line, wind->Line);
}

TEST(EvaluationReport, SectionsComeInOrderWithTheirPageTitles) {
    const ReportLog log = Render(FullReportInput());
    QStringList titles;
    // Consecutive pages with the same title are folded into one, leaving each section once in
    // order.
    for (int page = 1; page <= log.PageCount; ++page)
        if (titles.isEmpty() || titles.last() != PageTitle(log, page))
            titles << PageTitle(log, page);
    EXPECT_EQ(titles, (QStringList{"QM560 W/T Evaluation summary", "QM560 W/T Recorder setup",
                                   "QM560 W/T Peak-Valley matrix", "QM560 W/T Rainflow matrix",
                                   "QM560 W/T Wind/Temperature array"}));
    // Recorder setup: amplitude and frequency on the first page, the rest on the second.
    const PlacedText* ampl = log.Find("Amplitude CLASS RANGES (p-p) in [µm]");
    const PlacedText* freq = log.Find("FREQUENCY CLASS RANGES in [Hz]");
    const PlacedText* tempr = log.Find("TEMPERATURE CLASS RANGES in [°C]");
    const PlacedText* wind = log.Find("WIND CLASS RANGES in [m/s]");
    const PlacedText* filter = log.Find("Amplitude filter value (p-p) [µm]:");
    ASSERT_TRUE(ampl && freq && tempr && wind && filter);
    EXPECT_EQ(ampl->Page, freq->Page);
    EXPECT_EQ(tempr->Page, freq->Page + 1);
    EXPECT_EQ(wind->Page, tempr->Page);
    // 20 is the fixture's Hysteresis.
    EXPECT_EQ(ValueAfter(log, "Amplitude filter value (p-p) [µm]:"), "20");
    // Four classes per row of the class lists.
    const PlacedText* first = log.Find("1:   ");
    ASSERT_NE(first, nullptr);
    // Each class takes three cells: its number with a colon, its limit, and an empty cell.
    EXPECT_EQ(log.LineText(first->Page, first->Line),
              "1:    | 25    |   | 2:    | 50    |   | 3:    | 75    |   | 4:    | 100    |  ");
    // All the page headers carry the recorder and the date.
    EXPECT_EQ(log.FindAll("Recorder No.:").size(), log.PageCount);
    EXPECT_EQ(ValueAfter(log, "Date:"), "15.01.2026");
    // The closing statistics end the report.
    EXPECT_EQ(log.Texts.last().Text, DateTimeText(FullReportInput().Result.Counts.LastMeas));
}

TEST(EvaluationReport, ClassCountsBeyondTheRecordsPrintOnlyWhatTheRecordsHold) {
    auto in = FullReportInput({.amplitudes = 32, .frequencies = 4, .winds = 8, .temperatures = 4});
    // The stored class counts, 40 and 12, exceed the 32 amplitude and 8 wind classes the fixture
    // filled. LastWind 12 also points past them.
    in.Result.Setup.AmpliClasses[0] = 40;
    in.Result.Setup.WindClasses[0] = 12;
    in.FirstWind = 1;
    in.LastWind = 12;
    const ReportLog log = Render(in);
    EXPECT_EQ(log.FindAll("[Hz]").size(), 4); // 32 amplitude classes in blocks of eight
    const PlacedText* wind = log.Find("     Upper limits of wind class [m/s]");
    ASSERT_NE(wind, nullptr);
    // One label and eight counts give eight separators.
    EXPECT_EQ(log.LineText(wind->Page, wind->Line + 2).count(" | "), 8);
    EXPECT_NE(log.Find("FREQUENCY, AMPLITUDE - MATRIX FOR WIND CLASSES: 1 to 8 = 0 to 16 [m/s]"),
              nullptr);
}

TEST(EvaluationReport, ArraysAndClosingStatisticsAreNeverSplitOverPages) {
    // Frequency counts move the end of the last matrix block down the page line by line.
    for (int frequencies = 1; frequencies <= 32; ++frequencies) {
        // 32 temperature classes give four temperature blocks placed after the single peak-valley
        // matrix.
        auto in = FullReportInput({.amplitudes = 8,
                                   .frequencies = frequencies,
                                   .winds = 0,
                                   .temperatures = 32,
                                   .rainflow = false});
        const ReportLog log = Render(in);
        SCOPED_TRACE(frequencies);
        for (const PlacedText& caption : log.FindAll("     Upper limits of Tempr class [°C]"))
            EXPECT_FALSE(log.LineText(caption.Page, caption.Line + 2).isEmpty());
        const PlacedText* heading = log.Find("Measurement statistics");
        ASSERT_NE(heading, nullptr);
        // The closing statistics heading shares its page with the last text of the report.
        EXPECT_EQ(log.Texts.last().Page, heading->Page);
    }
}
