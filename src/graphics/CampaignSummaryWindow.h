#pragma once

// "Campaign summary": a child window with one row per measurement of a campaign, each
// evaluated with its own setup. The table sorts by any column, marks the critical row
// (the shortest lifetime), opens a measurement's graph window on a double click, and
// exports the rows as CSV or as a PDF summary. While the measurements are evaluated a
// progress bar with Cancel stands above the table.

#include "document/CampaignRow.h"

#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace talvero {

class CampaignTableModel;
class Interaction;

class CampaignSummaryWindow : public QWidget {
    Q_OBJECT
public:
    CampaignSummaryWindow(int windowNumber, Interaction* ui, QWidget* parent = nullptr);
    ~CampaignSummaryWindow() override;

    // What a double click on a stored measurement's row does.
    void SetOpenMeasurement(std::function<void(MeasurementKey)> open) { open_ = std::move(open); }
    // Writes the rows as a PDF summary; an error text when it fails.
    using PdfWriter = std::function<QString(const QString& path, const QList<CampaignRow>& rows)>;
    void SetPdfWriter(PdfWriter writer) { pdf_ = std::move(writer); }

    // Evaluates the measurements one after the other, the rows appearing as they come;
    // false when Cancel (or closing the window) stopped it. The rows done stay.
    bool Run(const QList<CampaignMeasurement>& measurements, bool discardImplausible);
    // Shows rows evaluated elsewhere.
    void ShowRows(QList<CampaignRow> rows);
    bool Running() const { return running_; }
    // Wide enough for the table's columns when the MDI area first shows the window.
    QSize sizeHint() const override { return {1000, 420}; }

    QTableView* table() const { return table_; }
    CampaignTableModel* model() const { return model_; }
    QPushButton* csvButton() const { return csvButton_; }
    QPushButton* pdfButton() const { return pdfButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QProgressBar* progressBar() const { return progress_; }
    QLabel* summaryLabel() const { return summary_; }

    // The commands of the buttons and of a double click on a row of the view.
    void ExportCsv();
    void PdfSummary();
    void OpenViewRow(int viewRow);
    void Cancel() { cancel_ = true; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void UpdateSummary(const QString& prefix = QString());

    Interaction* ui_;
    std::unique_ptr<Interaction> ownUi_;
    CampaignTableModel* model_;
    QSortFilterProxyModel* proxy_;
    QTableView* table_;
    QLabel* summary_;
    QProgressBar* progress_;
    QPushButton* cancelButton_;
    QPushButton* csvButton_;
    QPushButton* pdfButton_;
    std::function<void(MeasurementKey)> open_;
    PdfWriter pdf_;
    bool running_ = false;
    bool cancel_ = false;
    bool closeAfterRun_ = false;
};

} // namespace talvero
