/*
 * Tests the evaluation setup dialog TfrmEditEval without a database. Fixture builds it from an
 * in-memory EvaluationInput and gives it two post callbacks that only store what they receive.
 * Each test can then see whether the evaluation row, the layer list or neither would have been
 * written. User answers come from a ScriptedInteraction whose queued replies stand in for message
 * boxes. The cases cover the use choice and its bits, the controls each choice enables, the save
 * question on cancel, Calculate, the layer navigator, number parsing and the fixed captions.
 */
#include "evaluation/EditEval.h"
#include "ScriptedInteraction.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include <optional>

using namespace talvero;
using namespace talvero::test;

namespace {

// Builds a stored row with the given use value and two equal layers of 7 strands of 3 mm in
// material 1. Callers that need other fields, such as a span, set them on the result.
EvaluationInput Stored(int use) {
    EvaluationInput in;
    in.Evals.EvalNo = 1 + 65535;
    in.Evals.Use = use;
    in.Evals.Area = 80;
    in.Evals.EI = 1e7;
    in.Evals.Dout = 3;
    in.Materials = {{1, QStringLiteral("Aluminium"), 70000}, {2, QStringLiteral("Steel"), 200000}};
    in.Layers = {{7, 3, 1}, {7, 3, 1}};
    return in;
}

// The dialog with post functions that record what they were given.
struct Fixture {
    // ui and both optionals are declared before dialog, so they already exist when the dialog's
    // constructor receives ui and the lambdas capturing this. dialog must stay the last member.
    explicit Fixture(const EvaluationInput& stored)
        : dialog(
              stored, ui, [this](const EvalsRow& row) { postedEvals = row; },
              [this](const QList<LayerRow>& layers) { postedLayers = layers; }) {}

    // Looks a child up by object name. A missing one is a non-fatal failure that names it, and
    // null is still returned.
    template <typename T> T* get(const char* name) {
        T* widget = dialog.findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString result() { return get<QLabel>("labelResult")->text(); }

    ScriptedInteraction ui;
    std::optional<EvalsRow> postedEvals;
    std::optional<QList<LayerRow>> postedLayers;
    TfrmEditEval dialog;
};

} // namespace

// Use 3 is the "None" choice: the radio button with id 3 is checked, every factor input is off and
// only the stress entry stays usable.
TEST(TfrmEditEval, NewRowOpensOnNoneWithFactorControlsDisabled) {
    Fixture f(Stored(3));
    auto* group = f.dialog.findChild<QButtonGroup*>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->checkedId(), 3);
    EXPECT_EQ(group->checkedButton()->text(), QStringLiteral("None"));
    for (const char* name : {"gridLayers", "navLayers", "editArea", "editEI", "editFactor"})
        EXPECT_FALSE(f.get<QWidget>(name)->isEnabled()) << name;
    EXPECT_TRUE(f.get<QWidget>("editStress")->isEnabled());
    EXPECT_FALSE(f.get<QPushButton>("CalculateButton")->isEnabled());
    EXPECT_TRUE(f.result().isEmpty());
    EXPECT_FALSE(f.dialog.EvalsEditing());
    EXPECT_FALSE(f.dialog.LayersEditing());
}

TEST(TfrmEditEval, ControlsAreEnabledByTheirTag) {
    // Each pass builds a fresh fixture at use 3 and clicks one choice, so no enabled state carries
    // over from an earlier choice.
    for (int use = 0; use <= 3; ++use) {
        Fixture f(Stored(3));
        f.dialog.UseChoiceClick(use);
        EXPECT_EQ(f.get<QWidget>("gridLayers")->isEnabled(), use == 0) << use;
        EXPECT_EQ(f.get<QWidget>("navLayers")->isEnabled(), use == 0) << use;
        EXPECT_EQ(f.get<QWidget>("editArea")->isEnabled(), use == 1) << use;
        EXPECT_EQ(f.get<QWidget>("editEI")->isEnabled(), use == 1) << use;
        EXPECT_EQ(f.get<QWidget>("editFactor")->isEnabled(), use == 2) << use;
        EXPECT_TRUE(f.get<QWidget>("editDist")->isEnabled()) << use;
        EXPECT_TRUE(f.get<QWidget>("RainflowBox")->isEnabled()) << use;
        // Calculate is usable for choices 0 to 2 only.
        EXPECT_EQ(f.get<QWidget>("CalculateButton")->isEnabled(), use < 3) << use;
        // The labels of the tagged entries follow them.
        int tagged = 0;
        // A label with a nonzero "tag" property belongs to choice tag − 1; with use 1, only the
        // labels tagged 2 are enabled.
        for (auto* label : f.dialog.findChildren<QLabel*>()) {
            const int tag = label->property("tag").toInt();
            if (tag == 0) continue;
            ++tagged;
            EXPECT_EQ(label->isEnabled(), tag == use + 1) << label->text().toStdString();
        }
        EXPECT_EQ(tagged, 4); // "Strands data:", "Conductor area:", "EI:", "Stress/ampli factor:"
    }
}

TEST(TfrmEditEval, RadioGroupAndCheckBoxWriteTheBitsOfUse) {
    struct Case {
        int stored;
        std::optional<int> radio;
        std::optional<bool> check;
        int posted;
    };
    // Use keeps the choice in its low bits and the rainflow flag as 16. Stored 19 is 16 + 3, and
    // clicking choice 2 replaces the 3 and keeps the 16, giving 18. Stored 0xE3 is 0xE0 + 3:
    // choice 1 gives 0xE1. Setting the check box rebuilds the value from choice and flag alone, 16
    // + 3 = 19.
    const Case cases[] = {
        {19, 2, std::nullopt, 18},
        {1, std::nullopt, false, 1},
        {17, std::nullopt, false, 1},
        {1, std::nullopt, true, 17},
        {3, 0, true, 16},
        {0xE3, 1, std::nullopt, 0xE1},  // bits 5 to 7 kept by the radio group
        {0xE3, std::nullopt, true, 19}, // and dropped by the check box
    };
    for (const auto& c : cases) {
        Fixture f(Stored(c.stored));
        EXPECT_EQ(f.get<QCheckBox>("RainflowBox")->isChecked(), (c.stored & 16) != 0);
        if (c.radio) f.dialog.UseChoiceClick(*c.radio);
        if (c.check) f.dialog.RainflowClick(*c.check);
        f.dialog.OkClick();
        EXPECT_EQ(f.dialog.result(), QDialog::Accepted);
        // When the new value equals the stored one, as for stored 1 with the box left clear, the
        // row counts as unchanged and OK posts nothing.
        if (c.posted == c.stored) {
            EXPECT_FALSE(f.postedEvals.has_value()) << c.stored;
        } else {
            ASSERT_TRUE(f.postedEvals.has_value()) << c.stored;
            EXPECT_EQ(f.postedEvals->Use, c.posted) << c.stored;
        }
        // No case touches a layer, so OK never posts the layer list here.
        EXPECT_FALSE(f.postedLayers.has_value());
    }
}

TEST(TfrmEditEval, CancelAfterChangingOnlyALayerAsksToSave) {
    struct Case {
        bool changeLayer;
        std::optional<bool> answer;
        bool layersPosted;
    };
    // If the second layer's diameter is changed and the answer is yes, both layers are posted, the
    // edited one as 3.5 and the other still 3. A no posts nothing. Without a change no question is
    // asked. The dialog ends rejected in every case and the row is never posted.
    for (const Case& c :
         {Case{true, true, true}, Case{true, false, false}, Case{false, std::nullopt, false}}) {
        Fixture f(Stored(0));
        if (c.changeLayer)
            f.get<QTableWidget>("gridLayers")->item(1, 1)->setText(QStringLiteral("3.5"));
        if (c.answer) f.ui.confirmations.push_back(*c.answer);
        f.dialog.CancelClick();
        EXPECT_EQ(f.ui.questions,
                  c.answer ? QStringList{QStringLiteral("Save changes?")} : QStringList{});
        EXPECT_EQ(f.dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(f.postedEvals.has_value());
        ASSERT_EQ(f.postedLayers.has_value(), c.layersPosted);
        if (c.layersPosted) {
            ASSERT_EQ(f.postedLayers->size(), 2);
            EXPECT_EQ((*f.postedLayers)[1].D, 3.5);
            EXPECT_EQ((*f.postedLayers)[0].D, 3);
        }
    }
}

TEST(TfrmEditEval, CalculateShowsTheFactorWithoutWritingIt) {
    struct Case {
        int use;
        const char* opening;
        const char* entry;
        const char* text;
        double postedFactor;
    };
    // The opening text is computed from the stored row. For use 1 it comes from area 80 and EI
    // 1e7; Calculate then shows a new value, yet OK posts the row's factor of 20.0 because
    // calculating never writes it. For use 2 the typed factor is the row's own, so OK posts it.
    const Case cases[] = {
        {1, "Calculated stress/apli factor: 22.14", "editDist", "120", 20.0},
        {2, "Calculated stress/apli factor: 20.0", "editFactor", "25.125",
         25.125}, // the factor entered is the row's own
    };
    for (const auto& c : cases) {
        Fixture f(Stored(c.use));
        EXPECT_EQ(f.result(), QLatin1String(c.opening)) << c.use; // shown on opening
        f.get<QLineEdit>(c.entry)->setText(QLatin1String(c.text));
        // Typing into an entry leaves the result text as it was; only CalculateClick refreshes it.
        EXPECT_EQ(f.result(), QLatin1String(c.opening)) << c.use; // until "Calculate"
        f.dialog.CalculateClick();
        EXPECT_NE(f.result(), QLatin1String(c.opening)) << c.use;
        f.dialog.OkClick();
        ASSERT_TRUE(f.postedEvals.has_value());
        EXPECT_EQ(f.postedEvals->Factor, c.postedFactor);
    }
    // The factor is shown with two decimals, so 25.125 appears as 25.13.
    Fixture f(Stored(2));
    f.get<QLineEdit>("editFactor")->setText(QStringLiteral("25.125"));
    f.dialog.CalculateClick();
    EXPECT_EQ(f.result(), QStringLiteral("Calculated stress/apli factor: 25.13"));
}

TEST(TfrmEditEval, CalculateFromPendingLayersAndSaysWhyWhenItCannot) {
    Fixture f(Stored(0));
    const QString fromTwoLayers = f.result();
    EXPECT_TRUE(fromTwoLayers.startsWith(QLatin1String("Calculated stress/apli factor: ")));
    // LayerDelete acts on the current cell. With none set it removes nothing, so the two deletes
    // that follow, each on row 0, empty the grid.
    f.dialog.LayerDelete(); // nothing selected: nothing deleted
    auto* grid = f.get<QTableWidget>("gridLayers");
    grid->setCurrentCell(0, 0);
    f.dialog.LayerDelete();
    grid->setCurrentCell(0, 0);
    f.dialog.LayerDelete();
    f.dialog.CalculateClick();
    EXPECT_EQ(f.result(), QStringLiteral("No strand layers are entered: add the conductor's strand "
                                         "layers or enter area and EI."));
    // navCancel drops the pending deletions and restores both stored layers, so the next
    // calculation gives the opening text again.
    f.get<QToolButton>("navCancel")->click();
    f.dialog.CalculateClick();
    EXPECT_EQ(f.result(), fromTwoLayers);
}

TEST(TfrmEditEval, AddedLayerIsPostedByTheNavigator) {
    Fixture f(Stored(0));
    auto* grid = f.get<QTableWidget>("gridLayers");
    EXPECT_EQ(f.get<QToolButton>("navInsert")->toolTip(), QStringLiteral("Add a layer"));
    EXPECT_EQ(f.get<QToolButton>("navDelete")->toolTip(), QStringLiteral("Delete layer"));
    EXPECT_EQ(f.get<QToolButton>("navPost")->toolTip(), QStringLiteral("Save changes"));
    EXPECT_EQ(f.get<QToolButton>("navCancel")->toolTip(), QStringLiteral("Discard changes"));
    // Insert appends a third row. Its material is set as item data under Qt::UserRole + 7 in
    // column 2, not as cell text, and is posted as Mat.
    f.get<QToolButton>("navInsert")->click();
    ASSERT_EQ(grid->rowCount(), 3);
    grid->item(2, 0)->setText(QStringLiteral("1"));
    grid->item(2, 1)->setText(QStringLiteral("3.2"));
    grid->item(2, 2)->setData(Qt::UserRole + 7, 2);
    // The unposted row keeps the layers in editing state until navPost writes them.
    EXPECT_TRUE(f.dialog.LayersEditing());
    f.get<QToolButton>("navPost")->click();
    ASSERT_TRUE(f.postedLayers.has_value());
    ASSERT_EQ(f.postedLayers->size(), 3);
    EXPECT_EQ((*f.postedLayers)[2].N, 1);
    EXPECT_EQ((*f.postedLayers)[2].D, 3.2);
    EXPECT_EQ((*f.postedLayers)[2].Mat, 2);
    EXPECT_FALSE(f.dialog.LayersEditing());
    f.dialog.CancelClick(); // nothing pending any more: no question
    EXPECT_TRUE(f.ui.questions.isEmpty());
}

TEST(TfrmEditEval, AnEntryThatIsNoNumberKeepsTheDialogOpen) {
    Fixture f(Stored(0));
    // A stress entry that is no number makes OK show one error naming the field. The dialog stays
    // open and the row is not posted.
    f.get<QLineEdit>("editStress")->setText(QStringLiteral("5x"));
    f.dialog.OkClick();
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(f.ui.messages[0].text.contains(QLatin1String("Conductor tensile stress")));
    EXPECT_FALSE(f.postedEvals.has_value());
    EXPECT_NE(f.dialog.result(), QDialog::Accepted);

    // The layers can still be saved on their own.
    f.get<QTableWidget>("gridLayers")->item(0, 0)->setText(QStringLiteral("6"));
    // navPost writes the layers on their own, while the row with the bad stress stays unposted.
    f.get<QToolButton>("navPost")->click();
    ASSERT_TRUE(f.postedLayers.has_value());
    EXPECT_EQ((*f.postedLayers)[0].N, 6);
    EXPECT_FALSE(f.postedEvals.has_value());
}

TEST(TfrmEditEval, SpanWidthNobodyEnteredStaysEmpty) {
    // Stored leaves Span unset, so the entry starts empty and OK posts no span even though another
    // field changed.
    Fixture fresh(Stored(3));
    EXPECT_EQ(fresh.get<QLineEdit>("editSpan")->text(), QString());
    fresh.get<QLineEdit>("editLine")->setText(QStringLiteral("Line 4"));
    fresh.dialog.OkClick();
    ASSERT_TRUE(fresh.postedEvals.has_value());
    EXPECT_FALSE(fresh.postedEvals->Span.has_value());

    // For a row with span 412: clearing the entry posts no span, while "0" is a real width and is
    // posted as 0.
    const struct {
        const char* entered;
        std::optional<int> posted;
    } cases[] = {{"", std::nullopt}, {"0", 0}, {"250", 250}};
    for (const auto& c : cases) {
        EvaluationInput stored = Stored(3);
        stored.Evals.Span = 412;
        Fixture f(stored);
        EXPECT_EQ(f.get<QLineEdit>("editSpan")->text(), QStringLiteral("412"));
        f.get<QLineEdit>("editSpan")->setText(QString::fromLatin1(c.entered));
        f.dialog.OkClick();
        ASSERT_TRUE(f.postedEvals.has_value()) << c.entered;
        EXPECT_EQ(f.postedEvals->Span, c.posted) << c.entered;
    }
}

TEST(TfrmEditEval, PagesCaptionsAndTexts) {
    Fixture f(Stored(3));
    EXPECT_EQ(f.dialog.windowTitle(), QStringLiteral("Evaluation setup"));
    auto* pages = f.dialog.findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Description"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("SN-Curve"));
    EXPECT_EQ(pages->tabText(2), QStringLiteral("Conductor data"));
    EXPECT_EQ(f.get<QLineEdit>("editLine")->maxLength(), 50);
    // Conductor and damper hold what their columns take; a longer text would be refused
    // by the table only when saving.
    EXPECT_EQ(f.get<QLineEdit>("editDamper")->maxLength(), 40);
    EXPECT_EQ(f.get<QLineEdit>("editConductor")->maxLength(), 40);
    // Stored sets neither A nor Y, yet the dialog shows 450 and -0.2 for them.
    EXPECT_EQ(f.get<QLineEdit>("editA")->text(), QStringLiteral("450"));
    EXPECT_EQ(f.get<QLineEdit>("editY")->text(), QStringLiteral("-0.2"));
    QStringList labels;
    for (auto* label : f.dialog.findChildren<QLabel*>())
        labels << label->text();
    // Labels are matched on their whole text, so the spacing inside the second curve formula is
    // part of the check.
    for (const char* text : {"Sigma = A x N^Y for Sigma >= M", "Sigma = B x N^Z for Sigma <   M",
                             "Distance between sensor and clamp:", "Material of outer layer:"})
        EXPECT_TRUE(labels.contains(QLatin1String(text))) << text;
    EXPECT_TRUE(labels.contains(QStringLiteral("NOTE: All data must be based on the units N,mm "
                                               "and \u00B0C")));
}

// Return anywhere but in the remarks or on another button presses OK, also after the
// focus went through the "Calculate" button and on.
TEST(TfrmEditEval, ReturnPressesOkAfterTheFocusPassedAnotherButton) {
    Fixture f(Stored(1));
    f.dialog.show();
    f.dialog.activateWindow();
    // Waits up to 100 rounds of 10 ms event processing for the dialog to become the active window,
    // since the focus checks below depend on it.
    for (int i = 0; i < 100 && QApplication::activeWindow() != &f.dialog; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(QApplication::activeWindow(), &f.dialog);
    auto* pages = f.dialog.findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    pages->setCurrentIndex(2); // "Conductor data", where Calculate is
    // Focus passes through Calculate before reaching the distance entry. Return sent there must
    // still press OK, which accepts and posts the typed distance.
    f.get<QPushButton>("CalculateButton")->setFocus();
    auto* dist = f.get<QLineEdit>("editDist");
    dist->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), dist);
    dist->setText(QStringLiteral("120"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dist, &enter);
    EXPECT_EQ(f.dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(f.postedEvals.has_value());
    EXPECT_DOUBLE_EQ(f.postedEvals->Dist, 120);
}
