/*
 * GraphPage is the widget for one graph page. It owns a ChartPlot and builds its graph only on
 * demand. EnsureBuilt runs the page callback first, which sets the file stem and readout and
 * installs the graph callback, then makes a ChartGraph for the page's medium and text scale and
 * runs the graph callback. A screen page rescales its texts on resize. Printing, copying and
 * picture export each use a separate offscreen page built from the same page callback; that page
 * takes over the zoom and the texts edited on screen. Files are made in memory and handed to
 * TryWriteFileSafely, and GraphPrintJob places pages one by one on a printer or PDF writer.
 */
#include "graphics/GraphPage.h"

#include "data/FileAccess.h"
#include "data/PdfPrintTarget.h"
#include "graphics/GraphReadout.h"
#include "ui/Interaction.h"
#include "ui/PrintTarget.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QInputDialog>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextStream>

namespace talvero {

namespace {

// A margin of 1 % of each side around the plot, e.g. 10 and 7 pixels on a 1000 × 700 page.
constexpr double Margin = 0.01;

// A printed page that has no printer behind it (tests, file tool) still gets a sensible
// picture: A4 landscape at 96 dpi.
const QSize FallbackPageSize(1123, 794);

QString LabelAt(QCPAxis* axis, double position) {
    // ClassLabelTicker derives from QCPAxisTickerText, so it is tested first; its LabelAt returns
    // the class's label even where thinning left that tick bare.
    if (auto classes = axis->ticker().dynamicCast<ClassLabelTicker>())
        return classes->LabelAt(position);
    auto ticker = axis->ticker().dynamicCast<QCPAxisTickerText>();
    if (!ticker) return QString();
    // The label only when a tick sits exactly at this position; any other value gives an empty
    // text.
    return ticker->ticks().value(position);
}

} // namespace

namespace {
QString& JobTitle() {
    // One title for every print job, PDF file and exported description; SetPrintJobTitle changes
    // it for all later ones.
    static QString title = QStringLiteral("TALVERO");
    return title;
}
} // namespace

QString PrintJobTitle() {
    return JobTitle();
}

void SetPrintJobTitle(const QString& title) {
    JobTitle() = title;
}

double ScreenTextScale(int clientHeight) {
    // Measured once per run: the height of "Fig" in 14-point Arial on this system.
    static const double figHeight = [] {
        QFont arial(QStringLiteral("Arial"));
        arial.setPointSize(14);
        return QFontMetricsF(arial).size(0, QStringLiteral("Fig")).height();
    }();
    // The scale that makes that 14-point text 4 % of the client height, e.g. 0.04 × 800 / 20 =
    // 1.6. It is never below LeastTextScale, and 16 pixels stand in when the measured height is
    // zero.
    return std::max(LeastTextScale(), 0.04 * clientHeight / (figHeight > 0 ? figHeight : 16.0));
}

double LeastTextScale() {
    const QFont system = QApplication::font();
    // A font given in pixels is converted at 96 dpi, e.g. 12 px → 9 pt; 9 points are used when the
    // font gives neither size.
    const double points = system.pointSizeF() > 0  ? system.pointSizeF()
                          : system.pixelSize() > 0 ? system.pixelSize() * 72.0 / 96.0
                                                   : 9.0;
    // The smallest text of a graph is 8 points nominal (tick labels).
    return points / 8.0;
}

QString SafeFileName(const QString& text) {
    QString name;
    for (const QChar c : text) {
        if (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c)) continue;
        name += c;
    }
    name = name.simplified();
    // Leading dots are stripped, so the name never starts with a dot; when nothing is left the
    // name is "graph".
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("graph") : name;
}

double ScreenTextScale(const QSize& client) {
    // The width is converted to the height it would have at a 435 : 300 aspect, and the smaller of
    // the two sizes governs. E.g. 870 × 800 → 600, so 600 is used.
    const int widthAsHeight = static_cast<int>(std::lround(client.width() * 300.0 / 435.0));
    return ScreenTextScale(std::min(client.height(), widthAsHeight));
}

GraphPage::GraphPage(const QString& pageName, const QString& graphName, PageCallback callback,
                     bool printing, QWidget* parent)
    : QWidget(parent), pageCallback_(std::move(callback)), printing_(printing),
      plot_(new ChartPlot(this)) {
    setObjectName(pageName);
    plot_->setObjectName(graphName);
    setAutoFillBackground(false);
    // The page takes keyboard focus for its plot, so key presses on the plot reach the page.
    setFocusPolicy(Qt::StrongFocus);
    plot_->setFocusProxy(this);
    plot_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The plot's own right-click request opens this page's menu of the commands below.
    connect(plot_, &QWidget::customContextMenuRequested, this, &GraphPage::ShowContextMenu);
    connect(plot_, &QCustomPlot::axisDoubleClick, this,
            [this](QCPAxis* axis, QCPAxis::SelectablePart part, QMouseEvent*) {
                EditAxisTitle(axis, part);
            });
    connect(plot_, &QCustomPlot::itemDoubleClick, this,
            [this](QCPAbstractItem* item, QMouseEvent*) { EditItemText(item); });
    connect(plot_, &QCustomPlot::mouseDoubleClick, this, &GraphPage::DoubleClicked);

    // Each command becomes an action owned by the page, calling the member function through a
    // pointer; the list fills the context menu.
    auto add = [this](const QString& text, auto command) {
        auto* action = new QAction(text, this);
        connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
        actions_.append(action);
    };
    add(QStringLiteral("Save as..."), &GraphPage::SaveAs);
    add(QStringLiteral("Copy"), &GraphPage::CopyToClipboard);
    add(QStringLiteral("Export data..."), &GraphPage::ExportData);
    add(QStringLiteral("Print..."), &GraphPage::PrintWithDialog);
    add(QStringLiteral("Reset axes"), &GraphPage::ResetView);

    // Sized once at construction; later sizes are set by resizeEvent.
    PlaceGraph();
}

GraphPage::~GraphPage() = default;

void GraphPage::AddGraph(GraphCallback callback) {
    graphCallback_ = std::move(callback);
}

void GraphPage::EnsureBuilt() {
    // building_ stops re-entry, e.g. a paint event raised while the callbacks run returns here
    // instead of building twice.
    if (built_ || building_) return;
    building_ = true;
    // The page callback runs before the graph exists, so it can set the file stem, attach the
    // readout and install the graph callback through AddPageGraph.
    if (pageCallback_) pageCallback_(*this);
    // Printer pages use PrintTextScale, picture pages their fixed scale, and screen pages a scale
    // from the current size.
    const double scale = printing_         ? PrintTextScale
                         : fixedScale_ > 0 ? fixedScale_
                                           : ScreenTextScale(size());
    const PageMedium medium = printing_  ? PageMedium::Printer
                              : picture_ ? PageMedium::Picture
                                         : PageMedium::Screen;
    graph_ = std::make_unique<ChartGraph>(*plot_, medium, scale);
    if (graphCallback_) graphCallback_(*graph_);
    building_ = false;
    built_ = true;
    // The scale built with becomes the base for every later resize factor.
    builtScale_ = scale;
    plot_->Relayout();
    // Drawn now, at the size the page has: a page built inside a paint event, or before
    // its plot had its size, stays white until the next resize.
    plot_->replot();
}

void GraphPage::PlaceGraph() {
    const int mx = static_cast<int>(std::lround(width() * Margin));
    const int my = static_cast<int>(std::lround(height() * Margin));
    plot_->setGeometry(mx, my, width() - 2 * mx, height() - 2 * my);
}

void GraphPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only screen pages follow their size; the factor is relative to the build scale, e.g. built
    // at 1.5 and now 1.8 → every text × 1.2.
    if (built_ && !printing_ && !picture_ && builtScale_ > 0)
        ScaleTexts(ScreenTextScale(size()) / builtScale_);
    PlaceGraph();
    // The margins follow the texts' new sizes even where the plot kept its own size.
    if (built_) {
        plot_->Relayout();
        plot_->replot(QCustomPlot::rpQueuedReplot);
    }
}

void GraphPage::ScaleTexts(double factor) {
    // Each text keeps the pixel size it was built with as its base, so repeated resizes
    // do not drift.
    auto scaled = [factor](QObject* owner, const char* key, QFont font) {
        // The first call stores the current pixel size as a dynamic property on the axis, text
        // item or legend. Every later factor applies to that base, not to the last result.
        QVariant base = owner->property(key);
        if (!base.isValid()) {
            // A font set in points reports no pixel size, so 12 pixels become its base.
            base = font.pixelSize() > 0 ? font.pixelSize() : 12;
            owner->setProperty(key, base);
        }
        // Rounded to whole pixels and never below 1, e.g. base 15 × 1.2 = 18.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(base.toInt() * factor))));
        return font;
    };
    for (QCPAxis* axis : plot_->axisRect()->axes()) {
        const QFont ticks = scaled(axis, "baseTickPixels", axis->tickLabelFont());
        axis->setTickLabelFont(ticks);
        axis->setSelectedTickLabelFont(ticks);
        const QFont label = scaled(axis, "baseLabelPixels", axis->labelFont());
        axis->setLabelFont(label);
        axis->setSelectedLabelFont(label);
    }
    for (int i = 0; i < plot_->itemCount(); ++i) {
        if (auto* text = qobject_cast<QCPItemText*>(plot_->item(i))) {
            const QFont font = scaled(text, "baseTextPixels", text->font());
            text->setFont(font);
            text->setSelectedFont(font);
        }
    }
    const QFont legend = scaled(plot_->legend, "baseLegendPixels", plot_->legend->font());
    plot_->legend->setFont(legend);
    for (int i = 0; i < plot_->legend->itemCount(); ++i)
        if (auto* item = qobject_cast<QCPPlottableLegendItem*>(plot_->legend->item(i)))
            item->setFont(legend);
}

double GraphPage::ShownTextScale() const {
    if (printing_) return PrintTextScale;
    // A picture page's scale was fixed when it was made, not derived from its size.
    if (picture_) return fixedScale_;
    return ScreenTextScale(size());
}

QString GraphPage::FileStem() const {
    // Without a stem set by the page callback, the page's object name is used; either way it
    // passes through SafeFileName.
    return SafeFileName(fileStem_.isEmpty() ? objectName() : fileStem_);
}

void GraphPage::ShowViewOf(GraphPage& shown) {
    EnsureBuilt();
    shown.EnsureBuilt();
    // The ranges are copied only when the other page was zoomed or panned; otherwise this page
    // keeps the ranges it was built with.
    if (graph_ && shown.graph_ && shown.graph_->Zoomed()) graph_->ShowRangesOf(*shown.graph_);
}

void GraphPage::ResetView() {
    // An unbuilt or unzoomed graph is left as it is, without a replot.
    if (!graph_ || !graph_->Zoomed()) return;
    graph_->ResetRanges();
    plot_->replot();
}

void GraphPage::DoubleClicked(QMouseEvent* event) {
    // Titles and axis titles take a double click for their text; the plot area for the axes.
    if (plot_->axisRect()->rect().contains(event->position().toPoint())) ResetView();
}

void GraphPage::paintEvent(QPaintEvent*) {
    // The page itself only paints white; the plot is a child widget and draws itself on top.
    EnsureBuilt();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

void GraphPage::Render(QCPPainter& painter, const QSize& size) {
    EnsureBuilt();
    painter.save();
    // Draws the same 1 % margins that PlaceGraph keeps on screen, but for the given size.
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    const int mx = static_cast<int>(std::lround(size.width() * Margin));
    const int my = static_cast<int>(std::lround(size.height() * Margin));
    painter.translate(mx, my);
    plot_->RenderTo(painter, QSize(size.width() - 2 * mx, size.height() - 2 * my));
    painter.restore();
}

QImage GraphPage::ToImage(const QSize& wanted) {
    // A valid, non-empty wanted size comes first, then the page's own size, then the A4 fallback
    // when the page has no size yet.
    const QSize size = wanted.isValid() && !wanted.isEmpty() ? wanted
                       : this->size().isEmpty()              ? FallbackPageSize
                                                             : this->size();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QCPPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Printer and picture pages are already laid out for their medium; a screen page is drawn
    // through a fresh picture page, so hints meant for the screen stay out and the layout fits the
    // image size.
    if (printing_ || picture_) {
        Render(painter, size);
    } else {
        auto picture = MakePicturePage(size, ShownTextScale());
        picture->Render(painter, size);
    }
    painter.end();
    return image;
}

std::unique_ptr<GraphPage> GraphPage::MakePrintPage(const QSize& size) const {
    // Built from the page callback alone and sized for the printer; its graph is made on its first
    // EnsureBuilt.
    return CreatePrintPage(objectName(), pageCallback_, size);
}

std::unique_ptr<GraphPage> GraphPage::MakePicturePage(const QSize& size, double textScale) {
    // This page is built first, so graph_ exists to take the zoom, axis titles and title from.
    EnsureBuilt();
    auto page = std::make_unique<GraphPage>(objectName(), QString(), pageCallback_, false);
    page->picture_ = true;
    // A scale of zero or below falls back to LeastTextScale.
    page->fixedScale_ = textScale > 0 ? textScale : LeastTextScale();
    page->setAttribute(Qt::WA_DontShowOnScreen);
    page->resize(size.isEmpty() ? FallbackPageSize : size);
    // A page never shown gets no resize event: its graph is placed for the size at once.
    page->PlaceGraph();
    page->EnsureBuilt();
    // Texts the user changed on screen, and the part of the values shown.
    if (graph_ && page->graph_) {
        // Edited axis titles are copied for the bottom, left and right axes; an empty graph title
        // leaves the rebuilt one unchanged.
        if (graph_->Zoomed()) page->graph_->ShowRangesOf(*graph_);
        page->graph_->Plot().xAxis->setLabel(plot_->xAxis->label());
        page->graph_->Plot().yAxis->setLabel(plot_->yAxis->label());
        page->graph_->Plot().yAxis2->setLabel(plot_->yAxis2->label());
        const QString title = graph_->TitleText();
        if (!title.isEmpty()) page->graph_->SetTitleText(title);
    }
    return page;
}

Interaction& GraphPage::Ui() {
    // An interaction set from outside wins; otherwise the page makes its own dialog-based one once
    // and keeps it.
    if (ui_) return *ui_;
    if (!ownUi_) ownUi_ = std::make_unique<DialogInteraction>(this);
    return *ownUi_;
}

void GraphPage::ShowContextMenu(const QPoint& position) {
    QMenu menu(this);
    menu.addActions(actions_);
    menu.exec(plot_->mapToGlobal(position));
}

bool GraphPage::AskText(QString& text) {
    QInputDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Edit text"));
    dialog.setLabelText(QStringLiteral("Text:"));
    dialog.setTextValue(text);
    // On cancel the text is left unchanged and false is returned.
    if (Ui().execDialog(dialog) != QDialog::Accepted) return false;
    text = dialog.textValue();
    return true;
}

void GraphPage::EditAxisTitle(QCPAxis* axis, QCPAxis::SelectablePart part) {
    // Only a double click on an axis title counts, and only on an axis that already has a title.
    if (!axis || part != QCPAxis::spAxisLabel || axis->label().isEmpty()) return;
    QString text = axis->label();
    if (!AskText(text)) return;
    axis->setLabel(text);
    plot_->replot();
    // Emitted after the replot, once the new text is in place.
    Q_EMIT TextEdited();
}

void GraphPage::EditItemText(QCPAbstractItem* item) {
    auto* text = qobject_cast<QCPItemText*>(item);
    // Only the text item named "GraphTitle" can be edited; other texts ignore double clicks.
    if (!text || text->objectName() != QLatin1String("GraphTitle")) return;
    QString value = text->text();
    if (!AskText(value)) return;
    text->setText(value);
    plot_->replot();
    Q_EMIT TextEdited();
}

QString GraphPage::SaveToFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Written into memory, then safely to disk: the old file stays until the new one is
    // whole, and a full disk is reported with the system's reason.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (suffix == QLatin1String("png")) {
        // The PNG is the page at its size on screen, through ToImage; an encoding failure is
        // reported without touching the file.
        QString reason = ToImage().save(&buffer, "PNG")
                             ? TryWriteFileSafely(path, buffer.data())
                             : QStringLiteral("the image could not be encoded");
        if (!reason.isEmpty())
            return QStringLiteral("The image could not be written to %1: %2").arg(path, reason);
        return QString();
    }
    if (suffix == QLatin1String("pdf")) {
        {
            // The inner scope ends the job and the writer before the buffer's bytes are read.
            QPdfWriter writer(&buffer);
            // A4 at 300 dpi; GraphPrintJob turns the page to landscape.
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setResolution(300);
            GraphPrintJob job(writer, PrintJobTitle());
            auto page = MakePrintPage(job.PageSize());
            if (!job.PrintPage(*page) || !job.End())
                return QStringLiteral("The PDF file %1 could not be written.").arg(path);
        }
        const QString reason = TryWriteFileSafely(path, buffer.data());
        if (!reason.isEmpty())
            return QStringLiteral("The PDF file %1 could not be written: %2").arg(path, reason);
        return QString();
    }
    return QStringLiteral("Graphs can be saved as PDF or PNG files, not as \"%1\".")
        .arg(QFileInfo(path).fileName());
}

QString GraphPage::ExportDataToFile(const QString& path) {
    EnsureBuilt();
    QByteArray content;
    // A page with a readout writes that readout's table; other pages write their plotted data
    // sets.
    if (const GraphReadout* readout = GraphReadout::Of(*this)) {
        // A page that knows its classes and units writes them with the values.
        content = GraphTableCsv(readout->Table()).toUtf8();
    } else {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly | QIODevice::Text);
        QTextStream out(&buffer);
        QCPAxis* bottom = plot_->xAxis;
        QCPAxis* left = plot_->yAxis;
        // Header row: series name, the bottom and left axis titles, and the class label.
        out << "Series," << CsvField(bottom->label()) << "," << CsvField(left->label())
            << ",Class label\n";
        for (const ChartDataSet& set : graph_->DataSets()) {
            // Points are paired only up to the shorter of X and Y; values are written with 12
            // significant digits.
            for (std::size_t i = 0; i < set.X.size() && i < set.Y.size(); ++i) {
                out << CsvField(set.Name) << "," << QString::number(set.X[i], 'g', 12) << ","
                    << QString::number(set.Y[i], 'g', 12) << ","
                    << CsvField(LabelAt(left, set.Y[i])) << "\n";
            }
        }
        out.flush();
        content = buffer.data();
    }
    const QString reason = TryWriteFileSafely(path, content);
    if (!reason.isEmpty())
        return QStringLiteral("The data could not be written to %1: %2").arg(path, reason);
    return QString();
}

QString GraphPage::SaveAs() {
    const QString path = Ui().saveFileName(
        QStringLiteral("Save as"), FileStem() + QStringLiteral(".pdf"),
        QStringLiteral("PDF files (*.pdf);;PNG images (*.png)"), QStringLiteral("pdf"));
    // An empty path means the dialog was cancelled; nothing is written or reported.
    if (path.isEmpty()) return QString();
    const QString error = SaveToFile(path);
    if (!error.isEmpty()) {
        Ui().message(MessageKind::Error, error);
        return QString();
    }
    Ui().notice(QStringLiteral("Page saved as %1"), path);
    return path;
}

void GraphPage::CopyToClipboard() {
    // As it is shown, without what the screen shows for the moment.
    QApplication::clipboard()->setImage(ToImage());
    Ui().notice(QStringLiteral("Page copied to the clipboard."), QString());
}

QString GraphPage::ExportData() {
    const QString path =
        Ui().saveFileName(QStringLiteral("Export data"), FileStem() + QStringLiteral(".csv"),
                          QStringLiteral("CSV files (*.csv)"), QStringLiteral("csv"));
    if (path.isEmpty()) return QString();
    const QString error = ExportDataToFile(path);
    if (!error.isEmpty()) {
        Ui().message(MessageKind::Error, error);
        return QString();
    }
    Ui().notice(QStringLiteral("Graph data exported to %1"), path);
    return path;
}

void GraphPage::PrintWithDialog() {
    QPrinter printer(QPrinter::HighResolution);
    OfferPdfWithoutPrinter(printer, FileStem() + QStringLiteral(".pdf"));
    QPrintDialog dialog(&printer, this);
    // One page is printed, so the dialog offers no page range.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (Ui().execDialog(dialog) != QDialog::Accepted) return;
    const auto pdf = RedirectPdfOutput(printer);
    // PrintGraphPage's error text goes to FinishPdfOutput, and whatever error comes back is shown.
    const QString error = FinishPdfOutput(pdf.get(), PrintGraphPage(*this, printer));
    if (!error.isEmpty()) Ui().message(MessageKind::Error, error);
}

GraphPage* CreateGraphPage(const QString& pageName, const QString& graphName, QWidget* parent,
                           PageCallback callback) {
    auto* page = new GraphPage(pageName, graphName, std::move(callback), false, parent);
    // Fitted to the parent before it is shown and built, so the first screen text scale comes from
    // the full client size.
    if (parent) FitPageToClient(*parent, *page);
    page->show();
    // Built at once, so the page has its graph even before its first paint.
    page->EnsureBuilt();
    return page;
}

std::unique_ptr<GraphPage> CreatePrintPage(const QString& pageName, PageCallback callback,
                                           const QSize& size) {
    auto page = std::make_unique<GraphPage>(pageName, QString(), std::move(callback), true);
    page->setAttribute(Qt::WA_DontShowOnScreen);
    // Print pages are never shown; without a size they get the A4 fallback.
    page->resize(size.isEmpty() ? FallbackPageSize : size);
    return page;
}

void AddPageGraph(GraphPage& page, GraphCallback callback) {
    page.AddGraph(std::move(callback));
}

void FitPageToClient(QWidget& window, GraphPage& page) {
    page.setGeometry(0, 0, window.width(), window.height());
}

bool HoldsWindowFocus(const QWidget& window) {
    const QWidget* focus = window.window()->focusWidget();
    return focus && (focus == &window || window.isAncestorOf(focus));
}

void SetScaledFont(ChartGraph& graph, double nominalSize, int style) {
    graph.SetScaledFont(nominalSize, style);
}

GraphPrintJob::GraphPrintJob(QPagedPaintDevice& device, const QString& title)
    : device_(device), oldOrientation_(device.pageLayout().orientation()) {
    device_.setPageOrientation(QPageLayout::Landscape);
    if (auto* printer = dynamic_cast<QPrinter*>(&device_)) {
        printer->setDocName(title);
        // Copies are printed page by page into this job, so the printer makes one.
        printer->setCopyCount(1);
    } else if (auto* writer = dynamic_cast<QPdfWriter*>(&device_)) {
        writer->setTitle(title);
    }
}

GraphPrintJob::~GraphPrintJob() {
    End();
}

QSize GraphPrintJob::PageSize() const {
    // The printable area in 96-dpi pixels, which is smaller than the paper when the printer has
    // margins; an empty area gives the A4 fallback.
    const QSize size = device_.pageLayout().paintRectPixels(96).size();
    return size.isEmpty() ? FallbackPageSize : size;
}

bool GraphPrintJob::PrintPage(GraphPage& printPage) {
    if (failed_ || ended_) return false;
    // The first page starts the painter on the device, and each later page first asks for a new
    // page. Any failure is kept, so all further pages return false.
    if (!painter_) {
        painter_ = std::make_unique<QCPPainter>();
        if (!painter_->begin(&device_)) {
            failed_ = true;
            return false;
        }
        painter_->setMode(QCPPainter::pmVectorized);
        painter_->setMode(QCPPainter::pmNoCaching);
        painter_->setRenderHint(QPainter::Antialiasing);
    } else if (!device_.newPage()) {
        failed_ = true;
        return false;
    }
    const QSize size = PageSize();
    painter_->save();
    // Maps page-size pixel coordinates onto the device's full resolution, so Render draws in the
    // same units as on screen.
    painter_->setWindow(QRect(QPoint(0, 0), size));
    printPage.Render(*painter_, size);
    painter_->restore();
    ++pages_;
    return true;
}

bool GraphPrintJob::End() {
    // End can be called more than once, since the destructor calls it again; later calls only
    // report the stored result.
    if (ended_) return !failed_;
    ended_ = true;
    if (painter_ && painter_->isActive() && !painter_->end()) failed_ = true;
    if (auto* printer = dynamic_cast<QPrinter*>(&device_))
        if (printer->printerState() == QPrinter::Error) failed_ = true;
    device_.setPageOrientation(oldOrientation_);
    return !failed_;
}

QString PrintGraphPage(GraphPage& screenPage, QPrinter& printer, bool asShown) {
    GraphPrintJob job(printer, PrintJobTitle());
    auto page = screenPage.MakePrintPage(job.PageSize());
    // With asShown, the printed page takes the zoom and pan of the screen page.
    if (asShown) page->ShowViewOf(screenPage);
    if (!job.PrintPage(*page) || !job.End())
        return QStringLiteral("The graph could not be printed.");
    return QString();
}

} // namespace talvero
