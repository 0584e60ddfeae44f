#include "graphics/GraphPrintCommand.h"

#include "data/PdfPrintTarget.h"
#include "graphics/PagedGraphWindow.h"
#include "ui/Interaction.h"
#include "ui/PrintTarget.h"

#include <QPrintDialog>
#include <QPrinter>

namespace talvero {

void PreparePrintDialog(QPrintDialog& dialog, const PagedGraphWindow& window) {
    const int pages = std::max(1, window.PageCount());
    dialog.setMinMax(1, pages);
    dialog.setFromTo(1, pages);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    // "Print to File (PDF)" stays offered: without it a machine without a printer has an
    // empty printer field, and the printer set to a PDF file is turned into no printer.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintSelection |
                      QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize);
    if (QPrinter* printer = dialog.printer()) printer->setCopyCount(1);
}

QString RunPrintCommand(PagedGraphWindow& window, Interaction& ui, QPrinter& printer) {
    QPrintDialog dialog(&printer, &window);
    PreparePrintDialog(dialog, window);
    if (ui.execDialog(dialog) != QDialog::Accepted) return QString();
    const auto pdf = RedirectPdfOutput(printer);
    const QString error =
        FinishPdfOutput(pdf.get(), window.PrintPages(printer, PrintRequestFromPrinter(printer)));
    if (!error.isEmpty()) ui.message(MessageKind::Error, error);
    return error;
}

} // namespace talvero
