/*
 * Decides where a print goes: with no printer installed, output becomes a PDF file, either chosen
 * by the user or proposed in the documents folder. RedirectPdfOutput then makes a PDF-writing
 * printer write to a PdfPrintTarget's part path, and FinishPdfOutput, called after printing, turns
 * the outcome into the error text to show.
 */
#include "ui/PrintTarget.h"

#include "data/PdfPrintTarget.h"
#include "ui/Interaction.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>

namespace talvero {

bool PrinterInstalled() {
    return !QPrinterInfo::defaultPrinter().isNull() || !QPrinterInfo::availablePrinters().isEmpty();
}

bool ChoosePdfWithoutPrinter(QPrinter& printer, Interaction& ui, const QString& caption,
                             const QString& proposed) {
    // A default printer or any available printer counts as installed.
    if (PrinterInstalled()) return true;
    const QString path = ui.saveFileName(caption, proposed, QStringLiteral("PDF file (*.pdf)"),
                                         QStringLiteral("pdf"));
    if (path.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return true;
}

void OfferPdfWithoutPrinter(QPrinter& printer, const QString& proposed) {
    if (PrinterInstalled()) return;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir(DocumentsFolder()).filePath(proposed));
}

std::unique_ptr<PdfPrintTarget> RedirectPdfOutput(QPrinter& printer) {
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return nullptr;
    auto target = std::make_unique<PdfPrintTarget>(printer.outputFileName());
    printer.setOutputFileName(target->PartPath());
    return target;
}

QString FinishPdfOutput(PdfPrintTarget* target, const QString& printFailure) {
    if (!target) return printFailure;
    // A target without a part path returns what its Finish says, ahead of any print failure.
    if (target->PartPath().isEmpty()) return target->Finish();
    if (!printFailure.isEmpty()) return printFailure;
    // Nothing printed, as on a cancel, gives an empty result without calling Finish.
    return target->Printed() ? target->Finish() : QString();
}

} // namespace talvero
