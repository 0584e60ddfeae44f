#include "graphics/Child2DGraphs.h"

#include "graphics/DrawMatrixGraph.h"
#include "graphics/GraphPage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPrinter>

namespace talvero {

TfrmChild2DGraphs::TfrmChild2DGraphs(const MeasurementDocument& document, int windowNumber,
                                     Interaction* ui, QWidget* parent)
    : QWidget(parent), document_(document), windowNumber_(windowNumber), ui_(ui) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    resize(435, 300);
    setWindowTitle(
        QStringLiteral("Recorder No.: %1 / Meas. no.: %2").arg(Key().SerialNo).arg(Key().MeasNo));
    graphKind_ = FirstPage();
    BuildGraphPage();
}

TfrmChild2DGraphs::~TfrmChild2DGraphs() = default;

void TfrmChild2DGraphs::Reevaluate(const EvaluationInput& input) {
    document_.Reevaluate(input);
    graphKind_ = FirstPage();
    RedrawGraph();
}

void TfrmChild2DGraphs::ReplaceCounts(const MeasurementData& recorded) {
    const int kind = graphKind_;
    document_.ReplaceCounts(recorded);
    graphKind_ = PageKinds().contains(kind) ? kind : FirstPage();
    RedrawGraph();
}

bool TfrmChild2DGraphs::ShowKind(int kind) {
    if (kind == graphKind_) return false;
    graphKind_ = kind;
    RedrawGraph();
    return true;
}

void TfrmChild2DGraphs::RedrawGraph() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (page_) {
        // The page may be the sender of the key or menu event that led here.
        page_->hide();
        page_->deleteLater();
        page_ = nullptr;
    }
    BuildGraphPage();
    QApplication::restoreOverrideCursor();
}

void TfrmChild2DGraphs::BuildGraphPage() {
    const QString pageName = QStringLiteral("pPage%1").arg(windowNumber_);
    const QString graphName = QStringLiteral("pGraph%1").arg(windowNumber_);
    page_ =
        CreateGraphPage(pageName, graphName, this, MatrixPageCallback(ScreenContent(graphKind_)));
    page_->SetInteraction(ui_);
    if (hasFocus()) page_->setFocus();
}

MatrixGraph TfrmChild2DGraphs::PrintedContent(int kind) const {
    MatrixGraph content = GraphContent(kind);
    const int index = static_cast<int>(document_.Pages().Kinds.indexOf(kind)) + 1;
    if (index > 0) content.PageText = QStringLiteral("Page %1 of %2").arg(index).arg(PageCount());
    return content;
}

MatrixGraph TfrmChild2DGraphs::ScreenContent(int kind) const {
    MatrixGraph content = PrintedContent(kind);
    // On screen the page also says how to turn it.
    if (!content.PageText.isEmpty() && PageCount() > 1)
        content.PageText += QStringLiteral(" (Page Down / Page Up)");
    return content;
}

void TfrmChild2DGraphs::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (page_) FitPageToClient(*this, *page_);
}

void TfrmChild2DGraphs::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageDown:
        ShowNextPage();
        break;
    case Qt::Key_PageUp:
        ShowPreviousPage();
        break;
    case Qt::Key_Home:
        ShowFirstPage();
        break;
    case Qt::Key_End:
        ShowLastPage();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

QString TfrmChild2DGraphs::PrintGraphPage(QPrinter& printer) {
    if (!page_) BuildGraphPage();
    return talvero::PrintGraphPage(*page_, printer);
}

void TfrmChild2DGraphs::BeginPrintJob(QPrinter& printer) {
    job_ = std::make_unique<GraphPrintJob>(printer, PrintJobTitle());
}

bool TfrmChild2DGraphs::PrintJobPage() {
    if (!job_) return false;
    auto page = CreatePrintPage(QStringLiteral("pPage%1").arg(windowNumber_),
                                MatrixPageCallback(PrintedContent(graphKind_)), job_->PageSize());
    return job_->PrintPage(*page);
}

bool TfrmChild2DGraphs::EndPrintJob() {
    if (!job_) return false;
    const bool ok = job_->End();
    job_.reset();
    return ok;
}

QString TfrmChild2DGraphs::PrintPages(QPrinter& printer, const PrintRequest& request) {
    const QList<int> order = PrintOrder(PageKinds(), graphKind_, request);
    if (order.isEmpty()) return QString();
    const int shown = graphKind_;
    bool ok = true;
    BeginPrintJob(printer);
    for (int kind : order) {
        graphKind_ = kind;
        if (!PrintJobPage()) {
            ok = false;
            break;
        }
    }
    ok = EndPrintJob() && ok;
    graphKind_ = shown;
    RedrawGraph();
    return ok ? QString() : QStringLiteral("The graphs could not be printed.");
}

PrintRequest PrintRequestFromPrinter(const QPrinter& printer) {
    PrintRequest request;
    switch (printer.printRange()) {
    case QPrinter::Selection:
    case QPrinter::CurrentPage:
        request.Range = PrintRange::Selection;
        break;
    case QPrinter::PageRange:
        request.Range = PrintRange::PageRange;
        break;
    default:
        request.Range = PrintRange::AllPages;
        break;
    }
    request.FromPage = printer.fromPage();
    request.ToPage = printer.toPage();
    request.Copies = printer.copyCount();
    request.Collate = printer.collateCopies();
    return request;
}

} // namespace talvero
