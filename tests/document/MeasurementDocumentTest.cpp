/*
 * Tests MeasurementDocument, which keeps a measurement's recorded counts beside an evaluation
 * result whose counts have passed a plausibility filter. WithImplausibleCell plants one cell the
 * filter zeroes, so the tests can tell recorded counts from evaluated ones. The tests check four
 * things: editing replaces the recorded counts and filters them again; reevaluating changes the
 * pages but not the counts; the key sets recorder and measurement numbers everywhere; a document
 * without a key takes one when stored.
 */
#include "document/MeasurementDocument.h"

#include "../graphics/GraphFixtures.h"
#include "data/MeasurementFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace talvero {
namespace {

using test::MakeInput;
using test::MakeMeasurement;
using test::MakeSetup;

// 720 measurements of 10 s: the 5..25 Hz class can give at most 15 × 2 h × 3600 × 10
// cycles, so the filter zeroes a cell of four thousand million.
std::unique_ptr<MeasurementData> WithImplausibleCell(const SettingTyp& setup) {
    auto counts = std::make_unique<MeasurementData>(MakeMeasurement(setup));
    counts->PV[2][0][0] = 4000000000u;
    return counts;
}

TEST(MeasurementDocument, AnEditStartsFromTheStoredCountsAndKeepsWhatTheFilterLeftOut) {
    QTemporaryDir dir;
    SettingTyp setup = MakeSetup({16, 16, 0, false});
    setup.SetupCode = QStringLiteral("45030000009"); // what a file holds the identity as
    ApplySetupCode(setup);
    setup.WindClasses = test::EvenLimits(1, 0, 40); // one wind slot, as the file holds it
    const auto stored = WithImplausibleCell(setup);
    // The last argument turns on discarding implausible counts; with false, as further down,
    // DiscardImplausible reports false.
    MeasurementDocument document(MeasurementKey{9, 1}, setup, *stored, MakeInput(2), true);
    // The result is filtered while Recorded still equals the stored counts, implausible cell
    // included.
    ASSERT_EQ(document.Result().Counts.PV[2][0][0], 0u);
    ASSERT_TRUE(document.Recorded() == *stored);

    // What "Edit..." does: the editor's counts go over the recorded ones, into the file and
    // back into the document.
    auto edited = std::make_unique<MeasurementData>(document.Recorded());
    edited->PV[1][0][0] = 1234;
    const QString file = dir.filePath(document.Key()->MeasurementFileName());
    // The file gets the edited recorded counts, so the implausible cell stays in it; only the
    // document's result drops it again after ReplaceCounts.
    SaveMeasurementFile(file, document.Setup(), *edited);
    document.ReplaceCounts(*edited);

    SettingTyp readSetup;
    auto read = std::make_unique<MeasurementData>();
    LoadMeasurementFile(file, readSetup, *read);
    EXPECT_EQ(read->PV[1][0][0], 1234u);
    EXPECT_EQ(read->PV[2][0][0], 4000000000u);
    EXPECT_TRUE(document.Recorded() == *edited);
    EXPECT_EQ(document.Result().Counts.PV[1][0][0], 1234u);
    EXPECT_EQ(document.Result().Counts.PV[2][0][0], 0u);
}

TEST(MeasurementDocument, ReevaluatingChangesThePagesButNeverTheCounts) {
    const SettingTyp setup = MakeSetup({16, 16, 0, false});
    const auto stored = WithImplausibleCell(setup);
    MeasurementDocument document(MeasurementKey{9, 1}, setup, *stored, MakeInput(3), true);
    EXPECT_EQ(document.Pages().Kinds, (QList<int>{0, 1, 4, 5}));
    // An input with factor 20 adds kinds 6 and 7; going back to the first input removes them.
    document.Reevaluate(MakeInput(2, 20.0));
    EXPECT_EQ(document.Pages().Kinds, (QList<int>{0, 1, 4, 5, 6, 7}));
    EXPECT_GT(document.Result().Conductor.Factor, 0);
    document.Reevaluate(MakeInput(3));
    EXPECT_EQ(document.Pages().Kinds, (QList<int>{0, 1, 4, 5}));
    EXPECT_TRUE(document.Recorded() == *stored);
    EXPECT_EQ(document.Input().Evals.EvalNo, EvalNoOf(9, 1));
}

TEST(MeasurementDocument, MeasurementFortyThousandIsNamedRightEverywhere) {
    const SettingTyp setup = MakeSetup({16, 16, 0, false});
    EvaluationInput input = MakeInput(2, 20.0);
    // The input's own zero is overwritten: 40000 × 65535 + 1000 = 2621401000, above the signed
    // 32-bit maximum of 2147483647.
    input.Evals.EvalNo = 0; // the document's key decides
    const MeasurementDocument document(MeasurementKey{1000, 40000}, setup, MakeMeasurement(setup),
                                       input, true);
    EXPECT_EQ(document.Input().Evals.EvalNo, 2621401000);
    EXPECT_EQ(document.Setup().SerialNo, 1000);
    for (PageKind kind : document.Pages().Kinds) {
        const MatrixGraph page = document.GraphContent(GraphKindOfPage(kind));
        EXPECT_EQ(page.MeasurementText, QStringLiteral("Measurement No.: 40000")) << kind;
        EXPECT_EQ(page.RecorderText, QStringLiteral("Recorder No.: 1000")) << kind;
    }
    // The report input carries the same key and evaluation number as the document.
    const auto report = document.ReportInput(QStringLiteral("03E89C40.VDT"), 1, 1);
    EXPECT_EQ(report->Key, (MeasurementKey{1000, 40000}));
    EXPECT_EQ(report->Evaluation.Evals.EvalNo, 2621401000);
}

TEST(MeasurementDocument, AMeasurementNotYetStoredTakesItsKeyWhenStored) {
    SettingTyp setup = MakeSetup({16, 16, 0, false});
    setup.SerialNo = 77;
    // With no key, KeyOrSetup falls back to the setup's serial number and measurement 0.
    MeasurementDocument document(std::nullopt, setup, MakeMeasurement(setup), {}, false);
    EXPECT_FALSE(document.Key());
    EXPECT_EQ(document.KeyOrSetup(), (MeasurementKey{77, 0}));
    // SetKey also moves the setup's SerialNo and the evaluation number to the new key.
    document.SetKey(MeasurementKey{78, 3}, MakeInput(2, 20.0));
    EXPECT_EQ(document.Setup().SerialNo, 78);
    EXPECT_EQ(document.Input().Evals.EvalNo, EvalNoOf(78, 3));
    EXPECT_EQ(document.GraphContent(AmplitudeClassesGraph).MeasurementText,
              QStringLiteral("Measurement No.: 3"));
    EXPECT_FALSE(document.DiscardImplausible());
}

} // namespace
} // namespace talvero
