#pragma once

// The matrix graphs window: one measurement as a series of graph pages, one at a time.
// It owns copies of the setup and the measurement, evaluates its copy and pages through
// the graph kinds the measurement offers. Put it into a QMdiSubWindow as its widget.

#include "data/Records.h"
#include "evaluation/EvaluationInput.h"
#include "graphics/GraphPage.h"
#include "graphics/MatrixGraphData.h"
#include "graphics/PrintOrder.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QPrinter;

namespace talvero {

class TfrmChild2DGraphs : public QWidget {
    Q_OBJECT
public:
    // input.Evals.EvalNo is the measurement's EVALNO (SERIALNO + MEASNO × 65535), of the
    // EVALS row the caller found or appended; windowNumber comes from the main window's
    // WindowCounter. Evaluates, builds the page list and shows the first page.
    TfrmChild2DGraphs(const SettingTyp& setup, const MeasurementData& data,
                      const EvaluationInput& input, int windowNumber, Interaction* ui = nullptr,
                      QWidget* parent = nullptr);
    ~TfrmChild2DGraphs() override;

    // --- evaluation and page list
    void RunEvaluation();
    void BuildPageList();
    // After the evaluation setup dialog, whatever its result: evaluate with the row as it
    // is now, rebuild the page list and show the first page.
    void Reevaluate(const EvaluationInput& input);
    const EvaluationStatus& Status() const { return status_; }

    // --- paging: the kind each command would show
    int NextPage() const { return pages_.Next(graphKind_); }
    int PreviousPage() const { return pages_.Previous(graphKind_); }
    int FirstPage() const { return pages_.First(); }
    int LastPage() const { return pages_.Last(); }
    // Show the next / previous / first / last page; redraws only when the kind changes.
    // True when it changed.
    bool ShowNextPage() { return ShowKind(NextPage()); }
    bool ShowPreviousPage() { return ShowKind(PreviousPage()); }
    bool ShowFirstPage() { return ShowKind(FirstPage()); }
    bool ShowLastPage() { return ShowKind(LastPage()); }

    int GraphKind() const { return graphKind_; }
    void SetGraphKind(int kind) { graphKind_ = kind; }
    int PageCount() const { return pages_.Count(); }
    const QList<int>& PageKinds() const { return pages_.Kinds; }
    // 1-based number of the page shown in the page list.
    int CurrentPageNumber() const { return static_cast<int>(pages_.Kinds.indexOf(graphKind_)) + 1; }
    const PageList& Pages() const { return pages_; }

    // Closes the page and builds the page of the current kind anew.
    void RedrawGraph();
    GraphPage* Page() const { return page_; }
    // What the page of a kind shows, from the window's records.
    MatrixGraph GraphContent(int kind) const;

    // --- records
    qint64 EvalNo() const { return evalKey_; }
    int WindowNumber() const { return windowNumber_; }
    int MeasNo() const { return static_cast<int>(evalKey_ / 65535); }
    const SettingTyp& Setup() const { return setup_; }
    // The evaluated copy: the plausibility filter may have zeroed cells of it.
    const MeasurementData& Data() const { return data_; }
    // The counts as stored in the measurement's file, untouched by the evaluation; the
    // matrix editor starts from these so that saving never writes filtered-out cells as 0.
    const MeasurementData& Recorded() const { return recorded_; }
    const EvaluationInput& Input() const { return input_; }
    // The matrix editor hands back the edited counts; RedrawGraph shows them.
    void SetMeasurement(const MeasurementData& data) { data_ = recorded_ = data; }

    // --- printing
    // The graph shown, alone on one landscape page; an error text when it fails.
    QString PrintGraphPage(QPrinter& printer);
    // One job of several pages: begin, then per page set the kind and print, then end
    // (which shows the page of the current kind on screen again).
    void BeginPrintJob(QPrinter& printer);
    bool PrintJobPage();
    bool EndPrintJob();
    // The whole "Print..." after its dialog: the pages of the request in one job; the
    // kind shown is restored. An error text when the printer failed.
    QString PrintPages(QPrinter& printer, const PrintRequest& request);

    // The MDI area sizes a new or cascaded child by its hint: the client area a graph
    // window opens with, and the least that still shows a graph.
    QSize sizeHint() const override { return QSize(435, 300); }
    QSize minimumSizeHint() const override { return QSize(240, 160); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool ShowKind(int kind);
    void BuildGraphPage();

    SettingTyp setup_;
    MeasurementData data_;
    MeasurementData recorded_;
    EvaluationInput input_;
    EvaluationStatus status_;
    PageList pages_;
    int windowNumber_;
    qint64 evalKey_; // EVALNO; beyond 32 bits for high measurement numbers
    int graphKind_ = 0;
    Interaction* ui_;
    QPointer<GraphPage> page_;
    std::unique_ptr<GraphPrintJob> job_;
};

// Reads what the user chose in a print dialog on the printer into a print request.
PrintRequest PrintRequestFromPrinter(const QPrinter& printer);

} // namespace talvero
