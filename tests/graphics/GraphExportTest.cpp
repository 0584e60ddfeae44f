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
    window->SetFftView(true);
    QApplication::processEvents();
    return window;
}

QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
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
        EXPECT_GT(DarkPixels(image), size.width() * size.height() / 100) << "not blank";
        break;
    }
    case PageFileFormat::Svg: {
        const QString svg = ReadText(path);
        QXmlStreamReader xml(svg);
        ASSERT_TRUE(xml.readNextStartElement());
        EXPECT_EQ(xml.name(), QStringLiteral("svg"));
        EXPECT_EQ(xml.attributes().value(QStringLiteral("viewBox")),
                  QStringLiteral("0 0 %1 %2").arg(size.width()).arg(size.height()));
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
        EXPECT_NEAR(pageSize.captured(1).toDouble(), size.width() * 0.75, 1);
        EXPECT_NEAR(pageSize.captured(2).toDouble(), size.height() * 0.75, 1);
        break;
    }
    case PageFileFormat::Unknown:
        ADD_FAILURE();
    }
}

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
        matrix->SetShownKind(kind);
        matrix->RedrawGraph();
        const MatrixGraph content = matrix->GraphContent(kind);
        const QString path = dir.filePath(QStringLiteral("kind%1.csv").arg(kind));
        ASSERT_EQ(matrix->Page()->ExportDataToFile(path), QString());
        QStringList lines = ReadText(path).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.takeFirst().startsWith(QStringLiteral("Series,Class,")));
        std::size_t line = 0;
        for (const GraphSeries& series : content.Series) {
            for (std::size_t i = 0; i < series.X.size(); ++i, ++line) {
                ASSERT_LT(line, static_cast<std::size_t>(lines.size()));
                const QStringList fields = lines[static_cast<qsizetype>(line)].split(u',');
                ASSERT_EQ(fields.size(), 5) << lines[static_cast<qsizetype>(line)].toStdString();
                EXPECT_EQ(fields[0], series.Name);
                EXPECT_DOUBLE_EQ(fields[4].toDouble(), series.X[i]);
                const int cls = static_cast<int>(series.Y[i]);
                if (cls >= 1 && cls <= static_cast<int>(content.ClassRanges.size())) {
                    EXPECT_EQ(fields[1].toInt(), cls);
                    EXPECT_DOUBLE_EQ(fields[2].toDouble(),
                                     content.ClassRanges[static_cast<std::size_t>(cls - 1)].Lower);
                    EXPECT_DOUBLE_EQ(fields[3].toDouble(),
                                     content.ClassRanges[static_cast<std::size_t>(cls - 1)].Upper);
                } else {
                    EXPECT_TRUE(fields[1].isEmpty());
                }
            }
        }
        EXPECT_EQ(line, static_cast<std::size_t>(lines.size())) << "kind " << kind;
    }
}

TEST(GraphExport, TheSpectrumsDataIsItsDrawnHalfAndItsPeakIsReadOut) {
    QTemporaryDir dir;
    const auto spectrum = SpectrumWindow();
    const TimeHistoryGraph content =
        BuildTimeHistoryGraph(spectrum->Setup(), spectrum->TimeHistory(), true, FftWindow::Hamming);
    const QString path = dir.filePath(QStringLiteral("spectrum.csv"));
    ASSERT_EQ(spectrum->Page()->ExportDataToFile(path), QString());
    QStringList lines = ReadText(path).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.takeFirst(), QStringLiteral("Series,Frequency [Hz],Amplitude"));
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
    EXPECT_LT(plot.xAxis->range().upper, 50);
    EXPECT_GT(plot.xAxis->range().upper, 12);
}

// A page of three amplitude classes on the cycle axis that ends at 10^10; class 3 counted
// beyond it.
struct OverflowPage {
    QWidget window;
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
        content.Series = {{QStringLiteral("Plot 1"), {5e6, 1, 3.5e11}, {1, 2, 3}}};
        window.resize(640, 480);
        page = CreateGraphPage(QStringLiteral("pPage1"), QStringLiteral("pGraph1"), &window,
                               MatrixPageCallback(content));
        window.show();
        QApplication::processEvents();
        page->Plot()->replot();
    }
};

TEST(GraphReadout, HoveringABarReadsItsClassAndValueAndBetweenBarsNothing) {
    OverflowPage overflow;
    const GraphReadout* readout = GraphReadout::Of(*overflow.page);
    ASSERT_NE(readout, nullptr);
    const ChartPlot& plot = *overflow.page->Plot();
    const double y1 = plot.yAxis->coordToPixel(1);
    const double start = plot.xAxis->coordToPixel(100);
    const double end = plot.xAxis->coordToPixel(5e6);
    const struct {
        QPointF at;
        QString text;
    } cases[] = {
        {{(start + end) / 2, y1}, "Amplitude (p-p) class 1: 0 – 125 µm\nCycles per year: 5e+06"},
        {{end - 1, y1 + 2}, "Amplitude (p-p) class 1: 0 – 125 µm\nCycles per year: 5e+06"},
        {{end + 40, y1}, ""},                                     // right of the bar
        {{(start + end) / 2, plot.yAxis->coordToPixel(1.5)}, ""}, // between two bars
        {{(start + end) / 2, plot.yAxis->coordToPixel(2)}, ""},   // an empty class
        {{plot.xAxis->coordToPixel(1e10) - 2, plot.yAxis->coordToPixel(3)},
         "Amplitude (p-p) class 3: 250 – 375 µm\n"
         "Cycles per year: 3.5e+11 (beyond the axis end at 1e+10)"},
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
    const QPointF tip = overflow.page->Plot()->mapTo(
        overflow.page, QPoint(plot.xAxis->coordToPixel(1e10) - 3, plot.yAxis->coordToPixel(3)));
    EXPECT_LT(image.pixelColor(tip.toPoint()).lightness(), 80);
}

TEST(PageExportDialog, OpensWithThePagesSizeAndKeepsItsProportionsInEitherUnit) {
    PageExportDialog dialog(QStringLiteral("/tmp/page.pdf"), QSize(600, 400));
    EXPECT_EQ(dialog.PixelSize(), QSize(600, 400));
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
    dialog.SetInMillimetres(false);
    EXPECT_EQ(dialog.PixelSize(), QSize(756, 378));
}

// An SVG drawing does not clip to the axes: bars and curves are drawn only within them,
// a curve cut where it meets the axis end.
TEST(GraphExport, BarsAndCurvesAreDrawnOnlyWithinTheirAxes) {
    OverflowPage overflow;
    ChartPlot& bars = *overflow.page->Plot();
    auto* drawn = qobject_cast<QCPBars*>(bars.plottable(0));
    ASSERT_NE(drawn, nullptr);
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
    EXPECT_DOUBLE_EQ(highest, plot.xAxis->range().upper);
}

} // namespace
} // namespace talvero
