// "&Campaign summary..." of the "&Evaluation" menu: the user chooses stored measurements,
// and a window shows each evaluated with its own evaluation setup, side by side.

#include "data/DateTimeText.h"
#include "database/CampaignChoiceDialog.h"
#include "database/DataModule.h"
#include "document/CampaignArchive.h"
#include "graphics/CampaignLifetimeChart.h"
#include "graphics/CampaignSummaryWindow.h"
#include "graphics/Child2DGraphs.h"
#include "graphics/GraphPage.h" // Child2DGraphs.h hands out a QPointer to it
#include "reports/CampaignReport.h"
#include "shell/MainWindow.h"

namespace talvero {

void TfrmMain::CampaignSummaryClick() {
    RunCommand([this] {
        QList<MatrixRow> rows;
        {
            CampaignChoiceDialog choice(*dataModule_, this);
            if (ui_.execDialog(choice) != QDialog::Accepted) return;
            rows = choice.chosenRows();
        }
        // When nothing is chosen, no window opens.
        if (rows.isEmpty()) return;
        const QList<CampaignMeasurement> measurements = ArchiveCampaign(*dataModule_, rows);
        auto* window = new CampaignSummaryWindow(NextWindowNumber(), &ui_);
        // Only the key is captured, and the row is looked up again at click time, because the
        // measurement may have been removed from the database since the summary opened.
        window->SetOpenMeasurement([this](MeasurementKey key) {
            RunCommand([this, key] {
                const std::optional<MatrixRow> row =
                    dataModule_->FindMatrix(key.SerialNo, key.MeasNo);
                if (!row)
                    throw ConvertError(QStringLiteral("Measurement no. %1 of recorder no. %2 no "
                                                      "longer exists in the database.")
                                           .arg(key.MeasNo)
                                           .arg(key.SerialNo));
                OpenStoredMeasurement(*row);
            });
        });
        // Returns the text that WriteCampaignReportPdf left in error, which starts out empty.
        window->SetPdfWriter([](const QString& path, const QList<CampaignRow>& summary) {
            report::CampaignReportInput input;
            input.Rows = summary;
            input.PrintDate = ToQDate(CurrentWallTime());
            // summary is captured by reference, so the chart must be painted during the
            // WriteCampaignReportPdf call, while the summary argument is still alive.
            input.Chart = [&summary](QPainter& painter, const QRectF& rect) {
                PaintCampaignLifetimes(painter, rect, summary);
            };
            QString error;
            report::WriteCampaignReportPdf(path, input, &error);
            return error;
        });
        // The window is shown before Run hands it the archived measurements and the current filter
        // setting.
        ShowChild(window);
        window->Run(measurements, filterOn_);
    });
}

} // namespace talvero
