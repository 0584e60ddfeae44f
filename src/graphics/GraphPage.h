#pragma once

// A graph page: a window area that holds one graph with a margin of 1 % on each side.
// The graph's callback builds the picture once, at the page's first paint (or when an
// image or printout needs it); later paints repaint what it built. A changed picture
// means a new page. The page offers its commands in a context menu: save, copy, export
// the plotted data and print. A click selects nothing; a double click on a title or axis
// title lets the user change the text, one inside the plot area returns to the page's
// own axes after the mouse wheel zoomed or a drag moved them.

#include "graphics/ChartGraph.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QPagedPaintDevice;
class QPrinter;

namespace talvero {

class Interaction;

// Text scale of pages built for the printer.
inline constexpr double PrintTextScale = 0.9;
// Document title of the print jobs of graph pages.
QString PrintJobTitle();
// The program's name as the document title of printed graphs ("TALVERO" unless set).
void SetPrintJobTitle(const QString& title);

class GraphPage;
using GraphCallback = std::function<void(ChartGraph&)>;
using PageCallback = std::function<void(GraphPage&)>;

class GraphPage : public QWidget {
    Q_OBJECT
public:
    GraphPage(const QString& pageName, const QString& graphName, PageCallback callback,
              bool printing, QWidget* parent = nullptr);
    ~GraphPage() override;

    // The page's one graph, covering the page but for the 1 % margin.
    void AddGraph(GraphCallback callback);
    // Runs the page and graph callbacks unless they ran already.
    void EnsureBuilt();
    bool IsBuilt() const { return built_; }
    bool Printing() const { return printing_; }
    ChartGraph* Graph() { return graph_.get(); }
    ChartPlot* Plot() { return plot_; }

    // A page for the printer built from the same callbacks, at the print text scale.
    std::unique_ptr<GraphPage> MakePrintPage(const QSize& size) const;
    // The page as a picture for a file or the clipboard: the same graph with the axes as
    // shown, without the hints of the screen, its texts at the given scale.
    std::unique_ptr<GraphPage> MakePicturePage(const QSize& size, double textScale);
    // The text scale of the page as it is shown now.
    double ShownTextScale() const;

    // The axes after a zoom or pan, and back to the page's own.
    bool Zoomed() const { return graph_ && graph_->Zoomed(); }
    void ResetView();
    // Shows the part of the values another page of the same graph shows.
    void ShowViewOf(GraphPage& shown);

    // What a file written from the page is called unless the user says otherwise:
    // "123-1 Amplitude classes"; the page's name until the graph says.
    QString FileStem() const;
    void SetFileStem(const QString& stem) { fileStem_ = stem; }

    // Draws the whole page at the given size onto an active painter.
    void Render(QCPPainter& painter, const QSize& size);
    // The page as a picture (see MakePicturePage) of the given size, by default its own.
    QImage ToImage(const QSize& size = QSize());

    // Where file dialogs and questions of the page commands go; none: real dialogs.
    void SetInteraction(Interaction* ui) { ui_ = ui; }
    const QList<QAction*>& PageActions() const { return actions_; }

    // The page commands; each asks through the interaction and reports failures there.
    // Those that write a file give its path, empty when nothing was written.
    QString SaveAs();
    void CopyToClipboard();
    QString ExportData();
    void PrintWithDialog();

    // Writes the page as PNG or PDF by the file's suffix; an error text when it fails.
    QString SaveToFile(const QString& path);
    // The plotted data sets as CSV; an error text when it fails.
    QString ExportDataToFile(const QString& path);

Q_SIGNALS:
    void TextEdited();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Interaction& Ui();
    void PlaceGraph();
    // Screen pages keep their texts in step with the client height without a rebuild,
    // so that texts the user edited stay as they are.
    void ScaleTexts(double factor);
    void ShowContextMenu(const QPoint& position);
    void EditAxisTitle(QCPAxis* axis, QCPAxis::SelectablePart part);
    void EditItemText(QCPAbstractItem* item);
    bool AskText(QString& text);
    void DoubleClicked(QMouseEvent* event);

    PageCallback pageCallback_;
    GraphCallback graphCallback_;
    bool printing_;
    bool picture_ = false;
    double fixedScale_ = 0; // a picture's text scale; 0: by the page's size
    QString fileStem_;
    bool built_ = false;
    bool building_ = false;
    double builtScale_ = 1; // text scale the page was built with

    ChartPlot* plot_;
    std::unique_ptr<ChartGraph> graph_;
    Interaction* ui_ = nullptr;
    std::unique_ptr<Interaction> ownUi_;
    QList<QAction*> actions_;
};

// The text scale of a page on screen: 0.04 × client height ÷ height of "Fig" in Arial 14,
// but never so small that the smallest text (8 points nominal) falls below the system's
// font.
double ScreenTextScale(int clientHeight);
// The same for a client of the given size; a client narrower than the window's opening
// proportions (435 × 300) scales by its width instead, so that tiled windows never clip
// their axis titles.
double ScreenTextScale(const QSize& client);
// The least text scale on screen and of exported pictures: the system's font for the
// smallest text.
double LeastTextScale();

// A text as a file name: characters that no file system takes are left out.
QString SafeFileName(const QString& text);

// The page on a window; the graph is added by the page callback.
GraphPage* CreateGraphPage(const QString& pageName, const QString& graphName, QWidget* parent,
                           PageCallback callback);
// A page off screen for the printer, of the given size in 96-dpi pixels.
std::unique_ptr<GraphPage> CreatePrintPage(const QString& pageName, PageCallback callback,
                                           const QSize& size);
void AddPageGraph(GraphPage& page, GraphCallback callback);
// The page fills the window's client area.
void FitPageToClient(QWidget& window, GraphPage& page);
// True when the keyboard focus of the window's top-level window is in the window or one of
// its children; also while a dialog has the focus for the time being, since the top-level
// window keeps the widget it gives the focus back to.
bool HoldsWindowFocus(const QWidget& window);
void SetScaledFont(ChartGraph& graph, double nominalSize, int style);

// One print job of graph pages, landscape, on a printer or a PDF writer. Pages are built
// for the printer one at a time; the device's orientation is restored when the job ends.
class GraphPrintJob {
public:
    GraphPrintJob(QPagedPaintDevice& device, const QString& title);
    ~GraphPrintJob();
    GraphPrintJob(const GraphPrintJob&) = delete;
    GraphPrintJob& operator=(const GraphPrintJob&) = delete;

    // Page size in 96-dpi pixels, for CreatePrintPage.
    QSize PageSize() const;
    // Prints the page built for the printer; false when the device could not be opened.
    bool PrintPage(GraphPage& printPage);
    // Ends the job; false when the printer reported a failure.
    bool End();
    int PagesPrinted() const { return pages_; }

private:
    QPagedPaintDevice& device_;
    QPageLayout::Orientation oldOrientation_;
    std::unique_ptr<QCPPainter> painter_;
    int pages_ = 0;
    bool failed_ = false;
    bool ended_ = false;
};

// Prints the page's picture alone on one landscape page; with asShown, with the axes as the
// page shows them. An error text when it fails.
QString PrintGraphPage(GraphPage& screenPage, QPrinter& printer, bool asShown = false);

} // namespace talvero
