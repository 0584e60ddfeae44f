#pragma once

// A graph window that shows one measurement as a series of graph pages, one at a time:
// paging through the graph kinds it offers, printing of the page shown or of a job of
// several pages. What each kind shows comes from the window that derives from this one.

#include "document/MatrixGraphData.h"
#include "document/PrintOrder.h"
#include "graphics/GraphWindow.h"

#include <QByteArray>
#include <functional>
#include <memory>

class QPrinter;

namespace talvero {

class PagedGraphWindow : public GraphWindow {
    Q_OBJECT
public:
    ~PagedGraphWindow() override;

    // The graph kinds offered, and what the page of a kind shows.
    virtual const PageList& Pages() const = 0;
    virtual MatrixGraph GraphContent(PageKind kind) const = 0;

    // --- paging: the kind each command would show
    PageKind NextPage() const { return Pages().Next(shownKind_); }
    PageKind PreviousPage() const { return Pages().Previous(shownKind_); }
    PageKind FirstPage() const { return Pages().First(); }
    PageKind LastPage() const { return Pages().Last(); }
    // Show the next / previous / first / last page; redraws only when the kind changes.
    // True when it changed.
    bool ShowNextPage() override { return ShowKind(NextPage()); }
    bool ShowPreviousPage() override { return ShowKind(PreviousPage()); }
    bool ShowFirstPage() override { return ShowKind(FirstPage()); }
    bool ShowLastPage() override { return ShowKind(LastPage()); }

    // The kind of the page shown.
    PageKind ShownKind() const { return shownKind_; }
    void SetShownKind(PageKind kind) { shownKind_ = kind; }
    int PageCount() const { return Pages().Count(); }
    const QList<PageKind>& PageKinds() const { return Pages().Kinds; }
    // 1-based number of the page shown in the page list.
    int CurrentPageNumber() const {
        return static_cast<int>(Pages().Kinds.indexOf(shownKind_)) + 1;
    }

    // Closes the page and builds the page of the current kind anew.
    virtual void RedrawGraph();
    // The content with its page number, as printed and as shown.
    MatrixGraph PrintedContent(PageKind kind) const;
    MatrixGraph ScreenContent(PageKind kind) const;

    // The count axis of the page shown, logarithmic as the page has it or linear; turning
    // the page brings the page's own axes back.
    bool HasCountAxis() const override;
    void ToggleCountAxis() override;
    bool LinearCountAxis() const { return linearCounts_; }
    void ResetAxes() override;

    // --- printing
    // One job of several pages: begin, then per page set the kind and print, then end
    // (which shows the page of the current kind on screen again).
    void BeginPrintJob(QPrinter& printer);
    bool PrintJobPage();
    bool EndPrintJob();
    // The whole "Print..." after its dialog: the pages of the request in one job; the
    // kind shown is restored. An error text when the printer failed.
    QString PrintPages(QPrinter& printer, const PrintRequest& request);
    // Every page as "Print..." prints them all, as a PDF of landscape A4 pages in memory;
    // empty, with the reason in error, when it could not be made.
    QByteArray AllPagesPdf(QString* error) const;

protected:
    // windowNumber comes from the main window's WindowCounter.
    PagedGraphWindow(int windowNumber, Interaction* ui, QWidget* parent);
    // The page of the current kind.
    PageCallback ScreenPage() const override;
    PageCallback OwnPage() const override;

private:
    bool ShowKind(PageKind kind);

    PageKind shownKind_ = 0;
    bool linearCounts_ = false;
    std::unique_ptr<GraphPrintJob> job_;
};

// The window's pages as a PDF, made when asked (for a report that takes them along);
// nothing once the window is closed.
std::function<QByteArray(QString* error)> AllPagesPdfOf(PagedGraphWindow& window);

// Reads what the user chose in a print dialog on the printer into a print request.
PrintRequest PrintRequestFromPrinter(const QPrinter& printer);

} // namespace talvero
