#pragma once

// Where a print goes. Without an installed printer the program prints into a PDF file:
// a print without a dialog ("Print graph") asks for it the way every file is saved
// (default suffix, question before replacing); a print dialog offers it as its "Print to
// File (PDF)" with the file name filled in, and asks itself before replacing a file.
// Every PDF a print writes is written beside the file and replaces it only when whole: one
// path for "Print graph", "Print..." of the Data menu and of a graph page, and the
// report's "Print...".

#include <QString>
#include <memory>

class QPrinter;

namespace talvero {

class Interaction;
class PdfPrintTarget;

// True when the printer can print on paper: a printer is installed.
bool PrinterInstalled();

// Without an installed printer: asks for the PDF file and points the printer at it; false
// when the user cancelled. With a printer nothing is asked and the result is true.
bool ChoosePdfWithoutPrinter(QPrinter& printer, Interaction& ui, const QString& caption,
                             const QString& proposed);

// Before a print dialog, without an installed printer: the printer writes a PDF file of
// the proposed name in the documents folder, which the dialog shows and lets the user
// change. With a printer nothing changes.
void OfferPdfWithoutPrinter(QPrinter& printer, const QString& proposed);

// Called once the print is settled (after its dialog, if any), before anything is printed:
// a printer set to write a PDF file writes it through the returned target, whose Finish()
// puts the file in place. None when the printer prints on paper.
std::unique_ptr<PdfPrintTarget> RedirectPdfOutput(QPrinter& printer);

// Ends a print that went into the target (none: on paper), given what the print said:
// the error to show, empty when the file is in place or nothing was printed (a cancel).
// A folder where no file can be made is named with the system's reason.
QString FinishPdfOutput(PdfPrintTarget* target, const QString& printFailure);

} // namespace talvero
