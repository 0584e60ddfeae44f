#pragma once

// One measurement as the program works on it: which one it is, its setup and recorded
// counts, the evaluation input and filter switch, and what follows from them (the
// evaluation result and status, the graph pages it offers). The graph window draws one,
// the commands change one, the file tool writes its graphs and report from one, and a
// recorder read hands one over. No widgets: everything here runs headless.

#include "data/EvaluationInput.h"
#include "data/MeasurementKey.h"
#include "data/Records.h"
#include "document/EvaluationReportInput.h"
#include "document/MatrixGraphData.h"
#include "evaluation/EvaluationResult.h"

#include <memory>
#include <optional>

namespace talvero {

class MeasurementDocument {
public:
    // Evaluates at once. A measurement not yet stored has no key; its recorder number is
    // then the setup's. With a key, the setup's recorder number is the key's, whatever the
    // file said, and the input's EVALNO is the key's.
    MeasurementDocument(std::optional<MeasurementKey> key, const SettingTyp& setup,
                        const MeasurementData& recorded, const EvaluationInput& input,
                        bool discardImplausible);
    ~MeasurementDocument();
    MeasurementDocument(const MeasurementDocument& other);
    MeasurementDocument& operator=(const MeasurementDocument& other);

    const std::optional<MeasurementKey>& Key() const { return key_; }
    // The key, or recorder of the setup and measurement 0 when there is none yet.
    MeasurementKey KeyOrSetup() const;
    // The measurement was stored under this key with this evaluation input: evaluates again.
    void SetKey(MeasurementKey key, const EvaluationInput& input);

    const SettingTyp& Setup() const { return setup_; }
    // The counts as recorded and stored, untouched by the evaluation; a matrix editor
    // starts from these so that saving never writes filtered-out cells as 0.
    const MeasurementData& Recorded() const { return *recorded_; }
    const EvaluationInput& Input() const { return input_; }
    bool DiscardImplausible() const { return discardImplausible_; }

    const EvaluationResult& Result() const { return *result_; }
    const EvaluationStatus& Status() const { return result_->Status; }
    const PageList& Pages() const { return pages_; }

    // Evaluates with a new input (its EVALNO is replaced by the key's).
    void Reevaluate(const EvaluationInput& input);
    // Takes edited or newly read counts and evaluates them.
    void ReplaceCounts(const MeasurementData& recorded);

    // What the page of a graph kind shows.
    MatrixGraph GraphContent(GraphKind kind) const;
    // What the evaluation report prints for the wind classes first..last.
    std::unique_ptr<report::EvaluationReportInput> ReportInput(const QString& dataFileName,
                                                               int firstWind, int lastWind) const;

private:
    void Evaluate();

    std::optional<MeasurementKey> key_;
    SettingTyp setup_;
    // The records are large: they live on the heap, so a document is cheap to hold.
    std::unique_ptr<MeasurementData> recorded_;
    EvaluationInput input_;
    bool discardImplausible_;
    std::unique_ptr<EvaluationResult> result_;
    PageList pages_;
};

} // namespace talvero
