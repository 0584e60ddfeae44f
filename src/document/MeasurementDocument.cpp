/*
 * Holds one measurement's inputs and keeps its evaluation result and page list in step with them:
 * the constructor, SetKey, Reevaluate and ReplaceCounts all end in Evaluate, which rebuilds both
 * from the setup, recorded counts, input and filter switch. The recorded counts and the result sit
 * behind unique pointers, so copying duplicates them by hand. Graph content and report input are
 * read from the current result and from the key, or from the setup's recorder with measurement 0
 * when there is no key.
 */
#include "document/MeasurementDocument.h"

#include "evaluation/Lifetime.h"

namespace talvero {

MeasurementDocument::MeasurementDocument(std::optional<MeasurementKey> key, const SettingTyp& setup,
                                         const MeasurementData& recorded,
                                         const EvaluationInput& input, bool discardImplausible)
    : key_(key), setup_(setup), recorded_(std::make_unique<MeasurementData>(recorded)),
      input_(input), discardImplausible_(discardImplausible) {
    // The key overrides the recorder number read from the file and the input's EVALNO before the
    // first evaluation, so the result is computed under the stored identity.
    if (key_) {
        setup_.SerialNo = key_->SerialNo;
        input_.Evals.EvalNo = key_->EvalNo();
    }
    Evaluate();
}

MeasurementDocument::~MeasurementDocument() = default;

// Deep copy of both heap parts; the result is copied rather than evaluated again, so the copy
// shows the same result and pages.
MeasurementDocument::MeasurementDocument(const MeasurementDocument& other)
    : key_(other.key_), setup_(other.setup_),
      recorded_(std::make_unique<MeasurementData>(*other.recorded_)), input_(other.input_),
      discardImplausible_(other.discardImplausible_),
      result_(std::make_unique<EvaluationResult>(*other.result_)), pages_(other.pages_) {}

MeasurementDocument& MeasurementDocument::operator=(const MeasurementDocument& other) {
    if (this != &other) {
        // Copy first, then take over the copy's pointers: an exception while copying the records
        // or the result leaves this document untouched.
        MeasurementDocument copy(other);
        key_ = copy.key_;
        setup_ = copy.setup_;
        recorded_ = std::move(copy.recorded_);
        input_ = copy.input_;
        discardImplausible_ = copy.discardImplausible_;
        result_ = std::move(copy.result_);
        pages_ = copy.pages_;
    }
    return *this;
}

MeasurementKey MeasurementDocument::KeyOrSetup() const {
    return key_.value_or(MeasurementKey{setup_.SerialNo, 0});
}

void MeasurementDocument::SetKey(MeasurementKey key, const EvaluationInput& input) {
    key_ = key;
    // Only the recorder number follows the key here; Reevaluate then takes the EVALNO from it.
    setup_.SerialNo = key.SerialNo;
    Reevaluate(input);
}

void MeasurementDocument::Evaluate() {
    result_ = std::make_unique<EvaluationResult>(
        talvero::Evaluate(setup_, *recorded_, input_, discardImplausible_));
    pages_ = BuildPageList(*result_);
}

void MeasurementDocument::Reevaluate(const EvaluationInput& input) {
    input_ = input;
    // The key's EVALNO replaces the one in the given input; without a key the input's own stays.
    if (key_) input_.Evals.EvalNo = key_->EvalNo();
    Evaluate();
}

void MeasurementDocument::ReplaceCounts(const MeasurementData& recorded) {
    *recorded_ = recorded;
    Evaluate();
}

MatrixGraph MeasurementDocument::GraphContent(GraphKind kind) const {
    return BuildMatrixGraph(kind, *result_, KeyOrSetup());
}

std::unique_ptr<report::EvaluationReportInput>
MeasurementDocument::ReportInput(const QString& dataFileName, int firstWind, int lastWind) const {
    auto input = std::make_unique<report::EvaluationReportInput>();
    input->Key = KeyOrSetup();
    input->Result = *result_;
    input->Evaluation = input_;
    input->DataFileName = dataFileName;
    input->FirstWind = firstWind;
    input->LastWind = lastWind;
    return input;
}

} // namespace talvero
