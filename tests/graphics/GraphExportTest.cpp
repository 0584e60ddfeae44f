/*
 * Tests writing graph pages to PNG, SVG and PDF files, exporting their data as CSV, reading values
 * out under the mouse, the export size dialog, and the layout of exported pictures. MatrixWindow
 * and SpectrumWindow build, show and lay out the two window kinds whose pages are written.
 * ExpectPageFile checks a written file by its content: a PNG by size and pixels, an SVG by parsing
 * it, a PDF through the pdftotext and pdfinfo tools. OverflowPage builds a bar page with one value
 * past its logarithmic axis end, and Measure and InkBetween find the plot area, the title and the
 * axis titles in rendered images.
 */
#include "graphics/GraphExport.h"
#include "document/GraphTable.h"
#include "graphics/Child2DGraphs.h"
#include "graphics/ChildTimeHist.h"
#include "graphics/DrawMatrixGraph.h"
#include "graphics/GraphPage.h"
#include "graphics/GraphReadout.h"
#include "graphics/PageExportDialog.h"

#include "GraphFixtures.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace talvero {
namespace {

using test::MakeInput;
using test::MakeMeasurement;
using test::MakeSetup;

// Uses input code 2, and shows the window and processes events so the page is laid out before
// anything is written from it.
std::unique_ptr<TfrmChild2DGraphs> MatrixWindow() {
    const SettingTyp setup = MakeSetup({});
    const MeasurementDocument document(MeasurementKey{1234, 7}, setup, MakeMeasurement(setup),
                                       MakeInput(2), true);
    auto window = std::make_unique<TfrmChild2DGraphs>(document, 3);
    window->resize(640, 480);
    window->show();
    QApplication::processEvents();
    return window;
}

// A 12 Hz sine over ten seconds, shown as its spectrum.
std::unique_ptr<TfrmChildTimeHist> SpectrumWindow() {
    SettingTyp setup;
    setup.SerialNo = 123;
    setup.HistDuration = 10;
    TimeHistoryData th;
    for (int i = 0; i < TimeHistorySamples; ++i)
        th.Samples[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(
            std::lround(128 + 90 * std::sin(2 * std::numbers::pi * 12 * i * 10 / 2048.0)));
    th.DateTime = 46216.5;
    auto window = std::make_unique<TfrmChildTimeHist>(setup, th, FftWindow::Hamming, 4, nullptr);
    window->resize(640, 480);
    window->show();
    // The FFT view is chosen before events are processed, so the spectrum page is the one laid
    // out.
    window->SetFftView(true);
    QApplication::processEvents();
    return window;
}

QString ReadText(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, so the content checks fail instead of crashing.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // Waits at most 60 s and keeps only standard output; a tool that cannot start gives an empty
    // string, which fails the containment checks.
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int DarkPixels(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightness() < 200) ++dark;
    return dark;
}

// What each format holds when it is whole: a PNG of the size with a picture on it, an SVG
// that parses and names the graph, a PDF page of the size with the graph's title in it.
void ExpectPageFile(const QString& path, const QSize& size, const QString& title) {
    SCOPED_TRACE(path.toStdString());
    switch (PageFormatOf(path)) {
    case PageFileFormat::Png: {
        const QImage image(path);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), size);
        // More than 1% of the pixels must be dark: for 1200 × 900 that is over 10800.
        EXPECT_GT(DarkPixels(image), size.width() * size.height() / 100) << "not blank";
        break;
    }
    case PageFileFormat::Svg: {
        const QString svg = ReadText(path);
        QXmlStreamReader xml(svg);
        ASSERT_TRUE(xml.readNextStartElement());
        EXPECT_EQ(xml.name(), QStringLiteral("svg"));
        // The viewBox must carry the requested pixel size, such as "0 0 800 600".
        EXPECT_EQ(xml.attributes().value(QStringLiteral("viewBox")),
                  QStringLiteral("0 0 %1 %2").arg(size.width()).arg(size.height()));
        // Reading to the end makes a parse error anywhere in the file show up in hasError.
        while (!xml.atEnd())
            xml.readNext();
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_TRUE(svg.contains(title));
        EXPECT_TRUE(svg.contains(QStringLiteral("<path")) ||
                    svg.contains(QStringLiteral("<polyline")));
        break;
    }
    case PageFileFormat::Pdf: {
        EXPECT_TRUE(Run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).contains(title));
        const QRegularExpressionMatch pageSize =
            QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))
                .match(Run(QStringLiteral("pdfinfo"), {path}));
        ASSERT_TRUE(pageSize.hasMatch());
        // The PDF page size in points is the pixel size × 0.75: 1123 px must come out as 842.25
        // pt, within 1.
        EXPECT_NEAR(pageSize.captured(1).toDouble(), size.width() * 0.75, 1);
        EXPECT_NEAR(pageSize.captured(2).toDouble(), size.height() * 0.75, 1);
        break;
    }
    case PageFileFormat::Unknown:
        // A file name whose extension maps to no format fails the test.
        ADD_FAILURE();
    }
}

// The cases cover both windows, sizes whose proportions differ from the window's, and an
// upper-case ".SVG" extension.
TEST(GraphExport, PagesOfBothWindowsAreWrittenInEveryFormatAtTheSizeChosen) {
    QTemporaryDir dir;
    const auto matrix = MatrixWindow();
    const auto spectrum = SpectrumWindow();
    const struct {
        GraphPage* page;
        QString title;
        QString file;
        QSize size;
    } cases[] = {
        {matrix->Page(), "Amplitude classes", "matrix.png", {1200, 900}},
        {matrix->Page(), "Amplitude classes", "matrix-wide.png", {1600, 500}},
        {matrix->Page(), "Amplitude classes", "matrix.svg", {800, 600}},
        {matrix->Page(), "Amplitude classes", "matrix.pdf", {1123, 794}},
        {spectrum->Page(), "FFT", "spectrum.png", {640, 480}},
        {spectrum->Page(), "FFT", "spectrum.SVG", {300, 200}},
        {spectrum->Page(), "FFT", "spectrum.pdf", {2000, 1000}},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(c.file);
        // An empty message means the file was written.
        EXPECT_EQ(WritePageFile(*c.page, path, c.size), QString()) << c.file.toStdString();
        ExpectPageFile(path, c.size, c.title);
    }
}

TEST(GraphExport, AFileThatCannotBeWrittenSaysWhyAndLeavesNothing) {
    QTemporaryDir dir;
    const auto matrix = MatrixWindow();
    const struct {
        QString file;
        QSize size;
        QString error;
    } cases[] = {
        {"page.bmp", {600, 400}, "PNG, PDF or SVG files, not as \"page.bmp\""},
        {"page.png", {0, 400}, "not at 0 × 400"},
        {"page.png", {MostExportPixels + 1, 400}, "1 to 10000 pixels"},
        {"missing/page.pdf", {600, 400}, "could not be written to"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(c.file);
        EXPECT_TRUE(WritePageFile(*matrix->Page(), path, c.size).contains(c.error))
            << c.file.toStdString();
        EXPECT_FALSE(QFile::exists(path));
    }
}

// Each CSV line "Series,Class,from,to,value" against what the page plots.
TEST(GraphExport, TheMatrixPagesDataIsItsClassesWithLimitsAndPlottedValues) {
    QTemporaryDir dir;
    const auto matrix = MatrixWindow();
    for (PageKind kind : matrix->PageKinds()) {
        // The page shows the kind and is redrawn before export, because ExportDataToFile writes
        // the data of the page shown.
        matrix->SetShownKind(kind);
        matrix->RedrawGraph();
        const MatrixGraph content = matrix->GraphContent(kind);
        const QString path = dir.filePath(QStringLiteral("kind%1.csv").arg(kind));
        ASSERT_EQ(matrix->Page()->ExportDataToFile(path), QString());
        QStringList lines = ReadText(path).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.takeFirst().startsWith(QStringLiteral("Series,Class,")));
        // The line counter runs on across all series, so the CSV must list series after series in
        // the order of content.Series.
        std::size_t line = 0;
        for (const GraphSeries& series : content.Series) {
            for (std::size_t i = 0; i < series.X.size(); ++i, ++line) {
                ASSERT_LT(line, static_cast<std::size_t>(lines.size()));
                const QStringList fields = lines[static_cast<qsizetype>(line)].split(u',');
                ASSERT_EQ(fields.size(), 5) << lines[static_cast<qsizetype>(line)].toStdString();
                EXPECT_EQ(fields[0], series.Name);
                EXPECT_DOUBLE_EQ(fields[4].toDouble(), series.ValueAt(i));
                // The Y value is the class number; for class 3 the limits come from
                // ClassRanges[2].
                const int cls = static_cast<int>(series.Y[i]);
                if (cls >= 1 && cls <= static_cast<int>(content.ClassRanges.size())) {
                    EXPECT_EQ(fields[1].toInt(), cls);
                    EXPECT_DOUBLE_EQ(fields[2].toDouble(),
                                     content.ClassRanges[static_cast<std::size_t>(cls - 1)].Lower);
                    EXPECT_DOUBLE_EQ(fields[3].toDouble(),
                                     content.ClassRanges[static_cast<std::size_t>(cls - 1)].Upper);
                } else {
                    // A point outside the classes writes an empty class field.
                    EXPECT_TRUE(fields[1].isEmpty());
                }
            }
        }
        // No rows may follow the last series.
        EXPECT_EQ(line, static_cast<std::size_t>(lines.size())) << "kind " << kind;
    }
}

TEST(GraphExport, TheSpectrumsDataIsItsDrawnHalfAndItsPeakIsReadOut) {
    QTemporaryDir dir;
    const auto spectrum = SpectrumWindow();
    // The content is built again here, independently of the window, as a reference for the CSV.
    const TimeHistoryGraph content =
        BuildTimeHistoryGraph(spectrum->Setup(), spectrum->TimeHistory(), true, FftWindow::Hamming);
    const QString path = dir.filePath(QStringLiteral("spectrum.csv"));
    ASSERT_EQ(spectrum->Page()->ExportDataToFile(path), QString());
    QStringList lines = ReadText(path).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.takeFirst(), QStringLiteral("Series,Frequency [Hz],Amplitude"));
    // Only the first half of the curve's points is written, one row each.
    ASSERT_EQ(static_cast<std::size_t>(lines.size()), content.Curve.X.size() / 2);
    for (std::size_t i = 0; i < content.Curve.X.size() / 2; ++i) {
        const QStringList fields = lines[static_cast<qsizetype>(i)].split(u',');
        EXPECT_DOUBLE_EQ(fields[1].toDouble(), content.Curve.X[i]);
        EXPECT_DOUBLE_EQ(fields[2].toDouble(), content.Curve.Y[i]);
    }
    // The peak is named on the page, and the axis opened around it.
    ChartPlot& plot = *spectrum->Page()->Plot();
    QString peakText;
    for (int i = 0; i < plot.itemCount(); ++i)
        if (plot.item(i)->objectName() == QLatin1String("PeakText"))
            peakText = qobject_cast<QCPItemText*>(plot.item(i))->text();
    EXPECT_TRUE(peakText.startsWith(QStringLiteral("Highest peak: 12 Hz, ")))
        << peakText.toStdString();
    // The frequency axis ends above the 12 Hz peak and below 50 Hz.
    EXPECT_LT(plot.xAxis->range().upper, 50);
    EXPECT_GT(plot.xAxis->range().upper, 12);
}

// A page of three amplitude classes on the cycle axis that ends at 10^10; class 3 counted
// beyond it.
struct OverflowPage {
    QWidget window;
    // The page is created with the window as parent, so the window is its owner.
    GraphPage* page;
    MatrixGraph content;

    OverflowPage() {
        content.Title = QStringLiteral("Amplitude classes");
        content.LeftTitle = QStringLiteral("Amplitude (p-p) [µm]");
        content.BottomTitle = QStringLiteral("Cycles per year");
        content.LogX = true;
        content.XMin = 100;
        content.XMax = 1e10;
        content.YMax = 4;
        content.ClassLabels = {"125", "250", "375"};
        content.ClassRanges = {{0, 125}, {125, 250}, {250, 375}};
        // Class 1 counted 5e6 cycles, class 2 counted 1, which is below the axis start of 100, and
        // class 3 counted 3.5e11, past the axis end of 1e10.
        content.Series = {{QStringLiteral("Measured"), {5e6, 1, 3.5e11}, {1, 2, 3}, {}}};
        window.resize(640, 480);
        page = CreateGraphPage(QStringLiteral("pPage1"), QStringLiteral("pGraph1"), &window,
                               MatrixPageCallback(content));
        window.show();
        QApplication::processEvents();
        // A replot lays out the axes, so coordToPixel maps to the pixels actually drawn.
        page->Plot()->replot();
    }
};

TEST(GraphReadout, HoveringABarReadsItsClassAndValueAndBetweenBarsNothing) {
    OverflowPage overflow;
    const GraphReadout* readout = GraphReadout::Of(*overflow.page);
    ASSERT_NE(readout, nullptr);
    const ChartPlot& plot = *overflow.page->Plot();
    // Row of class 1 and the pixel span of its bar, from the axis start at 100 to 5e6.
    const double y1 = plot.yAxis->coordToPixel(1);
    const double start = plot.xAxis->coordToPixel(100);
    const double end = plot.xAxis->coordToPixel(5e6);
    const struct {
        QPointF at;
        QString text;
    } cases[] = {
        {{(start + end) / 2, y1},
         "Amplitude (p-p) class 1: 0 – 125 µm\nCycles per year: 5,000,000"},
        {{end - 1, y1 + 2}, "Amplitude (p-p) class 1: 0 – 125 µm\nCycles per year: 5,000,000"},
        {{end + 40, y1}, ""},                                     // right of the bar
        {{(start + end) / 2, plot.yAxis->coordToPixel(1.5)}, ""}, // between two bars
        {{(start + end) / 2, plot.yAxis->coordToPixel(2)}, ""},   // an empty class
        {{plot.xAxis->coordToPixel(1e10) - 2, plot.yAxis->coordToPixel(3)},
         "Amplitude (p-p) class 3: 250 – 375 µm\n"
         "Cycles per year: 3.5 × 10¹¹ (beyond the axis end at 10¹⁰)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readout->TextAt(c.at), c.text) << c.at.x() << "," << c.at.y();
}

TEST(GraphReadout, AValueBeyondTheAxisEndIsMarkedAtTheEdgeOnScreenAndInEveryFile) {
    OverflowPage overflow;
    const ChartPlot& plot = *overflow.page->Plot();
    std::vector<double> marked;
    for (int i = 0; i < plot.itemCount(); ++i)
        if (auto* arrow = qobject_cast<QCPItemLine*>(plot.item(i));
            arrow && arrow->objectName() == QLatin1String("BeyondAxisEnd")) {
            marked.push_back(arrow->end->coords().y());
            EXPECT_DOUBLE_EQ(arrow->end->coords().x(), 1.0) << "at the right edge";
        }
    EXPECT_EQ(marked, std::vector<double>{3});
    // The printed page carries the mark too: its arrow head stands dark at the edge, on
    // the class' row.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.png"));
    ASSERT_EQ(WritePageFile(*overflow.page, path, overflow.page->size()), QString());
    const QImage image(path);
    // The point 3 px left of the axis end is mapped from plot to page coordinates, because the
    // file is written at the page's own size.
    const QPointF tip = overflow.page->Plot()->mapTo(
        overflow.page, QPoint(plot.xAxis->coordToPixel(1e10) - 3, plot.yAxis->coordToPixel(3)));
    EXPECT_LT(image.pixelColor(tip.toPoint()).lightness(), 80);
}

TEST(PageExportDialog, OpensWithTheSizeGivenAndKeepsItsProportionsInEitherUnit) {
    // Starting at 600 × 400 px with proportions kept, width 1200 gives height 800. In millimetres
    // 1200 px reads 317.5 and 800 px 211.7. Height 100 mm gives width 150 mm, which is 567 × 378
    // px. With proportions off, width 200 mm leaves height 100, and back in pixels that is 756 ×
    // 378.
    PageExportDialog dialog(QStringLiteral("/tmp/page.pdf"), ExportSize{600, 400, false});
    EXPECT_EQ(dialog.PixelSize(), QSize(600, 400));
    EXPECT_FALSE(dialog.InMillimetres());
    dialog.WidthBox()->setValue(1200);
    EXPECT_EQ(dialog.PixelSize(), QSize(1200, 800));
    dialog.SetInMillimetres(true);
    EXPECT_NEAR(dialog.WidthBox()->value(), 317.5, 0.05);
    EXPECT_NEAR(dialog.HeightBox()->value(), 211.7, 0.05);
    dialog.HeightBox()->setValue(100);
    EXPECT_NEAR(dialog.WidthBox()->value(), 150, 0.05);
    EXPECT_EQ(dialog.PixelSize(), QSize(567, 378));
    dialog.KeepProportionsBox()->setChecked(false);
    dialog.WidthBox()->setValue(200);
    EXPECT_NEAR(dialog.HeightBox()->value(), 100, 0.05);
    const ExportSize chosen = dialog.ChosenSize();
    EXPECT_TRUE(chosen.Millimetres);
    EXPECT_NEAR(chosen.Width, 200, 1e-9);
    EXPECT_NEAR(chosen.Height, 100, 1e-9);
    dialog.SetInMillimetres(false);
    EXPECT_EQ(dialog.PixelSize(), QSize(756, 378));

    // A report page's picture unless the user chose another size before.
    PageExportDialog fresh(QStringLiteral("/tmp/page.png"), DefaultExportSize());
    // With no earlier choice the dialog opens in millimetres at 160 × 100.
    EXPECT_TRUE(fresh.InMillimetres());
    EXPECT_NEAR(fresh.WidthBox()->value(), 160, 1e-9);
    EXPECT_NEAR(fresh.HeightBox()->value(), 100, 1e-9);
}

// The largest page the dialog offers is written in either direction; one pixel more is
// refused by the dialog and by the writer.
TEST(PageExportDialog, TheLargestSizeEachWayIsAcceptedAndOneMoreRefused) {
    PageExportDialog dialog(QStringLiteral("/tmp/page.svg"), ExportSize{600, 400, false});
    dialog.KeepProportionsBox()->setChecked(false);
    const auto matrix = MatrixWindow();
    QTemporaryDir dir;
    for (QDoubleSpinBox* box : {dialog.WidthBox(), dialog.HeightBox()}) {
        const bool wide = box == dialog.WidthBox();
        SCOPED_TRACE(wide ? "width" : "height");
        dialog.WidthBox()->setValue(50);
        dialog.HeightBox()->setValue(50);
        // A value one past the limit is clamped by the box, and the clamped size is then written
        // and checked like any other file.
        box->setValue(MostExportPixels + 1);
        const QSize largest = wide ? QSize(MostExportPixels, 50) : QSize(50, MostExportPixels);
        EXPECT_EQ(dialog.PixelSize(), largest) << "the box stops at the largest size";
        const QString path = dir.filePath(wide ? "wide.svg" : "high.svg");
        EXPECT_EQ(WritePageFile(*matrix->Page(), path, largest), QString());
        ExpectPageFile(path, largest, "Amplitude classes");
        // One pixel more in the same direction is refused with the size named, and no file is
        // left.
        const QSize beyond = largest + (wide ? QSize(1, 0) : QSize(0, 1));
        EXPECT_TRUE(
            WritePageFile(*matrix->Page(), path + ".svg", beyond)
                .contains(
                    QStringLiteral("not at %1 × %2").arg(beyond.width()).arg(beyond.height())));
        EXPECT_FALSE(QFile::exists(path + ".svg"));
    }
    // In millimetres the boxes end at the same size.
    dialog.SetInMillimetres(true);
    // A millimetre width far too large clamps to the same pixel limit.
    dialog.WidthBox()->setValue(1e6);
    EXPECT_EQ(dialog.PixelSize().width(), MostExportPixels);
}

// An SVG drawing does not clip to the axes: bars and curves are drawn only within them,
// a curve cut where it meets the axis end.
TEST(GraphExport, BarsAndCurvesAreDrawnOnlyWithinTheirAxes) {
    OverflowPage overflow;
    ChartPlot& bars = *overflow.page->Plot();
    auto* drawn = qobject_cast<QCPBars*>(bars.plottable(0));
    ASSERT_NE(drawn, nullptr);
    // Bars start at the axis start of 100 and end at base + value: class 1 at 5e6, class 3 cut at
    // the axis end of 1e10, and class 2 with 1 cycle gets no bar.
    EXPECT_DOUBLE_EQ(drawn->baseValue(), 100);
    std::vector<double> ends;
    for (auto it = drawn->data()->constBegin(); it != drawn->data()->constEnd(); ++it)
        ends.push_back(drawn->baseValue() + it->value);
    EXPECT_EQ(ends, (std::vector<double>{5e6, 1e10})) << "the empty class has no bar";

    const auto spectrum = SpectrumWindow();
    ChartPlot& plot = *spectrum->Page()->Plot();
    auto* curve = qobject_cast<QCPCurve*>(plot.plottable(0));
    ASSERT_NE(curve, nullptr);
    double highest = 0;
    for (auto it = curve->data()->constBegin(); it != curve->data()->constEnd(); ++it)
        highest = std::max(highest, it->key);
    // The curve's highest frequency equals the axis end, so the curve is cut exactly there.
    EXPECT_DOUBLE_EQ(highest, plot.xAxis->range().upper);
}

// A measurement whose three highest amplitude classes counted nothing, evaluated with a
// factor: the class pages show no bar there, the S-N page two curves.
std::unique_ptr<TfrmChild2DGraphs> WindowWithEmptyClasses() {
    const SettingTyp setup = MakeSetup({});
    MeasurementData data = MakeMeasurement(setup);
    // Indexes 13 to 15 are zeroed for every frequency; the CSV check below looks at classes
    // numbered 14 and up.
    for (int a = 13; a < 16; ++a)
        for (auto& frequency : data.PV[a])
            for (auto& count : frequency)
                count = 0;
    const MeasurementDocument document(MeasurementKey{1234, 7}, setup, data, MakeInput(2), true);
    auto window = std::make_unique<TfrmChild2DGraphs>(document, 3);
    window->resize(640, 480);
    window->show();
    QApplication::processEvents();
    return window;
}

TEST(GraphExport, EmptyClassesExportNoCyclesAndTheSeriesCarryTheLegendsNames) {
    QTemporaryDir dir;
    const auto window = WindowWithEmptyClasses();
    const struct {
        GraphKind kind;
        QStringList series;
    } cases[] = {
        {AmplitudeClassesGraph, {"Measured"}},
        {AccumulatedCyclesGraph, {"Measured", "Allowed (S-N curve)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        window->SetShownKind(c.kind);
        window->RedrawGraph();
        const QString path = dir.filePath(QStringLiteral("kind%1.csv").arg(c.kind));
        ASSERT_EQ(window->Page()->ExportDataToFile(path), QString());
        QStringList lines = ReadText(path).split(u'\n', Qt::SkipEmptyParts);
        lines.removeFirst();
        QStringList names;
        // Series names are collected in the order they first appear, and must equal the legend's
        // names exactly and in order.
        for (const QString& line : lines) {
            const QStringList fields = line.split(u',');
            if (!names.contains(fields[0])) names << fields[0];
            // Every row of the measured series for these classes must export 0 cycles.
            if (fields[0] == QLatin1String("Measured") && fields[1].toInt() >= 14) {
                EXPECT_EQ(fields[4], "0") << line.toStdString();
            }
        }
        EXPECT_EQ(names, c.series);
    }
}

// What the screen shows for the moment (how to turn the page, where a setting is, a
// selection) stays on the screen: pictures and the clipboard show the page alone.
TEST(GraphExport, PicturesLeaveTheScreensHintsOut) {
    const SettingTyp setup = MakeSetup({});
    // Input code 3 is the evaluation that shows the "Evaluation \"None\"" hint on screen.
    const MeasurementDocument none(MeasurementKey{1234, 7}, setup, MakeMeasurement(setup),
                                   MakeInput(3), true);
    TfrmChild2DGraphs window(none, 3);
    window.resize(640, 480);
    window.show();
    QApplication::processEvents();
    const auto texts = [](GraphPage& page) {
        page.EnsureBuilt();
        QStringList all;
        for (int i = 0; i < page.Plot()->itemCount(); ++i)
            if (auto* text = qobject_cast<QCPItemText*>(page.Plot()->item(i))) all << text->text();
        return all.join(u'|');
    };
    const QString screen = texts(*window.Page());
    EXPECT_TRUE(screen.contains("(Page Down / Page Up)")) << screen.toStdString();
    EXPECT_TRUE(screen.contains("Evaluation \"None\"")) << screen.toStdString();
    // The picture keeps the page number but drops the key hint and the evaluation hint.
    const auto picture = window.Page()->MakePicturePage({800, 500}, ExportTextScale());
    const QString exported = texts(*picture);
    EXPECT_TRUE(exported.contains("Page 1 of 4")) << exported.toStdString();
    EXPECT_FALSE(exported.contains("Page Down")) << exported.toStdString();
    EXPECT_FALSE(exported.contains("Evaluation \"None\"")) << exported.toStdString();

    // A click on a bar selects nothing that could recolour a copy.
    ChartPlot& plot = *window.Page()->Plot();
    const QPointF bar(plot.xAxis->coordToPixel(1000), plot.yAxis->coordToPixel(1));
    // A full press and release over a bar, sent straight to the plot.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, bar, plot.mapToGlobal(bar), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&plot, &click);
    }
    EXPECT_TRUE(plot.selectedPlottables().isEmpty());
    EXPECT_TRUE(plot.selectedAxes().isEmpty());
    EXPECT_TRUE(plot.selectedItems().isEmpty());
}

// Rows of an image with a long run of black pixels: the plot area's top and bottom edge.
struct DrawnPage {
    // -1 in plotTop and plotBottom means no row of the plot frame was found.
    int plotTop = -1, plotBottom = -1, plotWidth = 0;
    int titleHeight = 0;
};

DrawnPage Measure(const QImage& image) {
    DrawnPage drawn;
    const auto black = [&](int x, int y) { return image.pixelColor(x, y).lightness() < 100; };
    // Each row keeps its longest run of black pixels; the frame's top and bottom lines give the
    // longest runs.
    std::vector<int> runs(static_cast<std::size_t>(image.height()), 0);
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = black(x, y) ? run + 1 : 0;
            runs[static_cast<std::size_t>(y)] = std::max(runs[static_cast<std::size_t>(y)], run);
        }
    }
    drawn.plotWidth = *std::max_element(runs.begin(), runs.end());
    for (int y = 0; y < image.height(); ++y)
        if (runs[static_cast<std::size_t>(y)] >= drawn.plotWidth - 2) {
            if (drawn.plotTop < 0) drawn.plotTop = y;
            drawn.plotBottom = y;
        }
    // The title's ink in the middle of the band above the plot area.
    int first = -1, last = -1;
    // Rows above the frame, kept 2 px clear of it, are scanned across the middle 40% of the width;
    // the first and last rows with ink bound the title, or give 0 when none is found.
    for (int y = 0; y < drawn.plotTop - 2; ++y)
        for (int x = image.width() * 3 / 10; x < image.width() * 7 / 10; ++x)
            if (black(x, y)) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    drawn.titleHeight = first < 0 ? 0 : last - first + 1;
    return drawn;
}

TEST(GraphExport, AnExportAtOtherProportionsKeepsItsTextSizeAndAnUnsquashedPlot) {
    QTemporaryDir dir;
    const auto matrix = MatrixWindow(); // 640 × 480
    std::vector<DrawnPage> drawn;
    // The window is 640 × 480; the two other sizes are much wider and much taller than that.
    for (const QSize size : {QSize(640, 480), QSize(1600, 500), QSize(500, 900)}) {
        SCOPED_TRACE(size.width());
        const QString path = dir.filePath(QStringLiteral("%1.png").arg(size.width()));
        ASSERT_EQ(WritePageFile(*matrix->Page(), path, size), QString());
        const QImage image(path);
        drawn.push_back(Measure(image));
        const DrawnPage& page = drawn.back();
        EXPECT_GT(page.titleHeight, 8);
        // The plot area takes the picture's proportions.
        EXPECT_GT(page.plotWidth, 0.65 * size.width());
        EXPECT_GT(page.plotBottom - page.plotTop, 0.55 * size.height());
    }
    // The title must keep its height within 1 px at all three proportions.
    EXPECT_NEAR(drawn[1].titleHeight, drawn[0].titleHeight, 1) << "the text keeps its size";
    EXPECT_NEAR(drawn[2].titleHeight, drawn[0].titleHeight, 1);
}

// Neither the minor grid of a logarithmic axis nor the grid of a linear one comes out as
// dashes in a drawing, and no tick mark runs into a bar.
TEST(GraphExport, GridsAreThinLinesAndTicksStayOutOfThePlotArea) {
    QTemporaryDir dir;
    const auto matrix = MatrixWindow();
    for (PageKind kind : {AmplitudeClassesGraph, DamagePerAmplitudeGraph}) {
        SCOPED_TRACE(kind);
        matrix->SetShownKind(kind);
        matrix->RedrawGraph();
        const QString path = dir.filePath(QStringLiteral("kind%1.svg").arg(kind));
        ASSERT_EQ(WritePageFile(*matrix->Page(), path, {900, 600}), QString());
        // No dashed stroke may appear in the SVG, for grid lines or anything else.
        EXPECT_FALSE(ReadText(path).contains(QStringLiteral("stroke-dasharray")));

        const QSize size(900, 600);
        const QImage image = matrix->Page()->ToImage(size);
        // A picture page of the same size supplies the plot area geometry, and its plot's position
        // maps plot pixels to image pixels.
        auto picture = matrix->Page()->MakePicturePage(size, matrix->Page()->ShownTextScale());
        ChartPlot& plot = *picture->Plot();
        const QRect area = plot.PlotAreaAt(plot.size());
        const QPoint offset = picture->Plot()->pos();
        // A pixel with red above 120 and green below 90 counts as bar colour.
        const auto isBar = [](const QColor& c) { return c.red() > 120 && c.green() < 90; };
        int checked = 0;
        for (int k = 1; k <= 16; ++k) {
            // The class' row in the drawing, from the plot area it was drawn into.
            const QCPRange classes = plot.yAxis->range();
            // Row of class k in the drawn area: with a range of 0 to 17 and an area 340 px high,
            // class 1 lies at top + 340 × 16 / 17 = top + 320.
            const int y = static_cast<int>(
                std::lround(area.top() + area.height() * (classes.upper - k) / classes.size()));
            // Rows without a bar 12 px inside the left edge are skipped; where there is a bar it
            // must also reach 2 px inside, or a tick covers it.
            if (!isBar(image.pixelColor(QPoint(area.left() + 12, y) + offset))) continue;
            ++checked;
            EXPECT_TRUE(isBar(image.pixelColor(QPoint(area.left() + 2, y) + offset)))
                << "class " << k << " has a tick over its bar";
        }
        // At least four classes must have had a bar to check.
        EXPECT_GT(checked, 3);
    }
}

// On a graph drawn as lines a value beyond the axis end is marked at the edge, and
// pointing at the mark reads it out.
TEST(GraphReadout, HoveringAPointMarkedBeyondTheAxisEndOfALineGraphReadsItOut) {
    OverflowPage overflow;
    // Switches the content to lines, drops the bar page and builds a second page in the same
    // window from the changed content.
    overflow.content.Plot = PlotForm::Lines;
    overflow.page->deleteLater();
    GraphPage* page = CreateGraphPage(QStringLiteral("pPage2"), QStringLiteral("pGraph2"),
                                      &overflow.window, MatrixPageCallback(overflow.content));
    QApplication::processEvents();
    page->Plot()->replot();
    const ChartPlot& plot = *page->Plot();
    const GraphReadout* readout = GraphReadout::Of(*page);
    ASSERT_NE(readout, nullptr);
    // The readout near the axis end on class 3's row gives the same text as on the bar page.
    const QPointF mark(plot.xAxis->coordToPixel(1e10) - 2, plot.yAxis->coordToPixel(3));
    EXPECT_EQ(readout->TextAt(mark), "Amplitude (p-p) class 3: 250 – 375 µm\n"
                                     "Cycles per year: 3.5 × 10¹¹ (beyond the axis end at 10¹⁰)");
    // What the arrow means is written on the page.
    bool explained = false;
    for (int i = 0; i < plot.itemCount(); ++i)
        if (plot.item(i)->objectName() == QLatin1String("BeyondAxisEndNote"))
            explained = plot.item(i)->visible();
    EXPECT_TRUE(explained);
}

} // namespace
} // namespace talvero
namespace talvero {
namespace {

// Whether anything is drawn in the columns [from, to) of the middle half of the image.
bool InkBetween(const QImage& image, int from, int to) {
    // Columns are clipped to the image; only the middle half of the rows is searched, where the
    // vertical axis titles stand, and a gray below 160 counts as ink.
    for (int x = std::max(0, from); x < std::min(image.width(), to); ++x)
        for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y)
            if (qGray(image.pixel(x, y)) < 160) return true;
    return false;
}

} // namespace

// At the smallest window size the texts keep the system font's size, and the plot leaves
// room for both value axes' titles: neither is cut at the window's edge.
TEST(GraphWindowSize, TheSmallestWindowShowsBothAxisTitlesWhole) {
    const SettingTyp setup = MakeSetup({});
    const MeasurementDocument document(MeasurementKey{1234, 7}, setup, MakeMeasurement(setup),
                                       MakeInput(2), true);
    TfrmChild2DGraphs window(document, 3);
    // The window is set to its smallest size.
    window.resize(435, 300);
    window.show();
    QApplication::processEvents();
    ChartPlot& plot = *window.Page()->Plot();
    ASSERT_FALSE(plot.yAxis->label().isEmpty());
    ASSERT_FALSE(plot.yAxis2->label().isEmpty());
    const QImage image = plot.grab().toImage();
    // The titles stand outside the tick labels, at the plot's outer edges.
    const int left = plot.axisRect()->left();
    const int right = plot.axisRect()->right();
    // The left title must have ink in the outer third of the left margin, and the right title in
    // the outer third of the right margin.
    EXPECT_TRUE(InkBetween(image, 0, left / 3)) << "the left axis' title";
    EXPECT_TRUE(InkBetween(image, right + (image.width() - right) * 2 / 3, image.width()))
        << "the right axis' title";
    // The last column must be empty, so no title runs into the window's edge.
    EXPECT_FALSE(InkBetween(image, image.width() - 1, image.width())) << "nothing cut at the edge";
}

} // namespace talvero
