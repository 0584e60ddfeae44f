#pragma once

// The preview of the evaluation report: page through it, zoom, print it, save it as PDF.

#include "document/EvaluationReportInput.h"
#include "reports/PdfDocument.h"
#include "reports/ReportOutput.h"

#include <QByteArray>
#include <QDialog>
#include <QPrinter>
#include <functional>

class QAction;
class QLabel;
class QPrintPreviewWidget;
class QSpinBox;

namespace talvero {
class Interaction;
class NoticeLine;
} // namespace talvero

namespace talvero::report {

// The graph pages of the report's measurement as one PDF, to follow the report in its
// file; an empty array with the reason in error when they could not be made.
using GraphPagesPdf = std::function<QByteArray(QString* error)>;

class ReportPreviewDialog : public QDialog {
    Q_OBJECT
public:
    ReportPreviewDialog(const EvaluationReportInput& input, Interaction& interaction,
                        QWidget* parent = nullptr, GraphPagesPdf graphs = {});
    // Any report: render paints it, and the PDF offered is named after the data file and
    // says of itself what about gives. With graphs, a PDF with them is offered too.
    ReportPreviewDialog(ReportRender render, const QString& dataFileName, const PdfAbout& about,
                        Interaction& interaction, QWidget* parent = nullptr,
                        GraphPagesPdf graphs = {});

    QPrintPreviewWidget* Preview() const { return preview_; }
    int PageCount() const;
    int CurrentPage() const;

    NoticeLine* Notice() const { return notice_; }
    QAction* SaveWithGraphsAction() const { return saveWithGraphs_; }

    // The actions of the toolbar, for the menu-less keyboard user and for tests.
    void SaveAsPdf();
    // The report and after it the graph pages of its measurement, in one file.
    void SaveAsPdfWithGraphs();
    void PrintReport();
    void ShowPage(int page);
    void ZoomIn();
    void ZoomOut();

private:
    void Paint(QPrinter* printer);
    void UpdatePageControls();
    void SavePdf(bool withGraphs);

    ReportRender render_;
    QString dataFileName_;
    PdfAbout about_;
    GraphPagesPdf graphs_;
    NoticeLine* notice_ = nullptr;
    QAction* saveWithGraphs_ = nullptr;
    Interaction& interaction_;
    QPrinter printer_;
    QPrintPreviewWidget* preview_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    QLabel* pageCountLabel_ = nullptr;
};

// Shows the report in its preview window, modally through the interaction.
void ShowEvaluationReport(QWidget* parent, Interaction& interaction,
                          const EvaluationReportInput& input, GraphPagesPdf graphs = {});
void ShowReport(QWidget* parent, Interaction& interaction, ReportRender render,
                const QString& dataFileName, const PdfAbout& about, GraphPagesPdf graphs = {});

} // namespace talvero::report
