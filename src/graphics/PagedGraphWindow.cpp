/*
 * Pages a measurement through the graph kinds its window offers, and prints them. shownKind_ picks
 * the kind whose content ScreenPage and OwnPage wrap into a page callback. Each change of kind or
 * of the count axis rebuilds the page through RebuildGraphPage. linearCounts_ switches the shown
 * kind's count axis to linear and is cleared when the page turns. Printing sets shownKind_ to each
 * kind in turn and restores it afterwards.
 */
#include "graphics/PagedGraphWindow.h"

#include "graphics/DrawMatrixGraph.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>

namespace talvero {

PagedGraphWindow::PagedGraphWindow(int windowNumber, Interaction* ui, QWidget* parent)
    : GraphWindow(windowNumber, ui, parent) {}

PagedGraphWindow::~PagedGraphWindow() = default;

bool PagedGraphWindow::ShowKind(PageKind kind) {
    // Asking for the kind already shown changes nothing and leaves a linear count axis as it is.
    if (kind == shownKind_) return false;
    shownKind_ = kind;
    // A newly shown kind starts with its own count axis again.
    linearCounts_ = false;
    RedrawGraph();
    return true;
}

bool PagedGraphWindow::HasCountAxis() const {
    // While linear is chosen the page is known to have a count axis; otherwise the content's LogX
    // decides.
    return linearCounts_ || GraphContent(shownKind_).LogX;
}

void PagedGraphWindow::ToggleCountAxis() {
    if (!HasCountAxis()) return;
    linearCounts_ = !linearCounts_;
    RebuildGraphPage();
}

void PagedGraphWindow::ResetAxes() {
    // Without the linear switch only the view is reset; with it, the page is built anew with its
    // own axis.
    if (!linearCounts_) {
        GraphWindow::ResetAxes();
        return;
    }
    linearCounts_ = false;
    RebuildGraphPage();
}

void PagedGraphWindow::RedrawGraph() {
    RebuildGraphPage();
}

PageCallback PagedGraphWindow::ScreenPage() const {
    return MatrixPageCallback(ScreenContent(shownKind_));
}

PageCallback PagedGraphWindow::OwnPage() const {
    return MatrixPageCallback(PrintedContent(shownKind_));
}

MatrixGraph PagedGraphWindow::PrintedContent(PageKind kind) const {
    MatrixGraph content = GraphContent(kind);
    // indexOf gives -1 for a kind not in the list, so index 0 and no page text; the third of five
    // kinds reads "Page 3 of 5".
    const int index = static_cast<int>(Pages().Kinds.indexOf(kind)) + 1;
    if (index > 0) content.PageText = QStringLiteral("Page %1 of %2").arg(index).arg(PageCount());
    return content;
}

MatrixGraph PagedGraphWindow::ScreenContent(PageKind kind) const {
    MatrixGraph content = PrintedContent(kind);
    // On screen the page also says how to turn it.
    if (!content.PageText.isEmpty() && PageCount() > 1)
        content.ScreenHint = QStringLiteral(" (Page Down / Page Up)");
    // Only the shown kind gets the linear axis, so other kinds' contents ignore the switch.
    return linearCounts_ && kind == shownKind_ ? WithLinearValueAxis(std::move(content)) : content;
}

void PagedGraphWindow::BeginPrintJob(QPrinter& printer) {
    job_ = std::make_unique<GraphPrintJob>(printer, PrintJobTitle());
}

bool PagedGraphWindow::PrintJobPage() {
    if (!job_) return false;
    // Each job page is built for the job's page size from the printed content of shownKind_, so
    // the caller sets the kind before each call.
    auto page = CreatePrintPage(QStringLiteral("pPage%1").arg(WindowNumber()),
                                MatrixPageCallback(PrintedContent(shownKind_)), job_->PageSize());
    return job_->PrintPage(*page);
}

bool PagedGraphWindow::EndPrintJob() {
    if (!job_) return false;
    const bool ok = job_->End();
    job_.reset();
    return ok;
}

QString PagedGraphWindow::PrintPages(QPrinter& printer, const PrintRequest& request) {
    // An empty order prints nothing, reports no error and leaves the page shown as it is.
    const QList<PageKind> order = PrintOrder(PageKinds(), shownKind_, request);
    if (order.isEmpty()) return QString();
    const PageKind shown = shownKind_;
    bool ok = true;
    BeginPrintJob(printer);
    for (PageKind kind : order) {
        shownKind_ = kind;
        if (!PrintJobPage()) {
            ok = false;
            break;
        }
    }
    // The job is ended even after a failed page, and the result counts both outcomes.
    ok = EndPrintJob() && ok;
    shownKind_ = shown;
    // The shown kind is put back and its page rebuilt whether printing succeeded or not.
    RebuildGraphPage();
    return ok ? QString() : QStringLiteral("The graphs could not be printed.");
}

QByteArray PagedGraphWindow::AllPagesPdf(QString* error) const {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool ok = true;
    {
        // The writer and the job live in this scope, so both are finished before the buffer is
        // read.
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(1200);
        GraphPrintJob job(pdf, PrintJobTitle());
        for (PageKind kind : PageKinds()) {
            auto page = CreatePrintPage(QStringLiteral("pPage%1").arg(WindowNumber()),
                                        MatrixPageCallback(PrintedContent(kind)), job.PageSize());
            // The first page that fails stops the loop.
            if (!job.PrintPage(*page)) {
                ok = false;
                break;
            }
        }
        ok = job.End() && ok;
    }
    // An empty buffer counts as a failure even when every step reported success.
    if (!ok || buffer.data().isEmpty()) {
        if (error) *error = QStringLiteral("The graphs could not be drawn.");
        return QByteArray();
    }
    return buffer.data();
}

std::function<QByteArray(QString* error)> AllPagesPdfOf(PagedGraphWindow& window) {
    // The QPointer lets the function outlive the window: once the window is deleted, a call
    // returns an empty array with a reason.
    return [shown = QPointer<PagedGraphWindow>(&window)](QString* error) {
        if (shown) return shown->AllPagesPdf(error);
        if (error) *error = QStringLiteral("The graph window was closed.");
        return QByteArray();
    };
}

PrintRequest PrintRequestFromPrinter(const QPrinter& printer) {
    PrintRequest request;
    switch (printer.printRange()) {
    case QPrinter::Selection:
    // The current page is read as the selection, which prints the page shown.
    case QPrinter::CurrentPage:
        request.Range = PrintRange::Selection;
        break;
    case QPrinter::PageRange:
        request.Range = PrintRange::PageRange;
        break;
    // Any other range prints all pages.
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
