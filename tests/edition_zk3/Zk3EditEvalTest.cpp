// "Evaluation setup" of the second program: its two pages, OK posting only what changed,
// Cancel asking "Save changes?" only with changes pending, and the dialog on the table.
#include "edition_zk3/Zk3EditEval.h"
#include "ScriptedInteraction.h"
#include "Zk3TablesFixture.h"
#include "database/DataNames.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <optional>

using talvero::DatabaseError;
using talvero::EvalNoOf;
using talvero::MessageKind;
using namespace talvero::zk3;
using talvero::test::ScriptedInteraction;

namespace {

// The row as stored before the dialog opens. Force is left at its default, which the dialog shows
// as "0".
EvalsRow Stored() {
    EvalsRow r;
    r.EvalNo = EvalNoOf(1, 1);
    r.Line = "Line 7";
    r.Span = 380;
    r.Dist = 0.1 + 0.2; // a value whose text with 15 digits reads back as another number
    r.Subspan = 60;
    return r;
}

// The dialog with a post function that records what it was given.
struct Fixture {
    // The post lambda captures this, so the fixture has to stay where it is built. It throws
    // DatabaseError while failPost is set, and otherwise records each row it is given.
    explicit Fixture(const EvalsRow& stored = Stored())
        : dialog(stored, ui, [this](const EvalsRow& row) {
              if (failPost) throw DatabaseError("Database error: disk I/O error");
              posted.push_back(row);
          }) {}

    // Looks an edit up by object name and reports the name when none is found.
    QLineEdit* edit(const char* name) {
        auto* widget = dialog.findChild<QLineEdit*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // ASSERT_NE returns from this helper only, so a missing button ends the click and not the
    // calling test.
    void click(const char* button) {
        auto* widget = dialog.findChild<QPushButton*>(QLatin1String(button));
        ASSERT_NE(widget, nullptr) << button;
        widget->click();
    }

    // Declared before dialog, so ui, failPost and posted already exist when the dialog's
    // constructor receives them.
    ScriptedInteraction ui;
    bool failPost = false;
    std::vector<EvalsRow> posted;
    TfrmEditEval dialog;
};

} // namespace

TEST(Zk3EditEval, ShowsTheRowOnDescriptionAndBundleData) {
    Fixture f;
    EXPECT_EQ(f.dialog.windowTitle(), "Evaluation setup");
    auto* pages = f.dialog.findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), "Description");
    EXPECT_EQ(pages->tabText(1), "Bundle data");
    EXPECT_EQ(f.edit("editLine")->text(), "Line 7");
    EXPECT_EQ(f.edit("editSpan")->text(), "380");
    EXPECT_EQ(f.edit("editSubspan")->text(), "60");
    // The stored default force shows as "0".
    EXPECT_EQ(f.edit("editForce")->text(), "0");
    // Nothing has been typed yet, so no change is pending.
    EXPECT_FALSE(f.dialog.EvalsEditing());
    // Untouched, a value keeps every digit it was stored with.
    EXPECT_EQ(f.dialog.CurrentRow(), Stored());
}

TEST(Zk3EditEval, OkPostsEveryEnteredFieldToItsColumn) {
    Fixture f;
    const struct {
        const char* edit;
        const char* text;
    } entries[] = {{"editLine", "Harbour line"}, {"editVolt", "220"},
                   {"editConductor", "ACSR"},    {"editLocation", "Tower 12"},
                   {"editCompany", "Grid Co"},   {"editEngineer", "B. Lang"},
                   {"editTerrain", "hills"},     {"editDamper", "spacer damper"},
                   {"editSpan", "412"},          {"editDist", "0.5"},
                   {"editWeight", "1,25"},       {"editForce", "10000"},
                   {"editSubspan", "50"},        {"editBundle", "0.45"},
                   {"editBundleTyp", "twin"}};
    // Every line edit of both pages is filled, so each column of the posted row is checked.
    for (const auto& e : entries)
        f.edit(e.edit)->setText(QString::fromLatin1(e.text));
    f.dialog.findChild<QPlainTextEdit*>("memoRemark")->setPlainText("two lines\nof remarks");
    EXPECT_TRUE(f.dialog.EvalsEditing());
    f.click("OkButton");

    ASSERT_EQ(f.posted.size(), 1u);
    EvalsRow expected = Stored();
    expected.Line = "Harbour line";
    expected.Volt = "220";
    expected.Conductor = "ACSR";
    expected.Location = "Tower 12";
    expected.Company = "Grid Co";
    expected.Engineer = "B. Lang";
    expected.Terrain = "hills";
    expected.Damper = "spacer damper";
    expected.Span = 412;
    expected.Remark = "two lines\nof remarks";
    expected.Dist = 0.5;
    // Typed as "1,25": the dialog takes a comma as the decimal point.
    expected.Weight = 1.25;
    expected.Force = 10000;
    expected.Subspan = 50;
    expected.Bundle = 0.45;
    expected.BundleTyp = "twin";
    EXPECT_EQ(f.posted[0], expected);
    EXPECT_EQ(f.dialog.result(), QDialog::Accepted);
    // OK posts its changes without asking any question.
    EXPECT_TRUE(f.ui.questions.isEmpty());
}

// OK still accepts the dialog when nothing changed, but nothing is posted.
TEST(Zk3EditEval, OkWithoutChangesPostsNothing) {
    Fixture f;
    f.click("OkButton");
    EXPECT_TRUE(f.posted.empty());
    EXPECT_EQ(f.dialog.result(), QDialog::Accepted);
}

TEST(Zk3EditEval, CancelAsksToSaveOnlyWhenSomethingChanged) {
    struct Case {
        const char* name;
        const char* force; // nullptr: nothing entered
        // The scripted answer to "Save changes?"; nullopt where no question is expected.
        std::optional<bool> answer;
        bool posted;
        bool closed;
        bool error;
    };
    // "entered and removed again" types "0", which equals the stored force, so no change is
    // pending and nothing is asked. "no number, Yes" tries to post, fails to convert "15 kN",
    // shows the error and keeps the dialog open. "no number, No" just discards.
    const Case cases[] = {
        {"unchanged", nullptr, std::nullopt, false, true, false},
        {"changed, Yes posts", "15000", true, true, true, false},
        {"changed, No discards", "15000", false, false, true, false},
        {"entered and removed again", "0", std::nullopt, false, true, false},
        // What cannot be saved stays on screen to be mended.
        {"no number, Yes", "15 kN", true, false, false, true},
        {"no number, No discards", "15 kN", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // Opened so that isVisible tells whether Cancel closed the dialog.
        f.dialog.open();
        if (c.force) f.edit("editForce")->setText(QString::fromLatin1(c.force));
        if (c.answer) f.ui.confirmations.push_back(*c.answer);
        f.click("CancelButton");
        // The question is asked exactly when an answer was scripted.
        EXPECT_EQ(f.ui.questions, c.answer ? QStringList{"Save changes?"} : QStringList{});
        EXPECT_EQ(f.posted.size(), c.posted ? 1u : 0u);
        if (c.posted) {
            EXPECT_EQ(f.posted[0].Force, 15000);
        }
        EXPECT_EQ(f.dialog.isVisible(), !c.closed);
        if (c.closed) {
            EXPECT_EQ(f.dialog.result(), QDialog::Rejected);
        }
        ASSERT_EQ(f.ui.messages.size(), c.error ? 1u : 0u);
        if (c.error) {
            EXPECT_EQ(f.ui.messages[0].text,
                      "Conductor tension force [N]: \"15 kN\" is not a number.");
        }
        // Every scripted answer and message expectation was consumed.
        EXPECT_TRUE(f.ui.allUsed());
        // Hides a dialog left open by the error case before its fixture is destroyed.
        f.dialog.hide();
    }
}

TEST(Zk3EditEval, EscapeActsAsCancel) {
    Fixture f;
    f.dialog.open();
    f.edit("editBundleTyp")->setText("triple");
    f.ui.confirmations.push_back(true);
    // QDialog maps Escape to reject(), so this call takes the same path as the Cancel button: a
    // pending change plus Yes posts, then closes.
    f.dialog.reject();
    ASSERT_EQ(f.posted.size(), 1u);
    EXPECT_EQ(f.posted[0].BundleTyp, "triple");
    EXPECT_FALSE(f.dialog.isVisible());
}

TEST(Zk3EditEval, FailedPostIsShownAndTheChangesStayPending) {
    Fixture f;
    f.dialog.open();
    f.failPost = true;
    f.edit("editWeight")->setText("2.1");
    // The post throws, the DatabaseError text is shown as an Error message, and the dialog stays
    // open with the change still pending.
    f.click("OkButton");
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(f.ui.messages[0].text.contains("disk I/O error"));
    EXPECT_TRUE(f.dialog.isVisible());
    EXPECT_TRUE(f.dialog.EvalsEditing());

    f.failPost = false;
    // A second OK retries the same pending change, now successfully, and closes.
    f.click("OkButton");
    ASSERT_EQ(f.posted.size(), 1u);
    EXPECT_EQ(f.posted[0].Weight, 2.1);
    EXPECT_FALSE(f.dialog.isVisible());
}

class Zk3EvaluationSetup : public talvero::zk3::test::Zk3TablesFixture {};

TEST_F(Zk3EvaluationSetup, OkStoresTheBundleDataInTheMeasurementsRow) {
    const qint64 evalNo = EvalNoOf(4711, 2);
    // Two rows of the same recorder, so the test can see that the write touches only measurement
    // 2.
    FindOrAppendEvalsRow(db, evalNo);
    FindOrAppendEvalsRow(db, EvalNoOf(4711, 3));
    ScriptedInteraction ui;
    // The script fills the four bundle fields, presses OK and hands the dialog's result back to
    // ShowEvaluationSetup.
    ui.dialogs.push_back([](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("editForce")->setText("10000");
        dialog.findChild<QLineEdit*>("editWeight")->setText("1");
        dialog.findChild<QLineEdit*>("editDist")->setText("12.5");
        dialog.findChild<QLineEdit*>("editSubspan")->setText("50");
        dialog.findChild<QPushButton*>("OkButton")->click();
        return dialog.result();
    });
    EXPECT_EQ(ShowEvaluationSetup(db, evalNo, ui), QDialog::Accepted);
    EXPECT_EQ(ui.dialogTitles, QStringList{"Evaluation setup"});
    const EvalsRow stored = *ReadEvalsRow(db, evalNo);
    EXPECT_EQ(stored.Force, 10000);
    EXPECT_EQ(stored.Weight, 1);
    EXPECT_EQ(stored.Dist, 12.5);
    EXPECT_EQ(stored.Subspan, 50);
    // The neighbouring row keeps its default force.
    EXPECT_EQ(ReadEvalsRow(db, EvalNoOf(4711, 3))->Force, 0);

    // A measurement whose row is gone is said, not given a row of another.
    EXPECT_THROW(ShowEvaluationSetup(db, EvalNoOf(4711, 9), ui), DatabaseError);
    EXPECT_TRUE(ui.allUsed());
}
