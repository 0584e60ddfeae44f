// graphs FILE.THS: the two views of a time history as PNG images and one PDF of two
// pages, drawn by the time-history window's own drawing code without a window.

#include "TimeHistoryGraphs.h"

#include "ToolFiles.h"
#include "data/Errors.h"
#include "data/PdfPrintTarget.h"
#include "document/TimeHistoryGraph.h"
#include "edition_zk3/Zk3TimeHistGraph.h"
#include "graphics/DrawTimeHistory.h"
#include "graphics/GraphPage.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <memory>
#include <optional>

namespace talvero::filetool {

const char* const TimeHistoryGraphsHelp =
    "usage: talvero-file graphs FILE.THS -o DIR [--window KIND]\n\n"
    "  --window KIND  FFT window of the spectrum: none, parzen, hanning, welch or\n"
    "                 hamming (the program's default)\n";

namespace {

// The pixel size of each PNG view.
const QSize ImageSize(1500, 1000);
// The option's names of the FFT windows.
struct WindowName {
    const char* name;
    FftWindow window;
};
const WindowName WindowNames[] = {{"none", FftWindow::None},
                                  {"parzen", FftWindow::Parzen},
                                  {"hanning", FftWindow::Hanning},
                                  {"welch", FftWindow::Welch},
                                  {"hamming", FftWindow::Hamming}};

// The match is exact; the caller lower-cases the option value first, so HAMMING is accepted too.
std::optional<FftWindow> WindowNamed(const QString& name) {
    for (const WindowName& entry : WindowNames)
        if (name == QLatin1String(entry.name)) return entry.window;
    return std::nullopt;
}

} // namespace

// Tells a time-history graphs run from other graphs runs: true once any argument not starting with
// '-' ends in .THS in any case, option values included.
bool IsTimeHistoryGraphs(const QStringList& args) {
    for (const QString& arg : args)
        if (!arg.startsWith(QLatin1Char('-')) && arg.toUpper().endsWith(QLatin1String(".THS")))
            return true;
    return false;
}

int RunTimeHistoryGraphs(const QStringList& arguments, CommandIO& io) {
    QStringList args = arguments;
    QString outDir;
    FftWindow window = FftWindow::Hamming;
    // The option loop: -o or --window followed by a value is removed as a pair, so i stays put; a
    // trailing -o or --window with no value falls to the unknown-option branch; repeated options
    // keep the last value.
    for (int i = 0; i < args.size();) {
        const QString& arg = args[i];
        if ((arg == QLatin1String("-o") || arg == QLatin1String("--window")) &&
            i + 1 < args.size()) {
            if (arg == QLatin1String("-o")) {
                outDir = args[i + 1];
            } else {
                const std::optional<FftWindow> named = WindowNamed(args[i + 1].toLower());
                if (!named) {
                    io.err << "graphs: unknown FFT window " << args[i + 1] << "\n\n"
                           << TimeHistoryGraphsHelp;
                    return 2;
                }
                window = *named;
            }
            args.remove(i, 2);
        } else if (arg.startsWith(QLatin1Char('-'))) {
            io.err << "graphs: unknown option " << arg << "\n\n" << TimeHistoryGraphsHelp;
            return 2;
        } else {
            ++i;
        }
    }
    if (args.size() != 1 || outDir.isEmpty()) {
        io.err << TimeHistoryGraphsHelp;
        return 2;
    }
    const QString path = args.first();
    // The file is read before anything is created on disk.
    const auto file = std::make_unique<LoadedFile>(LoadAnyFile(path));

    if (!QDir().mkpath(outDir)) {
        io.err << "talvero-file: cannot create the folder " << outDir << "\n";
        return 1;
    }
    const QDir dir(outDir);
    const QString base = QFileInfo(path).completeBaseName();
    QStringList written;
    // On any later failure, the PNGs already written are removed so no partial set is left behind;
    // the folder itself stays.
    const auto failed = [&](const QString& error) {
        for (const QString& done : written)
            QFile::remove(done);
        io.err << "talvero-file: " << error << "\n";
        return 1;
    };

    // The subspan recorder's samples are 16-bit millimetres with their own axes.
    const auto build = [&](bool fft) {
        return file->program == Program::Zk3
                   ? zk3::BuildTimeHistoryGraph(file->zk3Setup, file->history, fft, window)
                   : BuildTimeHistoryGraph(file->setup, file->history, fft, window);
    };
    // Index 0 is the time view and index 1 the spectrum; only the first view's Curve.Problem is
    // printed, on standard output.
    const TimeHistoryGraph views[] = {build(false), build(true)};
    if (!views[0].Curve.Problem.isEmpty()) io.out << views[0].Curve.Problem << "\n";
    for (const TimeHistoryGraph& view : views) {
        const QString name =
            QStringLiteral("%1_%2.png")
                .arg(base, view.Fft ? QStringLiteral("fft") : QStringLiteral("time"));
        // Each view is drawn on a GraphPage kept off screen at ImageSize and saved; any error text
        // from SaveToFile stops the run.
        GraphPage page(QStringLiteral("pPage1"), QStringLiteral("pGraph1"),
                       TimeHistoryPageCallback(view), false);
        page.setAttribute(Qt::WA_DontShowOnScreen);
        page.resize(ImageSize);
        const QString error = page.SaveToFile(dir.filePath(name));
        if (!error.isEmpty()) return failed(error);
        written << dir.filePath(name);
    }

    const QString pdfPath = dir.filePath(base + QStringLiteral("_graphs.pdf"));
    PdfPrintTarget pdf(pdfPath);
    // An empty PartPath means nothing could be opened to print into, which is reported as the
    // folder not being writable.
    if (pdf.PartPath().isEmpty()) return failed(QStringLiteral("cannot write in %1").arg(outDir));
    bool printed = true;
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(pdf.PartPath());
        GraphPrintJob job(printer, PrintJobTitle());
        for (const TimeHistoryGraph& view : views) {
            auto page = CreatePrintPage(QStringLiteral("pPage1"), TimeHistoryPageCallback(view),
                                        job.PageSize());
            // Once a page fails, && skips printing the rest, but End is still called below.
            printed = printed && job.PrintPage(*page);
        }
        printed = job.End() && printed;
    }
    if (!printed) return failed(QStringLiteral("the PDF file could not be written"));
    if (const QString error = pdf.Finish(); !error.isEmpty()) return failed(error);
    // Paths are listed only after every file was written and the PDF finished.
    for (const QString& done : written)
        io.out << done << "\n";
    io.out << pdfPath << "\n";
    return 0;
}

} // namespace talvero::filetool
