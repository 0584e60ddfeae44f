#include "graphics/GraphPrintCommand.h"

#include "graphics/PagedGraphWindow.h"
#include "ui/Interaction.h"

#include <QPrintDialog>
#include <QPrinter>

namespace talvero {

void PreparePrintDialog(QPrintDialog& dialog, const PagedGraphWindow& window) {
    const int pages = std::max(1, window.PageCount());
    dialog.setMinMax(1, pages);
    dialog.setFromTo(1, pages);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintSelection |
                      QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize);
    if (QPrinter* printer = dialog.printer()) printer->setCopyCount(1);
}

QString RunPrintCommand(PagedGraphWindow& window, Interaction& ui, QPrinter& printer) {
    QPrintDialog dialog(&printer, &window);
    PreparePrintDialog(dialog, window);
    if (ui.execDialog(dialog) != QDialog::Accepted) return QString();
    const QString error = window.PrintPages(printer, PrintRequestFromPrinter(printer));
    if (!error.isEmpty()) ui.message(MessageKind::Error, error);
    return error;
}

} // namespace talvero
