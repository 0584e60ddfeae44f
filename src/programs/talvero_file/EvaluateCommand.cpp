// evaluate FILE.VDT [options]: the lifetime evaluation of one measurement file, printed as
// JSON keyed by the names of the evaluation results, for engineers who evaluate many files
// in a script.

#include "EvaluationOptions.h"
#include "FileToolCommand.h"
#include "ToolFiles.h"

#include "data/Errors.h"
#include "data/MeasurementFile.h"
#include "evaluation/Lifetime.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

namespace talvero::filetool {
namespace {

// Turns the first count values into a JSON array, with count limited to N: for N = 10, a count of
// 12 gives 10 entries and a negative count gives none.
template <std::size_t N> QJsonArray FirstOf(const std::array<double, N>& values, int count) {
    QJsonArray array;
    for (int k = 0; k < std::min<int>(count, static_cast<int>(N)); ++k)
        array.append(values[static_cast<std::size_t>(k)]);
    return array;
}

// Builds the JSON for one evaluation. Lifetimes are written as null when no lifetime is
// computable, while the Unbounded flags are still taken from the raw values. Each class array is
// cut to the number of classes in the file's setup.
QJsonObject ResultObject(const QString& path, const SettingTyp& s, const EvaluationResult& d,
                         const EvaluationInput& input) {
    const EvaluationStatus& status = d.Status;
    QJsonObject o;
    o[QStringLiteral("File")] = path;
    o[QStringLiteral("SerialNo")] = s.SerialNo;
    o[QStringLiteral("SWVersion")] = s.SWVersion;
    o[QStringLiteral("UseCode")] = input.Evals.UseCode();
    o[QStringLiteral("UseRainflow")] = d.UseRainflow;
    o[QStringLiteral("DiscardImplausible")] = d.DiscardImplausible;
    // "None" gives the yearly counts but no damage: a lifetime of 0 would read as a
    // conductor that is already broken.
    const bool noFactor = input.Evals.UseCode() > 2;
    // Computable is false for two reasons, each with its own Reason text: the evaluation found no
    // lifetime, or the chosen use code gives no factor.
    const bool computable = status.Computable && !noFactor;
    o[QStringLiteral("Computable")] = computable;
    if (!status.Computable)
        o[QStringLiteral("Reason")] = status.Reason;
    else if (noFactor)
        o[QStringLiteral("Reason")] = NoFactorReason();

    // Each scalar is written under its own name, so the JSON keys match the names of the
    // evaluation results.
    const struct {
        const char* name;
        double value;
    } scalars[] = {{"A", d.A},
                   {"B", d.B},
                   {"Y", d.Y},
                   {"Z", d.Z},
                   {"M", d.M},
                   {"Dout", d.Conductor.Dout},
                   {"E", d.Conductor.E},
                   {"Area", d.Conductor.Area},
                   {"EI", d.Conductor.EI},
                   {"Stress", d.Conductor.Stress},
                   {"Temp", d.Conductor.Temp},
                   {"Factor", d.Conductor.Factor},
                   {"Dist", d.Conductor.Dist},
                   {"MeasuredHours", d.MeasuredHours},
                   {"YearFactor", d.YearFactor},
                   {"VibrationHoursPerYear", d.VibrationHoursPerYear},
                   {"CyclesPerYear", d.CyclesPerYear},
                   {"LifetimePV", d.LifetimePV},
                   {"LifetimeRF", d.LifetimeRF}};
    for (const auto& scalar : scalars)
        o[QLatin1String(scalar.name)] = scalar.value;
    // Overrides the two numbers the loop just wrote, so a lifetime that cannot be computed never
    // shows as a number.
    if (!computable) {
        o[QStringLiteral("LifetimePV")] = QJsonValue::Null;
        o[QStringLiteral("LifetimeRF")] = QJsonValue::Null;
    }
    o[QStringLiteral("LifetimePVUnbounded")] = IsUnboundedLifetime(d.LifetimePV);
    o[QStringLiteral("LifetimeRFUnbounded")] = IsUnboundedLifetime(d.LifetimeRF);

    // The counts come from the file and are clamped to the array size, so a damaged class count
    // cannot read past the arrays.
    const int nA = std::clamp(s.AmpliClasses.Count(), 0, MaxClasses);
    const int nF = std::clamp(s.FreqClasses.Count(), 0, MaxClasses);
    o[QStringLiteral("ClassStress")] = FirstOf(d.ClassStress, nA);
    o[QStringLiteral("AllowedCycles")] = FirstOf(d.AllowedCycles, nA);
    o[QStringLiteral("DamageByAmplitude")] = FirstOf(d.DamageByAmplitude, nA);
    o[QStringLiteral("DamageByFrequency")] = FirstOf(d.DamageByFrequency, nF);
    // The wind array appears only for setups that use wind classes, so its key may be missing from
    // the output.
    if (UsesWindClasses(s))
        o[QStringLiteral("DamageByWind")] =
            FirstOf(d.DamageByWind, std::clamp(s.WindClasses.Count(), 0, MaxWindClasses));
    return o;
}

int Evaluate(const QStringList& arguments, CommandIO& io) {
    QStringList args = arguments;
    // The parser takes the options it knows out of args. Whatever still starts with "-" afterwards
    // is unknown.
    const EvaluationOptions options = ParseEvaluationOptions(args);
    for (const QString& arg : args)
        if (arg.startsWith(QLatin1Char('-'))) {
            io.err << "evaluate: unknown option " << arg << "\n\n" << EvaluationOptionsHelp();
            return 2;
        }
    // Exactly one file is evaluated per call; several files need several calls, or the campaign
    // command.
    if (args.size() != 1) {
        io.err << "usage: talvero-file evaluate FILE.VDT [options]\n\n" << EvaluationOptionsHelp();
        return 2;
    }
    const QString path = args.first();
    // The same rule of file kinds as every other command: a time history is refused by
    // name, a file of any other name is read as a measurement or a matrix file.
    auto file = std::make_unique<LoadedFile>(LoadMeasurement(path));
    const SettingTyp& setup = file->setup;
    const auto result = std::make_unique<EvaluationResult>(
        talvero::Evaluate(setup, file->data, options.Input, options.DiscardImplausible));
    // Indented JSON goes to stdout. A file that cannot be read throws from LoadMeasurement instead
    // of printing a partial object.
    io.out << QJsonDocument(ResultObject(path, setup, *result, options.Input))
                  .toJson(QJsonDocument::Indented);
    return 0;
}

const FileToolCommand evaluate(
    "evaluate", "evaluate FILE.VDT [options]  lifetime evaluation as JSON (see evaluate --help)",
    false, [](const QStringList& args, CommandIO& io) {
        // The help adds the value that stands for an unbounded lifetime, so scripts know which
        // number to test for.
        if (args.contains(QLatin1String("--help"))) {
            io.out << "usage: talvero-file evaluate FILE.VDT [options]\n\n"
                   << EvaluationOptionsHelp() << "An unbounded lifetime (no damage) is printed as "
                   << UnboundedLifetime << " with LifetimePVUnbounded/LifetimeRFUnbounded true.\n";
            return 0;
        }
        return Evaluate(args, io);
    });

} // namespace
} // namespace talvero::filetool
