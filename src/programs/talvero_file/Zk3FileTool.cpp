#include "Zk3FileTool.h"

#include "ToolFiles.h"

#include "data/Errors.h"
#include "data/FileAccess.h"
#include "data/NumberText.h"
#include "edition_zk3/Zk3Correction.h"

namespace talvero::filetool {
namespace {

double RealOption(const char* option, const QString& text) {
    const auto value = ParseReal(text);
    if (!value)
        throw ConvertError(QStringLiteral("option %1: \"%2\" is no number")
                               .arg(QLatin1String(option), QuotedPiece(text)));
    return *value;
}

} // namespace

std::optional<zk3::BundleInputs> TakeBundleInputs(QStringList& args) {
    const auto force = TakeOption(args, {QStringLiteral("--force")});
    const auto weight = TakeOption(args, {QStringLiteral("--weight")});
    const auto dist = TakeOption(args, {QStringLiteral("--dist")});
    const auto subspan = TakeOption(args, {QStringLiteral("--subspan")});
    if (!force && !weight && !dist && !subspan) return std::nullopt;
    if (!force || !weight || !dist || !subspan)
        throw ConvertError(QStringLiteral(
            "the options --force N, --weight KG/M, --dist M and --subspan M go together"));
    return zk3::BundleInputs{RealOption("--force", *force), RealOption("--weight", *weight),
                             RealOption("--dist", *dist), RealOption("--subspan", *subspan)};
}

void CorrectZk3Measurement(const zk3::SettingTyp& setup, zk3::MeasurementData& data,
                           const std::optional<zk3::BundleInputs>& bundle) {
    zk3::ApplyBundleInputs(data, bundle.value_or(zk3::BundleInputs{}));
    zk3::CorrectSubspanMatrix(setup, data);
}

void RefuseEvaluationOptions(qsizetype consumed, const QString& path) {
    if (consumed > 0)
        throw ConvertError(QStringLiteral("%1 is a file of TALVERO_ZK3: the evaluation options "
                                          "are for TALVERO; it takes --force, --weight, --dist "
                                          "and --subspan")
                               .arg(path));
}

} // namespace talvero::filetool
