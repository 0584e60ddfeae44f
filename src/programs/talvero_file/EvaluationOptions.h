#pragma once

// The evaluation parameters of the file tool's commands that evaluate a measurement
// (evaluate, graphs, report): S-N curve, what to use for the stress/amplitude factor,
// conductor data, strand layers with their materials, rainflow and the plausibility
// filter, given as options or in a small INI file.

#include "data/EvaluationInput.h"
#include "data/Records.h"

#include <QStringList>

namespace talvero::filetool {

struct EvaluationOptions {
    EvaluationInput Input;          // starts with the values of a new EVALS row
    bool DiscardImplausible = true; // false with --nofilter
};

// Takes every option it knows out of `args` (in order; later ones override earlier ones,
// and options given after --config override the file) and leaves the rest, such as file
// names and options of the calling command, in place. Throws ConvertError naming the
// option on a value it cannot take.
EvaluationOptions ParseEvaluationOptions(QStringList& args);

// Reads the INI file into `options` (sections [EVALS], [MATERIAL], [LAYERS]).
void ReadEvaluationConfig(const QString& path, EvaluationOptions& options);

// Lines for the usage text of the commands that accept these options.
QString EvaluationOptionsHelp();

} // namespace talvero::filetool
