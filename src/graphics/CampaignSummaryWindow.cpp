/*
 * A child window that evaluates a campaign's measurements in time slices. Each slice's rows are
 * appended to a CampaignTableModel, which a sort proxy shows in a table view. Run drives the loop
 * and yields to the event loop between slices. It checks afterwards whether the window still
 * exists; Cancel and closeEvent only set flags the loop reads. The summary label, the CSV export
 * and the PDF writer callback all read the model's rows. Dialogs and messages go through an
 * Interaction, the window's own DialogInteraction when none is passed in.
 */
#include "graphics/CampaignSummaryWindow.h"

#include "data/FileAccess.h"
#include "data/NumberText.h"
#include "document/CampaignSummary.h"
#include "document/CampaignTable.h"
#include "graphics/CampaignTableModel.h"
#include "ui/Interaction.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace talvero {

namespace {

QString MeasurementsText(qsizetype count) {
    return CountedText(count, QStringLiteral("measurement"), QStringLiteral("measurements"));
}

// How long the evaluation runs before the window takes the rows and the user's clicks.
constexpr int SliceMs = 50;

} // namespace

CampaignSummaryWindow::CampaignSummaryWindow(int windowNumber, Interaction* ui, QWidget* parent)
    : QWidget(parent), ui_(ui), model_(new CampaignTableModel(this)),
      proxy_(new QSortFilterProxyModel(this)), table_(new QTableView(this)),
      summary_(new QLabel(this)), progress_(new QProgressBar(this)),
      cancelButton_(new QPushButton(QStringLiteral("Cancel"), this)),
      csvButton_(new QPushButton(QStringLiteral("Export CSV..."), this)),
      pdfButton_(new QPushButton(QStringLiteral("PDF summary..."), this)) {
    // Closing deletes the window, which is why Run checks a QPointer after it processes events.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("CampaignSummary%1").arg(windowNumber));
    setWindowTitle(QStringLiteral("Campaign summary"));
    if (!ui_) {
        // Without a given Interaction the window makes one and owns it; ui_ then points at it.
        ownUi_ = std::make_unique<DialogInteraction>(this);
        ui_ = ownUi_.get();
    }

    proxy_->setSourceModel(model_);
    // Sorting uses the values the model gives under SortRole, not the displayed text.
    proxy_->setSortRole(CampaignTableModel::SortRole);
    table_->setModel(proxy_);
    table_->setSortingEnabled(true);
    // Column -1 keeps the rows in the order they were appended, even though sorting is enabled.
    table_->sortByColumn(-1, Qt::AscendingOrder); // in the order evaluated until a click
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(false);
    table_->setWordWrap(false);
    // Each row is the font's height plus 6 pixels tall.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setStretchLastSection(true);
    // Widths from the headings, not from every cell: a window of a thousand rows opens
    // at once.
    for (int c = 0; c < CampaignColumnCount; ++c) {
        const QString heading = CampaignHeading(static_cast<CampaignColumn>(c));
        // A column is as wide as its heading plus 24 pixels of padding.
        table_->setColumnWidth(c, table_->fontMetrics().horizontalAdvance(heading) + 24);
    }
    // The critical row is bold: dates are measured in bold.
    QFont bold = table_->font();
    bold.setBold(true);
    const int dateWidth =
        QFontMetrics(bold).horizontalAdvance(QStringLiteral("88.88.8888 88:88:88")) + 16;
    table_->setColumnWidth(static_cast<int>(CampaignColumn::Begin), dateWidth);
    // End takes Begin's width because both hold the same kind of text.
    table_->setColumnWidth(static_cast<int>(CampaignColumn::End),
                           table_->columnWidth(static_cast<int>(CampaignColumn::Begin)));
    connect(table_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { OpenViewRow(index.row()); });

    // The progress bar and Cancel show only while Run is evaluating.
    progress_->setVisible(false);
    cancelButton_->setVisible(false);
    connect(cancelButton_, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(csvButton_, &QPushButton::clicked, this, [this] { ExportCsv(); });
    connect(pdfButton_, &QPushButton::clicked, this, [this] { PdfSummary(); });

    auto* top = new QHBoxLayout;
    top->addWidget(summary_, 1);
    top->addWidget(progress_);
    top->addWidget(cancelButton_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(csvButton_);
    buttons->addWidget(pdfButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);
    resize(sizeHint());
    // The label starts with the count for the still-empty model.
    UpdateSummary();
}

CampaignSummaryWindow::~CampaignSummaryWindow() = default;

void CampaignSummaryWindow::ShowRows(QList<CampaignRow> rows) {
    // The model resets and works out its critical row again, and the label follows.
    model_->SetRows(std::move(rows));
    UpdateSummary();
}

bool CampaignSummaryWindow::Run(const QList<CampaignMeasurement>& measurements,
                                bool discardImplausible) {
    const int total = static_cast<int>(measurements.size());
    // running_ makes closeEvent wait for the loop. cancel_ is cleared so that a Cancel from an
    // earlier run does not stop this one.
    running_ = true;
    cancel_ = false;
    // The maximum is at least 1, so an empty list still gives the progress bar a valid range.
    progress_->setRange(0, std::max(total, 1));
    progress_->setValue(0);
    progress_->setVisible(true);
    cancelButton_->setVisible(true);
    csvButton_->setEnabled(false);
    pdfButton_->setEnabled(false);
    // The pointer becomes null if the window is deleted while events are processed.
    QPointer<CampaignSummaryWindow> alive(this);
    QElapsedTimer slice;
    slice.start();
    QList<CampaignRow> pending;
    int done = 0;
    for (const CampaignMeasurement& measurement : measurements) {
        pending.append(SummariseMeasurement(measurement, discardImplausible));
        ++done;
        // Rows gather until 50 ms have passed or the last measurement is done. At 10 ms per
        // measurement a batch holds about five rows, and the last measurement always flushes its
        // batch.
        if (slice.elapsed() < SliceMs && done < total) continue;
        model_->AppendRows(pending);
        pending.clear();
        progress_->setValue(done);
        UpdateSummary(
            QStringLiteral("Evaluating %1 of %2. ").arg(done).arg(MeasurementsText(total)));
        // Processing events lets the view repaint and lets Cancel and close clicks arrive. Either
        // can set cancel_, and a close can delete the window.
        QCoreApplication::processEvents();
        // After the window has been deleted, no member may be touched, so the function returns at
        // once.
        if (!alive) return false;
        slice.restart();
        // Cancel is checked after the batch has been appended, so every row already evaluated
        // stays.
        if (cancel_) break;
    }
    model_->AppendRows(pending);
    running_ = false;
    progress_->setVisible(false);
    cancelButton_->setVisible(false);
    csvButton_->setEnabled(true);
    pdfButton_->setEnabled(true);
    // If Cancel arrives during the final processEvents, done equals total but the run is still
    // reported as cancelled.
    const bool complete = done == total && !cancel_;
    UpdateSummary(
        complete
            ? QString()
            : QStringLiteral("Cancelled after %1 of %2. ").arg(done).arg(MeasurementsText(total)));
    // A close asked for during the run is carried out now that running_ is false, so closeEvent
    // accepts it.
    if (closeAfterRun_) {
        // In the MDI area the frame closes with it.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            frame->close();
        else
            close();
    }
    return complete;
}

void CampaignSummaryWindow::UpdateSummary(const QString& prefix) {
    const QList<CampaignRow>& rows = model_->Rows();
    // The text is the prefix and the row count, then the failed rows, then the critical row,
    // always ending in a full stop.
    QString text = prefix + MeasurementsText(rows.size());
    const auto failed =
        std::count_if(rows.begin(), rows.end(), [](const CampaignRow& r) { return r.Failed(); });
    if (failed > 0) text += QStringLiteral(", %1 without a result").arg(failed);
    if (const std::optional<int> critical = model_->Critical()) {
        // The critical index refers to the model's rows, not to the sorted view.
        const CampaignRow& row = rows[*critical];
        text += QStringLiteral("; shortest lifetime %1 years: recorder %2, measurement %3")
                    .arg(LifetimeText(row.Lifetime()))
                    .arg(row.SerialNo)
                    .arg(row.MeasNo);
    }
    summary_->setText(text + QLatin1Char('.'));
}

void CampaignSummaryWindow::OpenViewRow(int viewRow) {
    const QModelIndex source = proxy_->mapToSource(proxy_->index(viewRow, 0));
    // Nothing happens for a view row outside the table or when no open callback is set.
    if (!source.isValid() || !open_) return;
    const CampaignRow& row = model_->Rows()[source.row()];
    // A row without a Key has no stored measurement to open.
    if (row.Key) open_(*row.Key);
}

void CampaignSummaryWindow::ExportCsv() {
    const QString path =
        ui_->saveFileName(QStringLiteral("Export CSV"), QStringLiteral("campaign.csv"),
                          QStringLiteral("CSV files (*.csv)"), QStringLiteral("csv"));
    // An empty path means the user cancelled the file dialog.
    if (path.isEmpty()) return;
    // The write returns an error text, which is empty on success.
    const QString error = TryWriteFileSafely(path, CampaignCsv(model_->Rows()));
    if (!error.isEmpty()) {
        ui_->message(MessageKind::Error, error);
        return;
    }
    ui_->notice(QStringLiteral("Campaign table exported to %1"), path);
}

void CampaignSummaryWindow::PdfSummary() {
    // Without a writer the button does nothing.
    if (!pdf_) return;
    const QString path =
        ui_->saveFileName(QStringLiteral("PDF summary"), QStringLiteral("campaign.pdf"),
                          QStringLiteral("PDF files (*.pdf)"), QStringLiteral("pdf"));
    if (path.isEmpty()) return;
    const QString error = pdf_(path, model_->Rows());
    if (!error.isEmpty()) {
        ui_->message(MessageKind::Error, error);
        return;
    }
    ui_->notice(QStringLiteral("Campaign summary saved as %1"), path);
}

void CampaignSummaryWindow::closeEvent(QCloseEvent* event) {
    // The evaluation loop still runs on this window: it stops first, then closes it.
    if (running_) {
        cancel_ = true;
        closeAfterRun_ = true;
        // Ignoring the event keeps the window open; Run closes it once the loop has stopped.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace talvero
