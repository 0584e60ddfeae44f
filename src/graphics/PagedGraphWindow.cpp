#include "graphics/PagedGraphWindow.h"

#include "graphics/DrawMatrixGraph.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPrinter>

namespace talvero {

PagedGraphWindow::PagedGraphWindow(int windowNumber, Interaction* ui, QWidget* parent)
    : QWidget(parent), windowNumber_(windowNumber), ui_(ui) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    resize(435, 300);
}

PagedGraphWindow::~PagedGraphWindow() = default;

bool PagedGraphWindow::ShowKind(int kind) {
    if (kind == graphKind_) return false;
    graphKind_ = kind;
    RedrawGraph();
    return true;
}

void PagedGraphWindow::RedrawGraph() {
    RebuildGraphPage();
}

void PagedGraphWindow::RebuildGraphPage() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Page Down, Page Up and Ctrl+F4 must keep working after a dialog that led here (the
    // evaluation setup, the matrix editor, a print): the new page takes the focus the old
    // one had, or will get back once the dialog has closed.
    const bool focused = HoldsWindowFocus(*this);
    if (page_) {
        // The page may be the sender of the key or menu event that led here.
        page_->hide();
        page_->deleteLater();
        page_ = nullptr;
    }
    BuildGraphPage();
    if (focused) page_->setFocus();
    QApplication::restoreOverrideCursor();
}

void PagedGraphWindow::BuildGraphPage() {
    const QString pageName = QStringLiteral("pPage%1").arg(windowNumber_);
    const QString graphName = QStringLiteral("pGraph%1").arg(windowNumber_);
    page_ =
        CreateGraphPage(pageName, graphName, this, MatrixPageCallback(ScreenContent(graphKind_)));
    page_->SetInteraction(ui_);
    if (hasFocus()) page_->setFocus();
}

MatrixGraph PagedGraphWindow::PrintedContent(int kind) const {
    MatrixGraph content = GraphContent(kind);
    const int index = static_cast<int>(Pages().Kinds.indexOf(kind)) + 1;
    if (index > 0) content.PageText = QStringLiteral("Page %1 of %2").arg(index).arg(PageCount());
    return content;
}

MatrixGraph PagedGraphWindow::ScreenContent(int kind) const {
    MatrixGraph content = PrintedContent(kind);
    // On screen the page also says how to turn it.
    if (!content.PageText.isEmpty() && PageCount() > 1)
        content.ScreenHint = QStringLiteral(" (Page Down / Page Up)");
    return content;
}

void PagedGraphWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (page_) FitPageToClient(*this, *page_);
}

void PagedGraphWindow::keyPressEvent(QKeyEvent* event) {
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

QString PagedGraphWindow::PrintGraphPage(QPrinter& printer) {
    if (!page_) BuildGraphPage();
    return talvero::PrintGraphPage(*page_, printer);
}

void PagedGraphWindow::BeginPrintJob(QPrinter& printer) {
    job_ = std::make_unique<GraphPrintJob>(printer, PrintJobTitle());
}

bool PagedGraphWindow::PrintJobPage() {
    if (!job_) return false;
    auto page = CreatePrintPage(QStringLiteral("pPage%1").arg(windowNumber_),
                                MatrixPageCallback(PrintedContent(graphKind_)), job_->PageSize());
    return job_->PrintPage(*page);
}

bool PagedGraphWindow::EndPrintJob() {
    if (!job_) return false;
    const bool ok = job_->End();
    job_.reset();
    return ok;
}

QString PagedGraphWindow::PrintPages(QPrinter& printer, const PrintRequest& request) {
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
    RebuildGraphPage();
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
