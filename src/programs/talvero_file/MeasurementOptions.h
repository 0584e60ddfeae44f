#pragma once

// The options with which graphs and report draw a measurement of either program: the
// first program's evaluation options or the second program's bundle options. Both have a
// --dist (the sensor–clamp distance in mm; the distance to the nearer spacer in m), so
// which one it is can be told only once the file is read.

#include "EvaluationOptions.h"
#include "Zk3FileTool.h"

#include <QStringList>
#include <optional>

namespace talvero::filetool {

class MeasurementOptions {
public:
    // Takes the options of both kinds out of args and leaves the rest (the file, options
    // of no kind). Throws ConvertError for an evaluation option it cannot take.
    explicit MeasurementOptions(QStringList& args);

    // For a measurement of TALVERO: the evaluation options, --dist among them. Throws
    // ConvertError naming the file when one of the other bundle options was given.
    EvaluationOptions ForTalvero(const QString& path) const;
    // For a measurement of TALVERO_ZK3: the bundle inputs. Throws ConvertError naming the
    // file when an evaluation option was given, or when the four do not go together.
    std::optional<zk3::BundleInputs> ForZk3(const QString& path) const;

private:
    QStringList given_; // as given, --dist still in its place among the evaluation options
    BundleOptionTexts bundle_;
    qsizetype evaluationArgs_ = 0; // taken as evaluation options beside the bundle options
};

} // namespace talvero::filetool
