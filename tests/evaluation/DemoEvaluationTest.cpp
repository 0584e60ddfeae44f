/*
 * Runs the evaluation and its setup dialog against a private copy of the demonstration tables and
 * measurement. The fixture copies every file of the runtime demodata directory into a temporary
 * directory and opens the tables there. Each test therefore starts from unchanged demo data and
 * may write to it. One test loads the sample measurement and the stored input and checks the
 * computed lifetime. The others drive ShowEvaluationSetup through a ScriptedInteraction and read
 * the rows back.
 */
#include "ScriptedInteraction.h"
#include "data/MeasurementFile.h"
#include "database/DataModule.h"
#include "database/EvalTables.h"
#include "evaluation/EvaluationSetup.h"
#include "evaluation/Lifetime.h"

#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace talvero;
using namespace talvero::test;

namespace {

// The demonstration tables and measurement, copied so that a test may change them.
class DemoData : public testing::Test {
protected:
    // A fatal ASSERT here makes gtest skip the test body, so no test runs on a half-copied
    // directory or on tables that failed to open.
    void SetUp() override {
        const QDir source(QStringLiteral(TALVERO_RUNTIME_DIR "/demodata"));
        for (const QString& name : source.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(source.filePath(name), dir.filePath(name)));
        ASSERT_TRUE(tables.open(dir.path()).ok());
    }

    // Key of the demonstration's evaluation row; the refused-setup test adds 65535 to it to reach
    // a key with no row.
    static constexpr qint64 DemoEvalNo = 123 + 1 * 65535;
    // Declared before tables, so it is destroyed after it and the copies are removed only once the
    // tables object is gone.
    QTemporaryDir dir;
    TDataModule1 tables;
};

} // namespace

TEST_F(DemoData, DemonstrationMeasurementHasAFiniteLifetimeFromItsStrandLayers) {
    SettingTyp setup;
    auto data = std::make_unique<MeasurementData>();
    LoadMeasurementFile(dir.filePath(QStringLiteral("sample.vdt")), setup, *data);
    const EvaluationInput input = LoadEvaluationInput(tables.database(), DemoEvalNo);
    // Use code 0 is the strand-layer choice, the one whose layer grid the setup dialog enables, so
    // the stored layers must be present.
    ASSERT_EQ(input.Evals.UseCode(), 0);
    ASSERT_FALSE(input.Layers.isEmpty());

    const auto result = std::make_unique<EvaluationResult>(Evaluate(setup, *data, input, true));
    ASSERT_TRUE(result->Status.Computable) << result->Status.Reason.toStdString();
    EXPECT_GT(result->Conductor.Factor, 0);
    EXPECT_GT(result->Conductor.Area, 0);
    EXPECT_TRUE(std::isfinite(result->LifetimePV));
    EXPECT_GT(result->LifetimePV, 0);
    EXPECT_FALSE(IsUnboundedLifetime(result->LifetimePV));
    EXPECT_GT(result->MeasuredHours, 0);
}

TEST_F(DemoData, SetupDialogPostsAChangedLayerButNeverTheComputedFactor) {
    const QSqlDatabase db = tables.database();
    const EvalsRow before = *ReadEvalsRow(db, DemoEvalNo);
    ScriptedInteraction ui;
    // The scripted dialog sets the first layer's strand count to 3 and cancels. The queued yes
    // answers the save question, so the layer is written. The evaluation row's factor and use must
    // stay as read before.
    ui.dialogs.push_back([](QDialog& dialog) {
        auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("gridLayers"));
        grid->item(0, 0)->setText(QStringLiteral("3"));
        dialog.reject(); // Cancel
        return dialog.result();
    });
    ui.confirmations.push_back(true);
    EXPECT_EQ(ShowEvaluationSetup(db, DemoEvalNo, ui), QDialog::Rejected);
    EXPECT_EQ(ui.questions, QStringList{QStringLiteral("Save changes?")});
    const QList<LayerRow> layers = ReadLayers(db, DemoEvalNo);
    ASSERT_FALSE(layers.isEmpty());
    EXPECT_EQ(layers[0].N, 3);
    const EvalsRow after = *ReadEvalsRow(db, DemoEvalNo);
    EXPECT_EQ(after.Factor, before.Factor);
    EXPECT_EQ(after.Use, before.Use);
}

TEST_F(DemoData, SetupOfARowThatIsGoneIsRefused) {
    ScriptedInteraction ui;
    // No row has this key, so the call throws before any dialog opens, which the empty title list
    // confirms.
    EXPECT_THROW(ShowEvaluationSetup(tables.database(), DemoEvalNo + 65535, ui), ConvertError);
    EXPECT_TRUE(ui.dialogTitles.isEmpty());
}
