/*
 * Tests GraphPage and the ChartGraph it builds through a page callback. The graph is built lazily
 * and only once, then reused for repaints and resizes, while a picture of the page runs a build of
 * its own. CountingPage wraps a small bar graph on a logarithmic axis so that the build count and
 * the text scale can be read back. Other tests drive saving, exporting and title editing through a
 * ScriptedInteraction, which hands out file names and dialog answers in order. Static helpers for
 * axis rounding and point sizes are checked with worked values.
 */
#include "graphics/GraphPage.h"
#include "ScriptedInteraction.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QInputDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace talvero {
namespace {

// A page with a small bar graph on a logarithmic axis; counts how often it is built.
struct CountingPage {
    // Incremented inside the graph callback, so it counts how often the page ran its graph
    // construction.
    int builds = 0;
    // The text scale the graph had at its last build, compared against ScreenTextScale or the
    // fixed print value.
    double scale = 0;
    std::unique_ptr<GraphPage> page;

    explicit CountingPage(bool printing = false) {
        PageCallback callback = [this](GraphPage& p) {
            AddPageGraph(p, [this](ChartGraph& graph) {
                ++builds;
                scale = graph.TextScale();
                graph.SetPlotArea(0.1, 0.1, 0.9, 0.85, 15);
                graph.SetAxesScale(AxisScale::Logarithmic, AxisScale::Linear);
                graph.ScalePlotArea(100, 0, 1e10, 4);
                graph.DrawXAxis(10, 8);
                graph.DrawYAxis(AxisSide::Left, 1);
                graph.LabelAxisStrings(AxisSide::Left, {"", "250", "375"});
                graph.LabelAxis(AxisSide::Bottom, NumberForm::PowersOfTen);
                graph.TitleAxis(AxisSide::Left, "Amplitude");
                graph.TitleAxis(AxisSide::Bottom, "Cycles per year");
                graph.TitleGraph("Amplitude classes");
                // Bars lie along the count axis at class positions 1 to 3. The left-axis labels
                // map by position, so class 1 gets "", class 2 "250" and class 3 "375", as the
                // export test expects.
                graph.Bargraph({"Plot 1", {1e5, 1, 3e3}, {1, 2, 3}}, 0.5,
                               ChartGraph::PaletteColour(4));
            });
        };
        if (printing) {
            page = CreatePrintPage("pPage1", callback, {1123, 794});
        } else {
            // A screen page of 600 by 400; its height of 400 is the value the text-scale test
            // passes to ScreenTextScale.
            page = std::make_unique<GraphPage>("pPage1", "pGraph1", callback, false);
            page->resize(600, 400);
        }
    }
};

TEST(GraphPage, BuildsItsGraphOnceAndRepaintsFromIt) {
    CountingPage counting;
    EXPECT_EQ(counting.builds, 0) << "nothing is built before the page is needed";
    // Showing, grabbing twice and resizing must all reuse the one graph already built.
    counting.page->show();
    counting.page->grab();
    counting.page->grab();
    counting.page->resize(800, 500);
    EXPECT_EQ(counting.builds, 1);
    // A picture of the page is a page of its own, drawn anew for its size; the page shown
    // keeps the graph it built.
    const ChartGraph* shown = counting.page->Graph();
    // ToImage builds a fresh graph for the image, so builds rises to 2, yet Graph() still returns
    // the shown page's graph.
    counting.page->ToImage();
    EXPECT_EQ(counting.builds, 2);
    EXPECT_EQ(counting.page->Graph(), shown);
    EXPECT_EQ(counting.page->Graph()->TitleText(), "Amplitude classes");
}

TEST(GraphPage, TextScaleGrowsWithTheWindowOnScreenAndIsFixedWhenPrinting) {
    CountingPage screen;
    screen.page->EnsureBuilt();
    EXPECT_DOUBLE_EQ(screen.scale, ScreenTextScale(400));
    EXPECT_GT(ScreenTextScale(800), ScreenTextScale(400));
    CountingPage printed(true);
    printed.page->EnsureBuilt();
    EXPECT_DOUBLE_EQ(printed.scale, 0.9);
    // 14 × 0.9 = 12.6 rounds to 13; 5 × 0.5 = 2.5 sits halfway and goes to the even 2.
    EXPECT_EQ(ChartGraph::ScaledPointSize(14, 0.9), 13);
    EXPECT_EQ(ChartGraph::ScaledPointSize(5, 0.5), 2) << "ties go to the even size";
}

TEST(ChartAxes, DataScaledAxesWidenToRoundSteps) {
    struct Case {
        double min, max;
        double roundedMin, roundedMax, step;
    };
    // Each row gives the data limits and the expected widened limits and step. For 0.3..9.7 the
    // step is 1 and the range widens to 0..10, while flat data at 5 or at 0 is spread into a range
    // around that value.
    const Case cases[] = {
        {0.3, 9.7, 0, 10, 1},  {-13, 187, -20, 200, 20}, {2e-5, 4.1e-4, 0, 4.5e-4, 5e-5},
        {5, 5, 2.5, 7.5, 0.5}, // flat data
        {0, 0, -1, 1, 0.2},
    };
    for (const auto& c : cases) {
        double min = c.min, max = c.max, step = 0;
        ChartGraph::RoundAxisRange(min, max, step);
        EXPECT_NEAR(min, c.roundedMin, 1e-12) << c.min << ".." << c.max;
        EXPECT_NEAR(max, c.roundedMax, 1e-12) << c.min << ".." << c.max;
        EXPECT_NEAR(step, c.step, 1e-12) << c.min << ".." << c.max;
    }
}

// Bars on a logarithmic axis that starts at 1, as the second program's class graphs have:
// a class without cycles is drawn at 1 and shows no bar; a bar ends at its value.
TEST(ChartBars, AnEmptyClassShowsNoBarOnALogarithmicAxis) {
    GraphPage page(
        "pPage1", "pGraph1",
        [](GraphPage& p) {
            AddPageGraph(p, [](ChartGraph& graph) {
                graph.SetPlotArea(0.1, 0.1, 0.9, 0.85, 15);
                graph.SetAxesScale(AxisScale::Logarithmic, AxisScale::Linear);
                // The count axis runs from 1 to 1e8, so a class whose value is 1 has zero length
                // there.
                graph.ScalePlotArea(1, 0, 1e8, 4);
                graph.DrawXAxis(10, 8);
                graph.DrawYAxis(AxisSide::Left, 1);
                graph.Bargraph({"Plot 1", {1, 1e4, 1}, {1, 2, 3}}, 0.5,
                               ChartGraph::PaletteColour(4));
            });
        },
        false);
    page.resize(800, 500);
    page.show();
    page.EnsureBuilt();
    QCustomPlot& plot = *page.Plot();
    const QImage image = plot.grab().toImage();
    const QColor bar = ChartGraph::PaletteColour(4);
    // The bar colour along the middle of a class, from just right of the axis start.
    auto barPixels = [&](double classPosition, double from, double to) {
        const int y = static_cast<int>(std::lround(plot.yAxis->coordToPixel(classPosition)));
        int count = 0;
        for (int x = static_cast<int>(plot.xAxis->coordToPixel(from)) + 2;
             x < static_cast<int>(plot.xAxis->coordToPixel(to)); ++x)
            if (image.pixelColor(x, y) == bar) ++count;
        return count;
    };
    EXPECT_EQ(barPixels(1, 1, 1e8), 0) << "empty class 1";
    EXPECT_EQ(barPixels(3, 1, 1e8), 0) << "empty class 3";
    // The bar of class 2 must fill over 90 % of the pixels from 1 to 1e4 on its row.
    EXPECT_GT(barPixels(2, 1, 1e4),
              0.9 * (plot.xAxis->coordToPixel(1e4) - plot.xAxis->coordToPixel(1) - 2));
    EXPECT_EQ(barPixels(2, 1.2e4, 1e8), 0) << "the bar of 10,000 ends at 10,000";
}

TEST(GraphPage, OffersItsCommandsInTheContextMenu) {
    CountingPage counting;
    QStringList texts;
    for (QAction* action : counting.page->PageActions())
        texts << action->text();
    // The order of the actions is part of the check, not only their presence.
    EXPECT_EQ(texts,
              QStringList({"Save as...", "Copy", "Export data...", "Print...", "Reset axes"}));
}

TEST(GraphPage, SavesAsPngOrPdfAndRefusesOtherKinds) {
    QTemporaryDir dir;
    CountingPage counting;
    test::ScriptedInteraction ui;
    counting.page->SetInteraction(&ui);
    // Four answers for four SaveAs calls: a PNG, a PDF, an unsupported BMP and an empty name. The
    // empty name stands for a cancelled dialog and must produce no message.
    ui.fileNames = {dir.filePath("graph.png"), dir.filePath("graph.pdf"), dir.filePath("graph.bmp"),
                    QString()};
    for (int i = 0; i < 4; ++i)
        counting.page->SaveAs();

    QImage image(dir.filePath("graph.png"));
    // The PNG is written at the page's widget size.
    EXPECT_EQ(image.size(), QSize(600, 400));
    QFile pdf(dir.filePath("graph.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    EXPECT_FALSE(QFile::exists(dir.filePath("graph.bmp")));
    ASSERT_EQ(ui.messages.size(), 1u) << "only the unknown kind is reported";
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Error);
    // allUsed confirms that every scripted file name was consumed, so each call did ask for one.
    EXPECT_TRUE(ui.allUsed());
}

TEST(GraphPage, ExportsThePlottedSeriesWithClassLabels) {
    QTemporaryDir dir;
    CountingPage counting;
    test::ScriptedInteraction ui;
    counting.page->SetInteraction(&ui);
    ui.fileNames = {dir.filePath("data.csv")};
    counting.page->ExportData();
    QFile file(dir.filePath("data.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // The header takes the axis titles. Each row holds series, count, class position and that
    // position's label; class 1 is left without a label.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "Series,Cycles per year,Amplitude,Class label\n"
                                                 "Plot 1,100000,1,\n"
                                                 "Plot 1,1,2,250\n"
                                                 "Plot 1,3000,3,375\n");
}

TEST(GraphPage, DoubleClickOnTheTitleLetsTheUserChangeIt) {
    CountingPage counting;
    test::ScriptedInteraction ui;
    counting.page->SetInteraction(&ui);
    counting.page->show();
    counting.page->grab();
    // The scripted dialog checks that the input box opens with the current title, then accepts a
    // new one.
    ui.dialogs.push_back([](QDialog& dialog) {
        auto& input = dynamic_cast<QInputDialog&>(dialog);
        EXPECT_EQ(input.textValue(), "Amplitude classes");
        input.setTextValue("Amplitudes at tower 12");
        return int(QDialog::Accepted);
    });
    ChartPlot* plot = counting.page->Plot();
    // A point at half the width and 5 % of the height, where the test expects the title to lie.
    const QPointF title(plot->width() * 0.5, plot->height() * 0.05);
    QMouseEvent press(QEvent::MouseButtonPress, title, plot->mapToGlobal(title), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, title, plot->mapToGlobal(title), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, title, plot->mapToGlobal(title), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    // Press and release come before the double click, in the order a real double click delivers
    // them.
    QApplication::sendEvent(plot, &press);
    QApplication::sendEvent(plot, &release);
    QApplication::sendEvent(plot, &dbl);
    EXPECT_EQ(counting.page->Graph()->TitleText(), "Amplitudes at tower 12");
    EXPECT_TRUE(ui.allUsed());
}

} // namespace
} // namespace talvero
