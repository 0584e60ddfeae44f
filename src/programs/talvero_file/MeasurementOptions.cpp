#include "MeasurementOptions.h"

#include "data/Errors.h"

namespace talvero::filetool {

MeasurementOptions::MeasurementOptions(QStringList& args) : given_(args) {
    bundle_ = TakeBundleOptionTexts(args);
    const qsizetype before = args.size();
    ParseEvaluationOptions(args);
    evaluationArgs_ = before - args.size();
}

EvaluationOptions MeasurementOptions::ForTalvero(const QString& path) const {
    if (bundle_.Force || bundle_.Weight || bundle_.Subspan)
        throw ConvertError(QStringLiteral("%1 holds no subspan matrix; the bundle options are "
                                          "for measurements of TALVERO_ZK3")
                               .arg(path));
    // Parsed again from the arguments as given, so that --dist keeps its order among the
    // other options and --config.
    QStringList args = given_;
    return ParseEvaluationOptions(args);
}

std::optional<zk3::BundleInputs> MeasurementOptions::ForZk3(const QString& path) const {
    RefuseEvaluationOptions(evaluationArgs_, path);
    return BundleInputsOf(bundle_);
}

} // namespace talvero::filetool
