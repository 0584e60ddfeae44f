#pragma once

// "Print..." of a paged graph window: the print dialog offers the window's pages, the
// selection (the graph shown), copies and collation; everything chosen goes into one job.

#include <QString>

class QPrinter;
class QPrintDialog;

namespace talvero {

class Interaction;
class PagedGraphWindow;

// Pages 1..page count, all of them chosen, one copy; selection and collation offered.
void PreparePrintDialog(QPrintDialog& dialog, const PagedGraphWindow& window);

// Shows the dialog through the interaction and prints what was chosen into the printer;
// a PDF file chosen there (or before, without a printer) is put in place only when whole.
// An error text when printing failed (it is also shown as an error message); empty when
// printed or cancelled.
QString RunPrintCommand(PagedGraphWindow& window, Interaction& ui, QPrinter& printer);

} // namespace talvero
