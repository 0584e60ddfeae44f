// report FILE.VDT -o REPORT.PDF [options]: the evaluation report of one measurement file as
// a PDF, the same pages the program previews and prints, for reports made in a script.

#include "EvaluationOptions.h"
#include "FileToolCommand.h"
#include "MeasurementOptions.h"
#include "ToolFiles.h"
#include "Zk3FileTool.h"

#include "data/DateTimeText.h"
#include "data/Errors.h"
#include "document/MeasurementDocument.h"
#include "edition_zk3/Zk3ReportOutput.h"
#include "reports/ReportOutput.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <memory>
#include <optional>

namespace talvero::filetool {
namespace {

// Printed after an unknown option, and together with EvaluationOptionsHelp for --help or a wrong
// number of files.
const char* const Usage =
    "usage: talvero-file report FILE -o REPORT.PDF [report options] [evaluation options]\n"
    "  FILE: a measurement (.VDT), an older matrix file (.MTX) or a recorder dump (.VDP)\n"
    "\n"
    "report options:\n"
    "  -o, --output FILE.PDF        where the report goes (replaced only when complete)\n"
    "  --wind FIRST:LAST            wind classes summed into the matrices (default: all)\n"
    "  --date YYYY-MM-DD            date printed in the page headers (default: today)\n"
    "  --serialno N, --measno N     recorder and measurement number (default: from a file\n"
    "                               name such as 007B0002.VDT, else the file's recorder, 0)\n"
    "  --line, --volt, --conductor-type, --location, --company, --engineer, --terrain,\n"
    "  --damper, --span, --remark TEXT   description of the measuring point\n"
    "  --force N --weight KG/M --dist M --subspan M\n"
    "                               a measurement of TALVERO_ZK3: the bundle conductor's\n"
    "                               data; the report adds the corrected matrix (for a\n"
    "                               measurement of TALVERO, --dist MM is the sensor-clamp\n"
    "                               distance of the evaluation options)\n"
    "\n";

// Parses the trimmed text as a whole number and accepts it only inside low..high inclusive;
// non-numbers and out-of-range values both throw, so a caller never gets a clipped value; for
// example, --wind 0:3 fails on the 0.
int IntegerOption(const QString& name, const QString& text, int low, int high) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < low || value > high)
        throw ConvertError(QStringLiteral("option %1: \"%2\" is no whole number from %3 to %4")
                               .arg(name, text)
                               .arg(low)
                               .arg(high));
    return value;
}

// Each description option is removed from args as it is read, so what remains can be checked for
// unknown options; an option given twice keeps its last value, as TakeOption returns the last.
void TakeDescription(QStringList& args, EvalsRow& evals) {
    const struct {
        const char* name;
        QString EvalsRow::*field;
    } texts[] = {{"--line", &EvalsRow::Line},
                 {"--volt", &EvalsRow::Volt},
                 {"--conductor-type", &EvalsRow::Conductor},
                 {"--location", &EvalsRow::Location},
                 {"--company", &EvalsRow::Company},
                 {"--engineer", &EvalsRow::Engineer},
                 {"--terrain", &EvalsRow::Terrain},
                 {"--damper", &EvalsRow::Damper},
                 {"--remark", &EvalsRow::Remark}};
    for (const auto& text : texts)
        if (auto value = TakeOption(args, {QLatin1String(text.name)})) evals.*text.field = *value;
    // Without --span, the Span of the row as the caller built it stays.
    if (auto span = TakeOption(args, {QStringLiteral("--span")}))
        evals.Span = IntegerOption(QStringLiteral("--span"), *span, 0, 100000);
}

// The description given as options, into the evaluation row the report prints.
void TakeGivenDescription(const EvalsRow& description, EvalsRow& evals) {
    // Only fields the user gave overwrite those from the evaluation options, so an empty text or a
    // Span of 0 leaves the evaluation input's own value.
    for (auto field : {&EvalsRow::Line, &EvalsRow::Volt, &EvalsRow::Conductor, &EvalsRow::Location,
                       &EvalsRow::Company, &EvalsRow::Engineer, &EvalsRow::Terrain,
                       &EvalsRow::Damper, &EvalsRow::Remark})
        if (!(description.*field).isEmpty()) evals.*field = description.*field;
    if (description.Span) evals.Span = description.Span;
}

// Without --date the headers get the current wall-clock date; a given date must be ISO YYYY-MM-DD
// after trimming, or ConvertError is thrown.
QDate PrintDate(const std::optional<QString>& date) {
    if (!date) return ToQDate(CurrentWallTime());
    const QDate day = QDate::fromString(date->trimmed(), Qt::ISODate);
    if (!day.isValid())
        throw ConvertError(
            QStringLiteral("option --date: \"%1\" is no date YYYY-MM-DD").arg(*date));
    return day;
}

// The report of a subspan measurement: the description and the bundle data fill its
// evaluation row, as the program's evaluation setup would.
zk3::ReportInput Zk3ReportInput(const QString& path, LoadedFile& file, const EvalsRow& description,
                                const std::optional<zk3::BundleInputs>& bundle,
                                const MeasurementKey& key) {
    // This runs before Setup and Data are copied below, so the input takes them as
    // CorrectZk3Measurement left them.
    CorrectZk3Measurement(file.zk3Setup, file.zk3Data, bundle);
    zk3::ReportInput input;
    input.Key = key;
    input.Setup = file.zk3Setup;
    input.Data = file.zk3Data;
    input.DataFileName = QFileInfo(path).fileName();
    zk3::EvalsRow& evals = input.Evals;
    evals.EvalNo = key.EvalNo();
    evals.Line = description.Line;
    evals.Volt = description.Volt;
    evals.Conductor = description.Conductor;
    evals.Location = description.Location;
    evals.Company = description.Company;
    evals.Engineer = description.Engineer;
    evals.Terrain = description.Terrain;
    evals.Damper = description.Damper;
    evals.Span = description.Span;
    evals.Remark = description.Remark;
    // Without the bundle options, the row's Force, Weight, Dist and Subspan keep their defaults.
    if (bundle) {
        evals.Force = bundle->TensionForce;
        evals.Weight = bundle->ConductorWeight;
        evals.Dist = bundle->SpacerDist;
        evals.Subspan = bundle->SubspanLength;
    }
    return input;
}

// Options leave args in a fixed order: report options, then the description, then the measurement
// options; anything still starting with '-' is unknown. It returns 2 for usage faults, 1 when the
// PDF cannot be written, and 0 otherwise; a ConvertError from options or loading passes out to the
// caller.
int Report(const QStringList& arguments, CommandIO& io) {
    QStringList args = arguments;
    const auto output = TakeOption(args, {QStringLiteral("-o"), QStringLiteral("--output")});
    const auto wind = TakeOption(args, {QStringLiteral("--wind")});
    const auto date = TakeOption(args, {QStringLiteral("--date")});
    const auto serialNo = TakeOption(args, {QStringLiteral("--serialno")});
    const auto measNo = TakeOption(args, {QStringLiteral("--measno")});
    EvalsRow description;
    TakeDescription(args, description);
    const MeasurementOptions measurementOptions(args);
    for (const QString& arg : args)
        if (arg.startsWith(QLatin1Char('-'))) {
            io.err << "report: unknown option " << arg << "\n\n" << Usage;
            return 2;
        }
    // A lone file without -o gets a short hint instead of the full usage.
    if (args.size() == 1 && !output) {
        io.err << "report: no output file: give one with -o REPORT.PDF (--help lists the "
                  "options)\n";
        return 2;
    }
    if (args.size() != 1 || !output) {
        io.err << Usage << EvaluationOptionsHelp();
        return 2;
    }
    const QString path = args.first();

    // The loaded file is freed at the end of this block; past it only the document is used.
    std::unique_ptr<MeasurementDocument> document;
    {
        auto loaded = std::make_unique<LoadedFile>(LoadAnyMeasurement(path));
        if (loaded->program == Program::Zk3) {
            // ForZk3 runs before the --wind check, so a misplaced evaluation option is reported
            // ahead of --wind.
            const auto bundle = measurementOptions.ForZk3(path);
            if (wind)
                throw ConvertError(
                    QStringLiteral("%1: a subspan measurement has no wind classes").arg(path));
            auto input = std::make_unique<zk3::ReportInput>(
                Zk3ReportInput(path, *loaded, description, bundle,
                               KeyOfMeasurement(path, loaded->zk3Setup, serialNo, measNo)));
            input->PrintDate = PrintDate(date);
            QString error;
            if (!zk3::WriteEvaluationReportPdf(*output, *input, &error)) {
                io.err << "report: " << *output << ": " << error << "\n";
                return 1;
            }
            return 0;
        }
        // The evaluation input is copied out of the options so that the given description can be
        // laid over its Evals.
        const EvaluationOptions options = measurementOptions.ForTalvero(path);
        EvaluationInput evaluation = options.Input;
        TakeGivenDescription(description, evaluation.Evals);
        const MeasurementKey key = KeyOfMeasurement(path, loaded->setup, serialNo, measNo);
        document = std::make_unique<MeasurementDocument>(key, loaded->setup, loaded->data,
                                                         evaluation, options.DiscardImplausible);
    }

    const SettingTyp& setup = document->Setup();
    // Without a wind sensor windCount is 0 and the default range is 1:1, the single class such a
    // recorder uses; with 8 wind classes the default is 1:8.
    const int windCount = setup.HasWind ? setup.WindClasses.Count() : 0;
    int firstWind = 1;
    int lastWind = std::max(1, windCount);
    if (wind) {
        // Both ':' and ',' separate, so 2:5 and 2,5 are the same; each bound must lie in 1..max(1,
        // windCount), so a recorder without wind accepts only 1:1.
        const QStringList parts = wind->split(QRegularExpression(QStringLiteral("[:,]")));
        if (parts.size() != 2)
            throw ConvertError(
                QStringLiteral("option --wind: \"%1\" is not FIRST:LAST").arg(*wind));
        const int high = std::max(1, windCount);
        firstWind = IntegerOption(QStringLiteral("--wind"), parts[0], 1, high);
        lastWind = IntegerOption(QStringLiteral("--wind"), parts[1], 1, high);
    }
    const auto input = document->ReportInput(QFileInfo(path).fileName(), firstWind, lastWind);
    // Only a given date replaces the print date that ReportInput already set.
    if (date) input->PrintDate = PrintDate(date);

    QString error;
    if (!report::WriteEvaluationReportPdf(*output, *input, &error)) {
        io.err << "report: " << *output << ": " << error << "\n";
        return 1;
    }
    // The report is still written and the exit code stays 0 when no lifetime is computable; only
    // the reason goes to stderr.
    if (!document->Status().Computable)
        io.err << "report: " << path << ": no lifetime: " << document->Status().Reason << "\n";
    return 0;
}

const FileToolCommand
    report("report",
           "report FILE.VDT -o REPORT.PDF [options]  evaluation report as PDF (report --help)",
           true, [](const QStringList& args, CommandIO& io) {
               // --help anywhere among the arguments prints the usage and the evaluation options
               // instead of running the report.
               if (args.contains(QLatin1String("--help"))) {
                   io.out << Usage << EvaluationOptionsHelp();
                   return 0;
               }
               return Report(args, io);
           });

} // namespace
} // namespace talvero::filetool
