/*
 * Turns the four bundle options into inputs for the subspan correction and applies that correction
 * to a TALVERO_ZK3 measurement. TakeBundleOptionTexts removes the options from the argument list.
 * BundleInputsOf then checks that all four or none were given and parses them as numbers.
 * CorrectZk3Measurement stores the inputs in the data before running CorrectSubspanMatrix, which
 * uses them. RefuseEvaluationOptions stops a subspan file from silently ignoring the other
 * program's evaluation options.
 */
#include "Zk3FileTool.h"

#include "ToolFiles.h"

#include "data/Errors.h"
#include "data/FileAccess.h"
#include "data/NumberText.h"
#include "edition_zk3/Zk3Correction.h"

namespace talvero::filetool {
namespace {

// Any text ParseReal does not accept becomes a ConvertError naming the option and quoting the
// text.
double RealOption(const char* option, const QString& text) {
    const auto value = ParseReal(text);
    if (!value)
        throw ConvertError(QStringLiteral("option %1: \"%2\" is no number")
                               .arg(QLatin1String(option), QuotedPiece(text)));
    return *value;
}

} // namespace

BundleOptionTexts TakeBundleOptionTexts(QStringList& args) {
    BundleOptionTexts texts;
    texts.Force = TakeOption(args, {QStringLiteral("--force")});
    texts.Weight = TakeOption(args, {QStringLiteral("--weight")});
    texts.Dist = TakeOption(args, {QStringLiteral("--dist")});
    texts.Subspan = TakeOption(args, {QStringLiteral("--subspan")});
    return texts;
}

std::optional<zk3::BundleInputs> BundleInputsOf(const BundleOptionTexts& t) {
    // None of the four options given means no bundle inputs at all, which is not an error.
    if (!t.Force && !t.Weight && !t.Dist && !t.Subspan) return std::nullopt;
    if (!t.Force || !t.Weight || !t.Dist || !t.Subspan)
        throw ConvertError(QStringLiteral(
            "the options --force N, --weight KG/M, --dist M and --subspan M go together"));
    // A braced list evaluates left to right, so when several values are bad the error names the
    // first in the order force, weight, dist, subspan.
    return zk3::BundleInputs{RealOption("--force", *t.Force), RealOption("--weight", *t.Weight),
                             RealOption("--dist", *t.Dist), RealOption("--subspan", *t.Subspan)};
}

std::optional<zk3::BundleInputs> TakeBundleInputs(QStringList& args) {
    return BundleInputsOf(TakeBundleOptionTexts(args));
}

void CorrectZk3Measurement(const zk3::SettingTyp& setup, zk3::MeasurementData& data,
                           const std::optional<zk3::BundleInputs>& bundle) {
    // Missing inputs are replaced by a default BundleInputs. The inputs must be in the data before
    // CorrectSubspanMatrix runs.
    zk3::ApplyBundleInputs(data, bundle.value_or(zk3::BundleInputs{}));
    zk3::CorrectSubspanMatrix(setup, data);
}

// Any positive count refuses the file. A count of zero, meaning no evaluation option was taken,
// lets it pass.
void RefuseEvaluationOptions(qsizetype consumed, const QString& path) {
    if (consumed > 0)
        throw ConvertError(QStringLiteral("%1 is a file of TALVERO_ZK3: the evaluation options "
                                          "are for TALVERO; it takes --force, --weight, --dist "
                                          "and --subspan")
                               .arg(path));
}

} // namespace talvero::filetool
