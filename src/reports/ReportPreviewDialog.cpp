/*
 * Shows a report in a modal preview window with page, zoom, print and PDF-save controls. Every
 * output goes through the one ReportRender callable. The preview widget asks for a painting
 * through paintRequested, which Paint renders onto the preview's printer. Printing renders onto
 * that same member printer after the print dialog. Saving hands the render to WriteReportPdf
 * together with the PdfAbout and, when asked for, the PDF bytes from the graph callable. The page
 * spin box and the page-count label follow the preview through previewChanged and ShowPage. Error
 * messages, the notice of a saved file and the running of the dialogs all go through the
 * Interaction.
 */
#include "reports/ReportPreviewDialog.h"

#include "data/PdfPrintTarget.h"
#include "reports/ReportOutput.h"
#include "ui/HelpPages.h"
#include "ui/Interaction.h"
#include "ui/NoticeLine.h"
#include "ui/PrintTarget.h"
#include "ui/ScreenFit.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

namespace talvero::report {

// Delegates to the general constructor. The input is captured through a shared_ptr, so every copy
// of the std::function shares one copy of the measurement, and the render does not depend on the
// caller's input after construction.
ReportPreviewDialog::ReportPreviewDialog(const EvaluationReportInput& input,
                                         Interaction& interaction, QWidget* parent,
                                         GraphPagesPdf graphs)
    : ReportPreviewDialog(
          // The dialog keeps its own copy of the measurement.
          [input = std::make_shared<const EvaluationReportInput>(input)](
              QPagedPaintDevice* device) { return RenderEvaluationReport(device, *input); },
          input.DataFileName, EvaluationReportAbout(input), interaction, parent,
          std::move(graphs)) {}

// printer_ is a member rather than a local, so the settings chosen in one print dialog are there
// for the next print. It is constructed before the preview widget, which is given its address.
ReportPreviewDialog::ReportPreviewDialog(ReportRender render, const QString& dataFileName,
                                         const PdfAbout& about, Interaction& interaction,
                                         QWidget* parent, GraphPagesPdf graphs)
    : QDialog(parent), render_(std::move(render)), dataFileName_(dataFileName), about_(about),
      graphs_(std::move(graphs)), interaction_(interaction), printer_(QPrinter::HighResolution) {
    setWindowTitle(QStringLiteral("Report Preview"));
    AddHelpKey(*this, HelpTopic::Report, &interaction_);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // A page at its natural size where the screen has room; on a small screen the whole
    // window, scroll bars and grip included, stays on it.
    OpenFittedToScreen(*this, QSize(900, 1000));
    // Runs before the preview widget is created, so the widget's first painting already has the
    // report's page layout.
    PrepareReportPrinter(printer_);

    preview_ = new QPrintPreviewWidget(&printer_, this);
    // updatePreview emits paintRequested for each repaint, and Paint renders the whole report onto
    // the printer the widget passes in.
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, &ReportPreviewDialog::Paint);
    // Keeps the spin box range and the " of n " label in step whenever the preview changes, for
    // example after a repaint gives a new page count.
    connect(preview_, &QPrintPreviewWidget::previewChanged, this,
            &ReportPreviewDialog::UpdatePageControls);

    auto* bar = new QToolBar(this);
    // The slot may be a member-function pointer or a lambda, and auto lets connect take either.
    // SP_CustomBase serves as the "no icon" value. The tooltip adds the shortcut in brackets when
    // there is one.
    const auto add = [&](const QString& text, QStyle::StandardPixmap icon, const QKeySequence& key,
                         auto slot) {
        // Actions without a fitting standard icon show their text.
        QAction* action = icon == QStyle::SP_CustomBase
                              ? bar->addAction(text)
                              : bar->addAction(style()->standardIcon(icon), text);
        action->setShortcut(key);
        action->setToolTip(key.isEmpty() ? text : text + " (" + key.toString() + ")");
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(QStringLiteral("Print..."), QStyle::SP_CustomBase, QKeySequence::Print,
        &ReportPreviewDialog::PrintReport);
    add(QStringLiteral("Save as PDF..."), QStyle::SP_CustomBase, QKeySequence::Save,
        &ReportPreviewDialog::SaveAsPdf);
    // saveWithGraphs_ stays null without a graph callable, and SaveWithGraphsAction then returns
    // null.
    if (graphs_)
        saveWithGraphs_ = add(QStringLiteral("Save as PDF with graphs..."), QStyle::SP_CustomBase,
                              QKeySequence(), &ReportPreviewDialog::SaveAsPdfWithGraphs);
    bar->addSeparator();
    add(QStringLiteral("First page"), QStyle::SP_MediaSkipBackward, QKeySequence(Qt::Key_Home),
        [this] { ShowPage(1); });
    add(QStringLiteral("Previous page"), QStyle::SP_MediaSeekBackward, QKeySequence(Qt::Key_PageUp),
        [this] { ShowPage(CurrentPage() - 1); });
    // The maximum is set in UpdatePageControls once the page count is known. With keyboard
    // tracking off, typing "12" emits one valueChanged when the edit is done, instead of jumping
    // to page 1 and then to page 12.
    pageBox_ = new QSpinBox(bar);
    pageBox_->setMinimum(1);
    pageBox_->setKeyboardTracking(false);
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int page) { ShowPage(page); });
    bar->addWidget(pageBox_);
    pageCountLabel_ = new QLabel(bar);
    bar->addWidget(pageCountLabel_);
    add(QStringLiteral("Next page"), QStyle::SP_MediaSeekForward, QKeySequence(Qt::Key_PageDown),
        [this] { ShowPage(CurrentPage() + 1); });
    add(QStringLiteral("Last page"), QStyle::SP_MediaSkipForward, QKeySequence(Qt::Key_End),
        [this] { ShowPage(PageCount()); });
    bar->addSeparator();
    add(QStringLiteral("Zoom in"), QStyle::SP_CustomBase, QKeySequence::ZoomIn,
        &ReportPreviewDialog::ZoomIn);
    add(QStringLiteral("Zoom out"), QStyle::SP_CustomBase, QKeySequence::ZoomOut,
        &ReportPreviewDialog::ZoomOut);
    add(QStringLiteral("100 %"), QStyle::SP_CustomBase, QKeySequence(), [this] {
        preview_->setZoomMode(QPrintPreviewWidget::CustomZoom);
        preview_->setZoomFactor(1.0);
    });
    add(QStringLiteral("Fit width"), QStyle::SP_CustomBase, QKeySequence(),
        [this] { preview_->fitToWidth(); });
    add(QStringLiteral("Whole page"), QStyle::SP_CustomBase, QKeySequence(),
        [this] { preview_->fitInView(); });
    bar->addSeparator();
    add(QStringLiteral("Close"), QStyle::SP_CustomBase, QKeySequence(), &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(preview_, 1);
    // What the last save wrote and where, with the file to open.
    notice_ = new NoticeLine(this);
    notice_->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(notice_);
    // The report opens at its natural size, as it will come out of the printer.
    preview_->setZoomMode(QPrintPreviewWidget::CustomZoom);
    preview_->setZoomFactor(1.0);
    // Emits the first paintRequested. Until it does, the page count is 0, so ShowPage does
    // nothing.
    preview_->updatePreview();
}

int ReportPreviewDialog::PageCount() const {
    return preview_->pageCount();
}
int ReportPreviewDialog::CurrentPage() const {
    return preview_->currentPage();
}

// Called for every repaint of the preview, so an error message appears for each repaint that
// fails, not only the first one.
void ReportPreviewDialog::Paint(QPrinter* printer) {
    if (!render_(printer))
        interaction_.message(MessageKind::Error,
                             QStringLiteral("The report could not be drawn on this printer."));
}

// The blocker stops setValue from emitting valueChanged, which would call ShowPage and come back
// here. Maximum and value are at least 1, so with 0 pages the spin box still has a valid range
// while the label reads " of 0 ".
void ReportPreviewDialog::UpdatePageControls() {
    const QSignalBlocker block(pageBox_);
    pageBox_->setMaximum(std::max(1, PageCount()));
    pageBox_->setValue(std::max(1, CurrentPage()));
    pageCountLabel_->setText(QStringLiteral(" of %1 ").arg(PageCount()));
}

// Requests outside the page range are clamped. On a 5-page report, Next on page 5 asks for 6 and
// stays on 5, and Previous on page 1 asks for 0 and stays on 1.
void ReportPreviewDialog::ShowPage(int page) {
    if (PageCount() < 1) return;
    preview_->setCurrentPage(std::clamp(page, 1, PageCount()));
    UpdatePageControls();
}

void ReportPreviewDialog::ZoomIn() {
    preview_->zoomIn(1.25);
}
void ReportPreviewDialog::ZoomOut() {
    preview_->zoomOut(1.25);
}

void ReportPreviewDialog::PrintReport() {
    QPrintDialog dialog(&printer_, this);
    dialog.setWindowTitle(QStringLiteral("Print report"));
    // After acceptance, PrepareReportPrinter(printer_, true) keeps the paper the dialog chose
    // instead of setting A4 again.
    if (interaction_.execDialog(dialog) != QDialog::Accepted) return;
    // The dialog may have chosen another paper; the report follows the printer's.
    PrepareReportPrinter(printer_, true);
    // "Print to File (PDF)" chosen: the file is put in place only when whole.
    const QString chosenFile = printer_.outputFileName();
    // chosenFile is read before the redirect and written back at 216. The render runs between
    // RedirectPdfOutput and FinishPdfOutput. A failed render passes its message in, and an empty
    // result means nothing needs to be shown.
    const auto pdf = RedirectPdfOutput(printer_);
    const QString error = FinishPdfOutput(
        pdf.get(),
        render_(&printer_) ? QString() : QStringLiteral("The report could not be printed."));
    printer_.setOutputFileName(chosenFile); // the next print dialog offers the same file
    if (!error.isEmpty()) interaction_.message(MessageKind::Error, error);
    // Repaints the preview so that it follows a paper size the print dialog may have changed.
    preview_->updatePreview();
}

void ReportPreviewDialog::SaveAsPdf() {
    SavePdf(false);
}

void ReportPreviewDialog::SaveAsPdfWithGraphs() {
    SavePdf(true);
}

// The suggested name comes from the data file's complete base name. "a.b.dat" gives "a.b.pdf" or
// "a.b with graphs.pdf", and no data file gives "report.pdf".
void ReportPreviewDialog::SavePdf(bool withGraphs) {
    const QString base = dataFileName_.isEmpty() ? QStringLiteral("report")
                                                 : QFileInfo(dataFileName_).completeBaseName();
    const QString suggested =
        base + (withGraphs ? QStringLiteral(" with graphs.pdf") : QStringLiteral(".pdf"));
    const QString path = interaction_.saveFileName(
        withGraphs ? QStringLiteral("Save as PDF with graphs") : QStringLiteral("Save as PDF"),
        suggested, QStringLiteral("PDF files (*.pdf)"), QStringLiteral("pdf"));
    // Nothing is written when no path comes back.
    if (path.isEmpty()) return;
    QString error;
    QList<QByteArray> appended;
    // Without a graph callable, a save with graphs writes the report alone.
    if (withGraphs && graphs_) {
        const QByteArray pages = graphs_(&error);
        // An empty array stops the save before any file is touched, and the callable's error text
        // follows the message.
        if (pages.isEmpty()) {
            interaction_.message(
                MessageKind::Error,
                QStringLiteral("The graph pages could not be made.\n%1").arg(error));
            return;
        }
        appended << pages;
    }
    // The render runs again for the file, separately from the preview's painting. The graph pages
    // follow the report's own pages.
    if (!WriteReportPdf(path, render_, about_, &error, appended)) {
        interaction_.message(MessageKind::Error,
                             QStringLiteral("The report could not be saved as \"%1\".\n%2")
                                 .arg(QDir::toNativeSeparators(path), error));
        return;
    }
    // The absolute path names the file no matter what the working directory is.
    interaction_.notice(QStringLiteral("Report saved as %1"), QFileInfo(path).absoluteFilePath());
}

void ShowEvaluationReport(QWidget* parent, Interaction& interaction,
                          const EvaluationReportInput& input, GraphPagesPdf graphs) {
    // The dialog keeps its own copy of the measurement: too large for the stack.
    auto dialog =
        std::make_unique<ReportPreviewDialog>(input, interaction, parent, std::move(graphs));
    // Returns once the modal dialog is closed, and the unique_ptr then destroys the dialog.
    interaction.execDialog(*dialog);
}

void ShowReport(QWidget* parent, Interaction& interaction, ReportRender render,
                const QString& dataFileName, const PdfAbout& about, GraphPagesPdf graphs) {
    ReportPreviewDialog dialog(std::move(render), dataFileName, about, interaction, parent,
                               std::move(graphs));
    interaction.execDialog(dialog);
}

} // namespace talvero::report
