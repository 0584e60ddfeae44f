// campaign: every measurement of a campaign evaluated side by side, one row each, from
// data files with the evaluation options or from an archive with each measurement's
// stored setup; as CSV, JSON or a PDF summary.

#include "EvaluationOptions.h"
#include "FileToolCommand.h"
#include "ToolFiles.h"
#include "ToolStore.h"

#include "data/DateTimeText.h"
#include "data/Errors.h"
#include "data/FileAccess.h"
#include "database/ArchiveSettings.h"
#include "database/CampaignRows.h"
#include "document/CampaignArchive.h"
#include "document/CampaignSummary.h"
#include "document/CampaignTable.h"
#include "graphics/CampaignLifetimeChart.h"
#include "reports/CampaignReport.h"

#include <QDate>
#include <QFileInfo>
#include <cstdio>
#include <memory>
#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace talvero::filetool {
namespace {

// The text for "campaign --help" and for every usage error, which exit with code 2.
const char* const Usage =
    "usage: talvero-file campaign FILE.VDT ... [evaluation options] [output options]\n"
    "       talvero-file campaign --archive DATA-FOLDER-OR-ADDRESS [--recorder N]\n"
    "                             [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--nofilter]\n"
    "                             [output options]\n"
    "\n"
    "One row per measurement: recorder, measurement, begin, end, measured hours, vibration\n"
    "hours and cycles per year, the highest amplitude class with counts, the stress/amplitude\n"
    "factor, the lifetimes from peak-valley and rainflow, the damage per year, and the reason\n"
    "where no lifetime is computed. Data files are evaluated with the evaluation options\n"
    "(as evaluate takes them), the measurements of an archive each with its own stored\n"
    "setup. A measurement that does not read or has no usable setup is a row with its\n"
    "reason; the exit code is 1 when any row is such a failure (\"None\" is none).\n"
    "\n"
    "archive options:\n"
    "  --archive WHERE     a data folder or postgresql://user@host:port/database\n"
    "  --schema NAME       another schema than \"talvero\" on the server\n"
    "  --recorder N        only this recorder's measurements\n"
    "  --from, --to DATE   only measurements that begin on these days or between them\n"
    "\n"
    "output options:\n"
    "  -o, --output FILE   FILE.csv, FILE.json or FILE.pdf (the table and a chart of the\n"
    "                      lifetimes); replaced only when complete. Default: CSV on stdout\n"
    "  --json              JSON instead of CSV on stdout\n"
    "  --date YYYY-MM-DD   date printed in the PDF's page headers (default: today)\n"
    "\n";

// An absent option gives nullopt. A present one must be an ISO date after trimming, so "
// 2024-01-31" passes and "31.01.2024" throws.
std::optional<QDate> DateOption(QStringList& args, const QString& name) {
    const auto text = TakeOption(args, {name});
    if (!text) return std::nullopt;
    const QDate day = QDate::fromString(text->trimmed(), Qt::ISODate);
    if (!day.isValid())
        throw ConvertError(
            QStringLiteral("option %1: \"%2\" is no date YYYY-MM-DD").arg(name, *text));
    return day;
}

// toUInt refuses signs and non-digits, and the check refuses values above 16 bits, so "70000" and
// "-1" both throw.
std::uint16_t RecorderOption(const QString& text) {
    bool ok = false;
    const uint value = text.trimmed().toUInt(&ok);
    if (!ok || value > 65535)
        throw ConvertError(
            QStringLiteral("option --recorder: \"%1\" is no recorder number from 0 to 65535")
                .arg(text));
    return static_cast<std::uint16_t>(value);
}

// Builds one deferred entry per path: the file is read only when Read is called, so a file that
// fails becomes that measurement's failed row instead of stopping the others. Every file gets the
// same evaluation input.
QList<CampaignMeasurement> FileCampaign(const QStringList& paths, const EvaluationInput& input) {
    QList<CampaignMeasurement> measurements;
    for (const QString& path : paths) {
        CampaignMeasurement m;
        m.Source = path;
        m.Read = [path](SettingTyp& setup, MeasurementData& data) {
            const auto file = std::make_unique<LoadedFile>(LoadMeasurement(path));
            setup = file->setup;
            data = file->data;
        };
        // The input is captured by value, so the entries do not depend on the caller's options
        // living on.
        m.Setup = [input]() { return std::optional<EvaluationInput>(input); };
        measurements.append(std::move(m));
    }
    return measurements;
}

// Where isatty is not available, stderr is treated as no terminal and no progress is shown.
bool StderrIsTerminal() {
#if defined(Q_OS_UNIX)
    return ::isatty(::fileno(stderr)) == 1;
#else
    return false;
#endif
}

enum class OutputKind { Csv, Json, Pdf };

// The suffix is matched without case, so "sum.PDF" is a PDF, while "sum" or "sum.txt" throws.
OutputKind KindOfOutput(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("csv")) return OutputKind::Csv;
    if (suffix == QLatin1String("json")) return OutputKind::Json;
    if (suffix == QLatin1String("pdf")) return OutputKind::Pdf;
    throw ConvertError(
        QStringLiteral("option -o: %1 is no .csv, .json or .pdf file").arg(QuotedPiece(path)));
}

// Without -o, only CSV or JSON can go to stdout; a PDF needs a file.
void WriteOutput(const QList<CampaignRow>& rows, const std::optional<QString>& output, bool json,
                 const QDate& printDate, CommandIO& io) {
    if (!output) {
        io.out << QString::fromUtf8(json ? CampaignJson(rows) : CampaignCsv(rows));
        return;
    }
    switch (KindOfOutput(*output)) {
    case OutputKind::Csv:
        WriteFileSafely(*output, CampaignCsv(rows));
        break;
    case OutputKind::Json:
        WriteFileSafely(*output, CampaignJson(rows));
        break;
    case OutputKind::Pdf: {
        report::CampaignReportInput input;
        input.Rows = rows;
        input.PrintDate = printDate;
        // The chart holds rows by reference, which stays valid because the report is written
        // before this function returns.
        input.Chart = [&rows](QPainter& painter, const QRectF& rect) {
            PaintCampaignLifetimes(painter, rect, rows);
        };
        QString error;
        if (!report::WriteCampaignReportPdf(*output, input, &error))
            throw ConvertError(QStringLiteral("Cannot write %1: %2").arg(*output, error));
        break;
    }
    }
}

// Takes every option out of args first. What remains must be data files, or nothing at all with
// --archive. Any leftover argument that starts with "-" is refused with code 2.
int Campaign(const QStringList& arguments, CommandIO& io) {
    QStringList args = arguments;
    const auto output = TakeOption(args, {QStringLiteral("-o"), QStringLiteral("--output")});
    const bool json = args.removeAll(QStringLiteral("--json")) > 0;
    // Checks the suffix early, so a wrong one is refused before files are read or a store is
    // opened.
    if (output) KindOfOutput(*output); // a wrong suffix is refused before any work
    const std::optional<QDate> printDate = DateOption(args, QStringLiteral("--date"));
    const auto archive = TakeOption(args, {QStringLiteral("--archive")});
    const auto schemaName = TakeOption(args, {QStringLiteral("--schema")});
    const auto recorder = TakeOption(args, {QStringLiteral("--recorder")});
    CampaignChoice choice;
    choice.From = DateOption(args, QStringLiteral("--from"));
    choice.To = DateOption(args, QStringLiteral("--to"));
    if (recorder) choice.SerialNo = RecorderOption(*recorder);

    // Counts the arguments other than the nofilter flags before the evaluation options are taken.
    // If the parse shrinks args below this count, some other evaluation option was given: e.g.
    // ["--nofilter"] gives 0 and leaves 0 after parsing, which --archive accepts.
    const qsizetype before = args.size() - args.count(QStringLiteral("--nofilter")) -
                             args.count(QStringLiteral("/nofilter"));
    const EvaluationOptions options = ParseEvaluationOptions(args);
    // Anything starting with "-" that no parser took is refused, so a misspelt option never turns
    // into a file name.
    for (const QString& arg : args)
        if (arg.startsWith(QLatin1Char('-'))) {
            io.err << "campaign: unknown option " << arg << "\n\n" << Usage;
            return 2;
        }

    const QuietDrivers quiet;
    TDataModule1 store;
    QList<CampaignMeasurement> measurements;
    if (archive) {
        // Each measurement has its own stored setup: options that would replace it are
        // refused rather than silently ignored.
        if (args.size() != before || !args.isEmpty()) {
            io.err << "campaign: with --archive, no data files and no evaluation options but "
                      "--nofilter\n\n"
                   << Usage;
            return 2;
        }
        // Only a range given with both ends can be reversed; a single --from or --to is an open
        // range.
        if (choice.From && choice.To && *choice.To < *choice.From)
            throw ConvertError(QStringLiteral("option --to: the last day is before --from"));
        OpenStore(store, *archive, ArchiveSchemaOf(schemaName.value_or(QStringLiteral("TALVERO"))),
                  true);
        // Only the chosen rows become measurements, each to be read with its own stored setup.
        measurements = ArchiveCampaign(store, ChooseCampaignRows(store, choice));
    } else {
        // These options would be silently ignored for data files, so they are refused instead.
        if (recorder || choice.From || choice.To || schemaName) {
            io.err << "campaign: --recorder, --from, --to and --schema go with --archive\n\n"
                   << Usage;
            return 2;
        }
        if (args.isEmpty()) {
            io.err << Usage;
            return 2;
        }
        measurements = FileCampaign(args, options.Input);
    }

    const bool terminal = StderrIsTerminal();
    // The count is rewritten in place with "\r" and ended with a newline at the last measurement.
    // When stderr is not a terminal, no progress is printed.
    const auto progress = [&](int done, int total) {
        if (terminal) {
            io.err << "\rcampaign: " << done << " of " << total << " measurements";
            if (done == total) io.err << "\n";
            io.err.flush();
        }
        return true;
    };
    const QList<CampaignRow> rows =
        SummariseCampaign(measurements, options.DiscardImplausible, progress);
    // The page header date defaults to today's wall-clock date.
    WriteOutput(rows, output, json, printDate.value_or(ToQDate(CurrentWallTime())), io);
    if (output) {
        // The summary on stderr names the row with the shortest lifetime, if any row has one.
        const std::optional<int> critical = CriticalRow(rows);
        io.err << "campaign: " << rows.size() << " measurements written to " << *output;
        if (critical)
            io.err << "; shortest lifetime " << LifetimeText(rows[*critical].Lifetime())
                   << " years (recorder " << rows[*critical].SerialNo << ", measurement "
                   << rows[*critical].MeasNo << ")";
        io.err << "\n";
    }
    // Rows from the archive carry no source path, so they are named by recorder number.
    for (const CampaignRow& row : rows)
        if (row.Failed())
            io.err << "failed: "
                   << (row.Source.isEmpty() ? QString::number(row.SerialNo) : row.Source) << ": "
                   << row.Reason << "\n";
    return AnyRowFailed(rows) ? 1 : 0;
}

const FileToolCommand campaign(
    "campaign",
    "campaign FILE.VDT ... | --archive WHERE  every measurement evaluated side by side, as\n"
    "                          CSV, JSON or a PDF summary (see campaign --help)",
    true, [](const QStringList& args, CommandIO& io) {
        // --help anywhere in the arguments prints the help and exits with 0, before any other
        // check.
        if (args.contains(QLatin1String("--help"))) {
            io.out << Usage << EvaluationOptionsHelp();
            return 0;
        }
        return Campaign(args, io);
    });

} // namespace
} // namespace talvero::filetool
