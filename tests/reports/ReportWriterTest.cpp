// The report writer: tab stops and justification, box lines, pages and their headers, memo
// wrapping, and that painting places text exactly where the log says.
#include "reports/ReportWriter.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <gtest/gtest.h>

using namespace talvero::report;

namespace {

constexpr double Eps = 1e-6;

} // namespace

TEST(ReportWriter, TabStopsJustifyTextInsideTheirCells) {
    ReportWriter w;
    ASSERT_TRUE(w.Begin());
    // NA stops continue where the previous one ends: 20..95, 95..100, 100..160.
    w.SetTabs({{20, Justify::Right, 75}, {NA, Justify::Center, 5}, {NA, Justify::Left, 60}});
    ASSERT_EQ(w.Tabs().size(), 3);
    EXPECT_DOUBLE_EQ(w.Tabs()[1].Position, 95);
    EXPECT_DOUBLE_EQ(w.Tabs()[2].Position, 100);

    w.Tab("Caption:");
    w.Tab("x");
    w.Tab("value");
    const auto& t = w.Log().Texts;
    ASSERT_EQ(t.size(), 3);
    EXPECT_NEAR(t[0].X + t[0].Width, 95, Eps);       // right
    EXPECT_NEAR(t[1].X + t[1].Width / 2, 97.5, Eps); // centre
    EXPECT_NEAR(t[2].X, 100, Eps);                   // left
    EXPECT_NEAR(t[0].Y, t[2].Y, Eps);                // one line
    EXPECT_GT(t[0].Width, 0);
}

TEST(ReportWriter, SavedTabSetsAreRecalledByNumberAndRestartAtTheFirstStop) {
    ReportWriter w;
    ASSERT_TRUE(w.Begin());
    w.SaveTabs(1, {{10, Justify::Left, 40}, {NA, Justify::Left, 50}});
    w.SaveTabs(2, {{70, Justify::Left, 20}});
    w.RestoreTabs(1);
    w.Tab("a");
    w.RestoreTabs(2);
    w.Tab("b");
    w.RestoreTabs(1);
    w.Tab("c");
    w.Tab("d");
    w.NewLine();
    w.Tab("e");
    const auto& t = w.Log().Texts;
    ASSERT_EQ(t.size(), 5);
    EXPECT_NEAR(t[0].X, 10, Eps);
    EXPECT_NEAR(t[1].X, 70, Eps);
    EXPECT_NEAR(t[2].X, 10, Eps);
    EXPECT_NEAR(t[3].X, 50, Eps);
    EXPECT_NEAR(t[4].X, 10, Eps); // a new line starts at the first stop again
    EXPECT_EQ(t[4].Line, 2);
}

TEST(ReportWriter, BoxLinesAreDrawnOnTheChosenSidesEvenForEmptyCells) {
    struct Case {
        unsigned box;
        int lines;
    };
    for (const Case c : {Case{BoxNone, 0}, Case{BoxBottom, 1}, Case{BoxLeft | BoxBottom, 2},
                         Case{BoxRight | BoxTop, 2}, Case{BoxAll, 4}}) {
        ReportWriter w;
        ASSERT_TRUE(w.Begin());
        w.SetTabs({{30, Justify::Right, 20, c.box}});
        w.Tab(QString());
        EXPECT_EQ(w.Log().Lines.size(), c.lines) << "box " << c.box;
        EXPECT_TRUE(w.Log().Texts.isEmpty());
        for (const auto& line : w.Log().Lines) {
            // Every line lies on the cell's border: 30..50 mm across, one line high.
            for (double x : {line.X1, line.X2})
                EXPECT_TRUE(std::abs(x - 30) < Eps || std::abs(x - 50) < Eps);
            EXPECT_NEAR(std::abs(line.Y2 - line.Y1) + std::abs(line.X2 - line.X1),
                        line.X1 == line.X2 ? w.LineHeight() : 20, Eps);
        }
    }
}

TEST(ReportWriter, TextStaysInsideAClosedCell) {
    ReportWriter w;
    ASSERT_TRUE(w.Begin());
    const QString name = "Aluminium (hard-drawn, EC grade)";
    w.SetTabs({{45, Justify::Center, 50, BoxAll}, {NA, Justify::Right, 10, BoxLeft}});
    w.Tab(name);
    w.Tab("123456789"); // open on the right: numbers are never shortened
    w.NewLine();
    w.Tab("Steel");
    const auto& t = w.Log().Texts;
    ASSERT_EQ(t.size(), 3);
    EXPECT_TRUE(t[0].Text.endsWith(QChar(0x2026)));
    EXPECT_TRUE(name.startsWith(t[0].Text.chopped(1)));
    EXPECT_GE(t[0].X, 45);
    EXPECT_LE(t[0].X + t[0].Width, 95);
    EXPECT_EQ(t[1].Text, "123456789");
    EXPECT_EQ(t[2].Text, "Steel");
}

TEST(ReportWriter, PositionsAreLeftCentreAndRightAnchors) {
    ReportWriter w;
    ASSERT_TRUE(w.Begin());
    w.PrintLeft("left", 20);
    w.PrintCenter("centre", 100);
    w.PrintRight("right", 190);
    const auto& t = w.Log().Texts;
    EXPECT_NEAR(t[0].X, 20, Eps);
    EXPECT_NEAR(t[1].X + t[1].Width / 2, 100, Eps);
    EXPECT_NEAR(t[2].X + t[2].Width, 190, Eps);
}

TEST(ReportWriter, OverflowBeginsANewPageWithItsHeaderOnlyWhenMoreIsPrinted) {
    ReportWriter w;
    int headers = 0;
    w.SetHeaderCallback([&] {
        ++headers;
        w.SetFont("Arial", 16);
        w.SetBold(true);
        w.SetTabs({{10, Justify::Left, 100}});
        w.PrintLeft("Header " + QString::number(w.Page()), 10);
        w.NewLine();
    });
    ASSERT_TRUE(w.Begin());
    EXPECT_EQ(headers, 1);
    w.SetFont("Courier New", 10);
    w.SetTabs({{40, Justify::Left, 50}});
    const int fit = w.LinesLeft();
    ASSERT_GT(fit, 10);
    for (int i = 0; i < fit; ++i) {
        w.Tab(QString::number(i));
        w.NewLine();
    }
    // The page is full, yet trailing new lines must not leave a page holding only a header.
    w.NewLines(3);
    EXPECT_EQ(w.LinesLeft(), 0);
    EXPECT_EQ(w.Log().PageCount, 1);

    w.Tab("next");
    EXPECT_EQ(headers, 2);
    EXPECT_EQ(w.Log().PageCount, 2);
    const PlacedText* next = w.Log().Find("next");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Page, 2);
    // The body goes on with its own font and tab stops, not the header's.
    EXPECT_EQ(next->Font, (ReportFont{"Courier New", 10, false}));
    EXPECT_NEAR(next->X, 40, Eps);
    EXPECT_EQ(w.Log().PageTexts(2).first(), "Header 2");
    EXPECT_EQ(next->Line, 2);
    // Nothing printed by the body ever runs below the bottom margin.
    for (const auto& t : w.Log().Texts)
        EXPECT_LT(t.Y, 297 - 15) << t.Text.toStdString();
}

TEST(ReportWriter, KeepTogetherMovesToANewPageOnlyWhenTheLinesDoNotFit) {
    ReportWriter w;
    ASSERT_TRUE(w.Begin());
    w.PrintLeft("first", 10);
    w.NewLine();
    const int left = w.LinesLeft();
    w.KeepTogether(left);
    EXPECT_EQ(w.Page(), 1);
    w.KeepTogether(left + 1);
    EXPECT_EQ(w.Page(), 2);
    EXPECT_EQ(w.Line(), 1);
    // At the top of a page there is nowhere better to go.
    w.KeepTogether(1000);
    EXPECT_EQ(w.Page(), 2);
}

TEST(ReportWriter, MemoWrapsWordsBetweenItsPositions) {
    ReportWriter w;
    ASSERT_TRUE(w.Begin());
    const QString text =
        "Recorder mounted on the lower phase at 89 mm from the suspension clamp.\r\n"
        "Second paragraph with an overlongwordthatcannotfitanywhereinsideitsmemo "
        "and more words after it.";
    w.PrintMemo(text, 80, 130);
    const auto& t = w.Log().Texts;
    ASSERT_GT(t.size(), 3);
    QStringList words;
    for (int i = 0; i < t.size(); ++i) {
        EXPECT_NEAR(t[i].X, 80, Eps);
        EXPECT_LE(t[i].Width, 50 + Eps) << t[i].Text.toStdString();
        EXPECT_EQ(t[i].Line, i + 1);
        words << t[i].Text;
    }
    // Nothing is lost: joined again, the lines hold every character but the breaks.
    QString joined = words.join("");
    EXPECT_EQ(joined.remove(' '), QString(text).remove(' ').remove("\r\n"));
    EXPECT_EQ(w.Line(), t.size() + 1); // every memo line ends with a new line

    ReportWriter empty;
    ASSERT_TRUE(empty.Begin());
    empty.PrintMemo(QString(), 80, 200);
    EXPECT_EQ(empty.Line(), 2);
}

TEST(ReportWriter, ReportFontsResolveToInstalledFaces) {
    for (const QString name : {"Arial", "Courier New"}) {
        const QString family = ResolveFontFamily(name);
        EXPECT_TRUE(QFontDatabase::hasFamily(family)) << family.toStdString();
    }
    EXPECT_EQ(ResolveFontFamily("NoSuchFamilyAnywhere"), "NoSuchFamilyAnywhere");
}

TEST(ReportWriter, PaintingPlacesTextWhereTheLogSays) {
    const auto script = [](ReportWriter& w) {
        w.SetHeaderCallback([&w] {
            w.SetFont("Arial", 16);
            w.PrintLeft("Title", 10);
            w.NewLine();
        });
        ASSERT_TRUE(w.Begin());
        w.SetFont("Arial", 12);
        w.SetTabs({{20, Justify::Right, 50, BoxAll}, {NA, Justify::Center, 30}});
        for (int i = 0; i < 120; ++i) {
            w.Tab("row " + QString::number(i));
            w.Tab("x");
            w.NewLine();
        }
        w.End();
    };
    ReportWriter logOnly;
    script(logOnly);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, {}, QPageLayout::Millimeter));
    ReportWriter painted(&pdf);
    EXPECT_NEAR(painted.PageSize().width(), 210, 0.5);
    EXPECT_NEAR(painted.PageSize().height(), 297, 0.5);
    script(painted);

    ASSERT_EQ(painted.Log().PageCount, logOnly.Log().PageCount);
    ASSERT_GT(painted.Log().PageCount, 1);
    ASSERT_EQ(painted.Log().Texts.size(), logOnly.Log().Texts.size());
    for (int i = 0; i < painted.Log().Texts.size(); ++i) {
        EXPECT_EQ(painted.Log().Texts[i].Page, logOnly.Log().Texts[i].Page);
        EXPECT_DOUBLE_EQ(painted.Log().Texts[i].X, logOnly.Log().Texts[i].X);
        EXPECT_DOUBLE_EQ(painted.Log().Texts[i].Y, logOnly.Log().Texts[i].Y);
    }
    EXPECT_TRUE(buffer.data().startsWith("%PDF"));
}
