#pragma once

// The preview of the evaluation report: page through it, zoom, print it, save it as PDF.

#include "document/EvaluationReportInput.h"
#include "reports/ReportOutput.h"

#include <QDialog>
#include <QPrinter>

class QAction;
class QLabel;
class QPrintPreviewWidget;
class QSpinBox;

namespace talvero {
class Interaction;
}

namespace talvero::report {

class ReportPreviewDialog : public QDialog {
    Q_OBJECT
public:
    ReportPreviewDialog(const EvaluationReportInput& input, Interaction& interaction,
                        QWidget* parent = nullptr);
    // Any report: render paints it, and the PDF offered is named after the data file.
    ReportPreviewDialog(ReportRender render, const QString& dataFileName, Interaction& interaction,
                        QWidget* parent = nullptr);

    QPrintPreviewWidget* Preview() const { return preview_; }
    int PageCount() const;
    int CurrentPage() const;

    // The actions of the toolbar, for the menu-less keyboard user and for tests.
    void SaveAsPdf();
    void PrintReport();
    void ShowPage(int page);
    void ZoomIn();
    void ZoomOut();

private:
    void Paint(QPrinter* printer);
    void UpdatePageControls();

    ReportRender render_;
    QString dataFileName_;
    Interaction& interaction_;
    QPrinter printer_;
    QPrintPreviewWidget* preview_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    QLabel* pageCountLabel_ = nullptr;
};

// Shows the report in its preview window, modally through the interaction.
void ShowEvaluationReport(QWidget* parent, Interaction& interaction,
                          const EvaluationReportInput& input);
void ShowReport(QWidget* parent, Interaction& interaction, ReportRender render,
                const QString& dataFileName);

} // namespace talvero::report
