// graphs: every graph page of a measurement as PNG images and one PDF, drawn by the
// matrix graphs window's own drawing code from the same measurement document, for
// engineers who put the plots into their documents.

#include "EvaluationOptions.h"
#include "FileToolCommand.h"
#include "MeasurementOptions.h"
#include "TimeHistoryGraphs.h"
#include "ToolFiles.h"
#include "Zk3FileTool.h"
#include "data/PdfPrintTarget.h"
#include "document/MeasurementDocument.h"
#include "edition_zk3/Zk3MatrixGraphData.h"
#include "graphics/DrawMatrixGraph.h"
#include "graphics/GraphPage.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>
#include <memory>
#include <optional>
#include <vector>

namespace talvero::filetool {
namespace {

// Size of the PNG images: a large window, texts scaled to it as on screen.
const QSize ImageSize(1500, 1000);

// Lowercases the title and turns each run of characters outside a-z and 0-9 into one underscore.
// For example, "Amplitude / Frequency" gives "amplitude_frequency".
QString Slug(const QString& title) {
    return title.toLower().replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")),
                                   QStringLiteral("_"));
}

// Every page in one print job, as "Print..." of the window prints them.
QString PrintAllPages(const std::vector<MatrixGraph>& contents, QPrinter& printer) {
    GraphPrintJob job(printer, PrintJobTitle());
    bool ok = true;
    for (const MatrixGraph& content : contents) {
        auto page =
            CreatePrintPage(QStringLiteral("pPage1"), MatrixPageCallback(content), job.PageSize());
        // Stops at the first page that fails to print, leaving the later pages out.
        if (!job.PrintPage(*page)) {
            ok = false;
            break;
        }
    }
    // End() is evaluated first, so the job is always closed, even after a failed page.
    ok = job.End() && ok;
    // An empty string means success, as with the other error strings in this command.
    return ok ? QString() : QStringLiteral("The graphs could not be printed.");
}

// The pages of a measurement of either program, each with its kind, as its graphs window
// shows them.
struct GraphPages {
    // kinds[i] belongs to contents[i]; both lists are filled together.
    std::vector<PageKind> kinds;
    std::vector<MatrixGraph> contents;
};

const char* const Usage =
    "usage: talvero-file graphs FILE.VDT -o DIR [options]\n"
    "  --serialno N, --measno N     recorder and measurement number (default: from a file\n"
    "                               name such as 007B0002.VDT, else the file's recorder, 0)\n"
    "  --force N --weight KG/M --dist M --subspan M\n"
    "                               a measurement of TALVERO_ZK3: the bundle conductor's\n"
    "                               data; the graphs show the corrected matrix (for a\n"
    "                               measurement of TALVERO, --dist MM is the sensor-clamp\n"
    "                               distance of the evaluation options)\n"
    "\n";

// Returns 2 on a usage error, 1 when a folder or file cannot be written, and 0 when every PNG and
// the PDF exist.
int Run(const QStringList& arguments, CommandIO& io) {
    QStringList args = arguments;
    const auto serialNo = TakeOption(args, {QStringLiteral("--serialno")});
    const auto measNo = TakeOption(args, {QStringLiteral("--measno")});
    QString outDir;
    // -o counts only with a value after it. A bare -o is left in args and reported below as an
    // unknown option.
    const int o = static_cast<int>(args.indexOf(QStringLiteral("-o")));
    if (o >= 0 && o + 1 < args.size()) {
        outDir = args[o + 1];
        args.remove(o, 2);
    }
    // Takes the bundle and evaluation options out of args, leaving the file name and anything
    // unknown.
    const MeasurementOptions measurementOptions(args);
    for (const QString& arg : args)
        if (arg.startsWith(QLatin1Char('-'))) {
            io.err << "graphs: unknown option " << arg << "\n\n" << EvaluationOptionsHelp();
            return 2;
        }
    // A lone file name without -o gets its own hint instead of the general usage text.
    if (args.size() == 1 && outDir.isEmpty()) {
        io.err << "graphs: no output folder: give one with -o DIR (--help lists the options)\n";
        return 2;
    }
    if (args.size() != 1) {
        io.err << Usage << EvaluationOptionsHelp();
        return 2;
    }
    const QString path = args.first();

    // Filled inside the block below. The pages outlive the loaded file, which is freed at the end
    // of the block.
    GraphPages pages;
    std::optional<QString> notComputable;
    {
        // The records are large; they live on the heap.
        auto file = std::make_unique<LoadedFile>(LoadAnyMeasurement(path));
        if (file->program == Program::Zk3) {
            // The subspan matrix is corrected with the bundle options before any page is built
            // from it.
            CorrectZk3Measurement(file->zk3Setup, file->zk3Data, measurementOptions.ForZk3(path));
            const MeasurementKey key = KeyOfMeasurement(path, file->zk3Setup, serialNo, measNo);
            for (PageKind kind : zk3::BuildPageList().Kinds) {
                pages.kinds.push_back(kind);
                pages.contents.push_back(zk3::BuildMatrixGraph(zk3::Zk3GraphKindOfPage(kind),
                                                               file->zk3Setup, file->zk3Data, key));
            }
        } else {
            // ForTalvero throws if bundle options were given for a measurement of this kind.
            const EvaluationOptions options = measurementOptions.ForTalvero(path);
            const auto document = std::make_unique<MeasurementDocument>(
                KeyOfMeasurement(path, file->setup, serialNo, measNo), file->setup, file->data,
                options.Input, options.DiscardImplausible);
            // An evaluation that cannot be computed still gives its pages; the reason is printed
            // later.
            if (!document->Status().Computable) notComputable = document->Status().Reason;
            for (PageKind kind : document->Pages().Kinds) {
                pages.kinds.push_back(kind);
                pages.contents.push_back(document->GraphContent(GraphKindOfPage(kind)));
            }
        }
    }

    // Nothing has been written yet when this fails, so there is nothing to remove.
    if (!QDir().mkpath(outDir)) {
        io.err << "talvero-file: cannot create the folder " << outDir << "\n";
        return 1;
    }
    const QDir dir(outDir);
    const QString base = QFileInfo(path).completeBaseName();

    if (notComputable) io.out << "evaluation not computable: " << *notComputable << "\n";

    // Either every file is written or none is left: what a failed run wrote goes again.
    QStringList written;
    const auto failed = [&](const QString& error) {
        for (const QString& file : written)
            QFile::remove(file);
        io.err << "talvero-file: " << error << "\n";
        return 1;
    };
    for (std::size_t i = 0; i < pages.kinds.size(); ++i) {
        // The title is read for the file name before the content is moved into the page.
        MatrixGraph content = pages.contents[i];
        const QString name =
            QStringLiteral("%1_%2_%3.png").arg(base).arg(pages.kinds[i]).arg(Slug(content.Title));
        GraphPage page(QStringLiteral("pPage1"), QStringLiteral("pGraph1"),
                       MatrixPageCallback(std::move(content)), false);
        // Drawn off screen at ImageSize, so every PNG has the same size whatever the display.
        page.setAttribute(Qt::WA_DontShowOnScreen);
        page.resize(ImageSize);
        const QString error = page.SaveToFile(dir.filePath(name));
        // A failed image removes every image already written.
        if (!error.isEmpty()) return failed(error);
        written << dir.filePath(name);
    }

    // The printer writes in place to a name it is given: a private folder beside the PDF,
    // so no link or file planted in the output folder is followed.
    const QString pdfPath = dir.filePath(base + QStringLiteral("_graphs.pdf"));
    PdfPrintTarget pdf(pdfPath);
    // An empty part path leaves nowhere to print to, so the images written so far are removed.
    if (pdf.PartPath().isEmpty()) return failed(QStringLiteral("cannot write in %1").arg(outDir));
    QString error;
    {
        // The printer lives in its own scope, so it is gone before pdf.Finish() runs.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(pdf.PartPath());
        error = PrintAllPages(pages.contents, printer);
    }
    // Finish runs only after a successful print. Either failure removes the PNGs.
    if (error.isEmpty()) error = pdf.Finish();
    if (!error.isEmpty()) return failed(error);
    // Paths are listed only on full success, with the PDF last.
    for (const QString& file : written)
        io.out << file << "\n";
    io.out << pdfPath << "\n";
    return 0;
}

// Registered as needing a GUI, since the pages are drawn with widgets and a printer.
const FileToolCommand graphs("graphs",
                             "graphs FILE.VDT -o DIR  every graph page as PNG and all pages as "
                             "one PDF (evaluation options as for evaluate; a subspan measurement: "
                             "--force --weight --dist --subspan); FILE.THS: the time view and "
                             "the spectrum (--window KIND)",
                             true, [](const QStringList& args, CommandIO& io) {
                                 // --help anywhere in the arguments wins over everything else and
                                 // shows both the matrix and the time-history help.
                                 if (args.contains(QLatin1String("--help"))) {
                                     io.out << Usage << EvaluationOptionsHelp() << "\n"
                                            << TimeHistoryGraphsHelp;
                                     return 0;
                                 }
                                 // Time-history files go to their own code before any matrix
                                 // option is checked.
                                 if (IsTimeHistoryGraphs(args))
                                     return RunTimeHistoryGraphs(args, io);
                                 return Run(args, io);
                             });

} // namespace
} // namespace talvero::filetool
