/*
 * Tests the count-matrix editor TfrmEditMatrix, the copy-back function TakeEditedCounts and the
 * wind-range chooser TfrmSelWind. Counts gives each cell 1000 × wind class number (from 1) + 10 ×
 * amplitude index + frequency index, so a cell's text shows which count is in view. The grid has
 * frequency classes as rows and amplitude classes as columns, for one wind class at a time. The
 * tests edit grid items directly, answer questions through ScriptedInteraction and read results
 * through Data() after OkClick.
 */
#include "evaluation/EditMatrix.h"
#include "EvaluationFixtures.h"
#include "ScriptedInteraction.h"
#include "evaluation/EditedCounts.h"
#include "evaluation/SelWind.h"

#include "MainWindowParts.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QUndoStack>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

using namespace talvero;
using namespace talvero::test;

namespace {

// Four wind classes, 0-4-8-12-16, so the wind field runs from 1 to 4; amplitude and frequency
// classes stay those of OneDaySetup.
SettingTyp WindSetup() {
    SettingTyp s = OneDaySetup();
    s.HasWind = true;
    s.WindClasses = Limits({0, 4, 8, 12, 16});
    return s;
}

// Fills only the four amplitude, three frequency and four wind classes of WindSetup; other cells
// stay as OneDayData left them. Amplitude index 3, frequency index 2, wind index 0 holds 1000 + 30
// + 2 = 1032.
std::unique_ptr<MeasurementData> Counts() {
    auto d = OneDayData();
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            for (std::size_t w = 0; w < 4; ++w)
                d->PV[i][j][w] = static_cast<std::uint32_t>(1000 * (w + 1) + 10 * i + j);
    return d;
}

// Both helpers find the widget by object name and return null if it is missing.
QTableWidget* Grid(TfrmEditMatrix& dialog) {
    return dialog.findChild<QTableWidget*>(QStringLiteral("MatrixGrid"));
}
QSpinBox* WindField(TfrmEditMatrix& dialog) {
    return dialog.findChild<QSpinBox*>(QStringLiteral("EditWindClass"));
}

} // namespace

TEST(TfrmEditMatrix, ShowsOneWindClassWithClassLimitsAsHeadings) {
    ScriptedInteraction ui;
    auto data = Counts();
    TfrmEditMatrix dialog(WindSetup(), *data, ui);
    auto* grid = Grid(dialog);
    ASSERT_EQ(grid->columnCount(), 4);
    ASSERT_EQ(grid->rowCount(), 3);
    // Headings are class upper limits: column 3 is amplitude class 4 up to 200 µm and row 0 is
    // frequency class 1 up to 10 Hz.
    EXPECT_EQ(grid->horizontalHeaderItem(3)->text(), QStringLiteral("200"));
    EXPECT_EQ(grid->verticalHeaderItem(0)->text(), QStringLiteral("10"));
    EXPECT_EQ(grid->item(2, 3)->text(), QStringLiteral("1032")); // amplitude 4, frequency 3
    EXPECT_TRUE(WindField(dialog)->isEnabled());
    EXPECT_EQ(WindField(dialog)->maximum(), 4);
    EXPECT_EQ(grid->verticalHeader()->defaultSectionSize(), 24);
}

TEST(TfrmEditMatrix, WithoutWindClassesTheWindClassIsFixedAtOne) {
    ScriptedInteraction ui;
    auto data = Counts();
    TfrmEditMatrix dialog(OneDaySetup(), *data, ui);
    // OneDaySetup leaves HasWind unset, so the wind field is locked at 1 and edits go to wind
    // index 0.
    EXPECT_FALSE(WindField(dialog)->isEnabled());
    EXPECT_EQ(WindField(dialog)->value(), 1);
    EXPECT_EQ(WindField(dialog)->maximum(), 1);
    Grid(dialog)->item(0, 0)->setText(QStringLiteral("77"));
    dialog.OkClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Data().PV[0][0][0], 77u);

    // The caller takes the counts back: wind class 1 is all there is.
    auto window = Counts();
    TakeEditedCounts(OneDaySetup(), dialog.Data(), *window);
    EXPECT_EQ(window->PV[0][0][0], 77u);
}

TEST(TfrmEditMatrix, SwitchingWindClassAsksBeforeEditsAreDropped) {
    // Switching with nothing edited asks nothing. The single queued answer is used when stepping
    // from class 2 to 3 after cell (1, 1) went from 2011 to 5. The class becomes 3 whatever the
    // answer. Stepping back shows 5 if the edit was kept and 2011 if it was dropped, and Data()
    // agrees.
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        ScriptedInteraction ui;
        ui.confirmations = {keep};
        auto data = Counts();
        TfrmEditMatrix dialog(WindSetup(), *data, ui);
        WindField(dialog)->setValue(2);
        EXPECT_TRUE(ui.questions.isEmpty()) << "nothing was changed yet";
        EXPECT_EQ(Grid(dialog)->item(1, 1)->text(), QStringLiteral("2011"));
        Grid(dialog)->item(1, 1)->setText(QStringLiteral("5"));
        WindField(dialog)->stepBy(1);
        ASSERT_EQ(ui.questions.size(), 1);
        EXPECT_EQ(ui.questions[0],
                  QStringLiteral("The counts of wind class 2 were changed.\nKeep the changes?"));
        EXPECT_EQ(WindField(dialog)->value(), 3);
        EXPECT_EQ(Grid(dialog)->item(1, 1)->text(), QStringLiteral("3011"));
        WindField(dialog)->stepBy(-1);
        const QString back = keep ? QStringLiteral("5") : QStringLiteral("2011");
        EXPECT_EQ(Grid(dialog)->item(1, 1)->text(), back);
        EXPECT_EQ(dialog.Data().PV[1][1][1], keep ? 5u : 2011u);
        // Every queued answer was consumed, matching the one question asked.
        EXPECT_TRUE(ui.allUsed());
    }
}

TEST(TfrmEditMatrix, UndoAndRedoStepThroughTheCellEdits) {
    ScriptedInteraction ui;
    auto data = Counts();
    TfrmEditMatrix dialog(WindSetup(), *data, ui);
    auto* undo = dialog.findChild<QAction*>(QStringLiteral("UndoAction"));
    auto* redo = dialog.findChild<QAction*>(QStringLiteral("RedoAction"));
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(undo->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))});
    EXPECT_EQ(redo->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")),
                                   QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());

    QTableWidget* grid = Grid(dialog);
    const auto cells = [grid] {
        return QStringList{grid->item(0, 0)->text(), grid->item(1, 2)->text()};
    };
    // Three edits in order: (0, 0) from 1000 to 7, (1, 2) from 1021 to 8, then (0, 0) to 9.
    grid->item(0, 0)->setText(QStringLiteral("7"));
    grid->item(1, 2)->setText(QStringLiteral("8"));
    grid->item(0, 0)->setText(QStringLiteral("9"));
    EXPECT_TRUE(undo->isEnabled());

    // Pressed as a user does, in the grid.
    dialog.show();
    ASSERT_TRUE(BecomesActive(dialog));
    grid->setFocus();
    const struct {
        const char* step;
        QKeyCombination key;
        QStringList shown;
    } steps[] = {
        {"undo the last edit", Qt::CTRL | Qt::Key_Z, {"7", "8"}},
        {"undo the one before", Qt::CTRL | Qt::Key_Z, {"7", "1021"}},
        {"undo the first", Qt::CTRL | Qt::Key_Z, {"1000", "1021"}},
        {"redo", Qt::CTRL | Qt::Key_Y, {"7", "1021"}},
        {"redo the other way", Qt::CTRL | Qt::SHIFT | Qt::Key_Z, {"7", "8"}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        QTest::keyClick(grid, s.key.key(), s.key.keyboardModifiers());
        EXPECT_EQ(cells(), s.shown);
        // The undo action turns off only once all three edits are undone.
        if (s.shown == QStringList{"1000", "1021"}) {
            EXPECT_FALSE(undo->isEnabled());
        }
    }
    // A new edit after an undo drops what could be redone.
    undo->trigger();
    grid->item(0, 0)->setText(QStringLiteral("5"));
    EXPECT_FALSE(redo->isEnabled());
    dialog.OkClick();
    EXPECT_EQ(dialog.Data().PV[0][0][0], 5u);
    EXPECT_EQ(dialog.Data().PV[2][1][0], 1021u);
    EXPECT_TRUE(ui.questions.isEmpty());
}

// The edits undone are those of the wind class in view: after a change of class, Ctrl+Z
// puts no count of the class left into this one's grid, whether its edits were kept or
// dropped, until an edit of this class gives it something to undo.
TEST(TfrmEditMatrix, UndoAfterAChangeOfWindClassTouchesOnlyTheClassInView) {
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "edits kept" : "edits dropped");
        ScriptedInteraction ui;
        ui.confirmations = {keep};
        auto data = Counts();
        TfrmEditMatrix dialog(WindSetup(), *data, ui);
        auto* undo = dialog.findChild<QAction*>(QStringLiteral("UndoAction"));
        ASSERT_NE(undo, nullptr);
        QTableWidget* grid = Grid(dialog);
        dialog.show();
        ASSERT_TRUE(BecomesActive(dialog));
        grid->setFocus();

        // The switch to class 2 asks once and then empties the undo history whatever the answer,
        // so Ctrl+Z leaves 2000 alone. After an edit in class 2, one undo restores 2000 and
        // nothing more is undoable. OK holds 7 in class 1 only if the switch kept it.
        grid->item(0, 0)->setText(QStringLiteral("7")); // wind class 1: 1000
        ASSERT_TRUE(undo->isEnabled());
        WindField(dialog)->setValue(2);
        EXPECT_TRUE(ui.allUsed());
        EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("2000"));
        EXPECT_FALSE(undo->isEnabled());
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("2000"));

        grid->item(0, 0)->setText(QStringLiteral("8"));
        EXPECT_TRUE(undo->isEnabled());
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("2000"));
        EXPECT_FALSE(undo->isEnabled());

        dialog.OkClick();
        EXPECT_EQ(dialog.Data().PV[0][0][1], 2000u);
        EXPECT_EQ(dialog.Data().PV[0][0][0], keep ? 7u : 1000u);
    }
}

TEST(TfrmEditMatrix, CancelAsksBeforeChangedCountsAreDropped) {
    const QString question = QStringLiteral("The counts were changed.\nDiscard the changes?");
    // answers lists the queued replies in the order asked. In the last case, the first true keeps
    // class 1's edit at the switch, and the second confirms discarding at Cancel because the kept
    // edit is still a change.
    const struct {
        const char* name;
        std::function<void(TfrmEditMatrix&)> edit;
        std::deque<bool> answers; // none: no question is asked
        bool closes;
    } cases[] = {
        {"nothing changed", [](TfrmEditMatrix&) {}, {}, true},
        {"a cell changed, the changes dropped",
         [](TfrmEditMatrix& d) { Grid(d)->item(0, 0)->setText(QStringLiteral("7")); },
         {true},
         true},
        {"a cell changed, back to editing",
         [](TfrmEditMatrix& d) { Grid(d)->item(0, 0)->setText(QStringLiteral("7")); },
         {false},
         false},
        {"a change undone",
         [](TfrmEditMatrix& d) {
             Grid(d)->item(0, 0)->setText(QStringLiteral("7"));
             d.UndoStack().undo();
         },
         {},
         true},
        {"changes of another wind class kept",
         [](TfrmEditMatrix& d) {
             Grid(d)->item(0, 0)->setText(QStringLiteral("7"));
             WindField(d)->setValue(2); // answered: keep them
         },
         {true, true},
         true},
    };
    // Each case gets a fresh, shown dialog, so visibility after Cancel tells whether it closed. A
    // refusal to discard leaves it open with the edit in place.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedInteraction ui;
        auto data = Counts();
        TfrmEditMatrix dialog(WindSetup(), *data, ui);
        dialog.show();
        ui.confirmations = c.answers;
        c.edit(dialog);
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        dialog.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        EXPECT_EQ(rejected.size(), c.closes ? 1 : 0);
        EXPECT_EQ(dialog.isVisible(), !c.closes);
        EXPECT_EQ(ui.questions.contains(question), !c.answers.empty());
        EXPECT_TRUE(ui.allUsed());
        if (!c.closes) {
            EXPECT_EQ(Grid(dialog)->item(0, 0)->text(), QStringLiteral("7"));
        }
    }
}

// "x1" cannot be read as a count, so keeping it at the switch is refused with one error. The wind
// field returns to 1 and the text stays for correction.
TEST(TfrmEditMatrix, KeepingAnUnreadableCellKeepsItsWindClassInView) {
    ScriptedInteraction ui;
    ui.confirmations = {true};
    auto data = Counts();
    TfrmEditMatrix dialog(WindSetup(), *data, ui);
    Grid(dialog)->item(0, 0)->setText(QStringLiteral("x1"));
    WindField(dialog)->setValue(2);
    EXPECT_EQ(WindField(dialog)->value(), 1);
    EXPECT_EQ(Grid(dialog)->item(0, 0)->text(), QStringLiteral("x1"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Error);
}

TEST(TfrmEditMatrix, OpensLargeEnoughForSixteenBySixteen) {
    ScriptedInteraction ui;
    SettingTyp setup = OneDaySetup();
    // Seventeen limits give sixteen classes each way, and the dialog must open with both scroll
    // bars hidden and with a size grip.
    setup.AmpliClasses =
        Limits({0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160});
    setup.FreqClasses = setup.AmpliClasses;
    auto data = Counts();
    TfrmEditMatrix dialog(setup, *data, ui);
    dialog.show();
    QApplication::processEvents();
    auto* grid = Grid(dialog);
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
    EXPECT_TRUE(dialog.isSizeGripEnabled());
}

TEST(TfrmEditMatrix, ACellThatIsNoCountIsNamedAndNothingChanges) {
    // Each text fails as a count: not a number, empty, negative, fractional, and one above the
    // largest 32-bit unsigned value. The error names cell (2, 1) as amplitude class 2 up to 100 µm
    // and frequency class 3 up to 40 Hz. Data() stays equal to the input, so even the earlier good
    // edit 9 is not applied.
    const char* bad[] = {"12a", "", "-1", "1.5", "4294967296"};
    for (const char* text : bad) {
        ScriptedInteraction ui;
        auto data = Counts();
        TfrmEditMatrix dialog(WindSetup(), *data, ui);
        auto* grid = Grid(dialog);
        grid->item(0, 0)->setText(QStringLiteral("9")); // a good edit before the bad one
        grid->item(2, 1)->setText(QLatin1String(text));
        dialog.OkClick();
        EXPECT_NE(dialog.result(), QDialog::Accepted) << text;
        ASSERT_EQ(ui.messages.size(), 1u) << text;
        EXPECT_EQ(ui.messages[0].kind, MessageKind::Error);
        EXPECT_TRUE(ui.messages[0].text.startsWith(
            QStringLiteral("Amplitude class 2 (100 \u00B5m), frequency class 3 (40 Hz)")))
            << ui.messages[0].text.toStdString();
        EXPECT_TRUE(dialog.Data() == *data) << text;
    }
}

TEST(TfrmEditMatrix, FullSizeMatrixFillsTheLargestGrid) {
    // Fills 32 classes by hand in Limits' layout: index 0 holds the count, index 2 the top limit
    // (320 and 64), and indices 3 to 34 the upper limits 10k and 2k. The grid then has 32 rows and
    // columns, and its last cell shows PV[31][31][0].
    SettingTyp s = OneDaySetup();
    s.AmpliClasses[0] = 32;
    s.FreqClasses[0] = 32;
    for (int k = 1; k <= 32; ++k) {
        s.AmpliClasses[k + 2] = 10 * k;
        s.FreqClasses[k + 2] = 2 * k;
    }
    s.AmpliClasses[2] = 320;
    s.FreqClasses[2] = 64;
    ScriptedInteraction ui;
    auto data = Counts();
    data->PV[31][31][0] = 3131;
    TfrmEditMatrix dialog(s, *data, ui);
    EXPECT_EQ(Grid(dialog)->columnCount() + 1, 33);
    EXPECT_EQ(Grid(dialog)->rowCount() + 1, 33);
    EXPECT_EQ(Grid(dialog)->item(31, 31)->text(), QStringLiteral("3131"));
    EXPECT_EQ(Grid(dialog)->horizontalHeaderItem(31)->text(), QStringLiteral("320"));
}

TEST(TakeEditedCounts, CopiesTheClassesOfTheSetupOnly) {
    // Every edited cell is 7, yet only cells within WindSetup's four amplitude, three frequency
    // and four wind classes reach the target; amplitude index 4 and wind index 4 stay 0.
    auto edited = Counts();
    for (auto& a : edited->PV)
        for (auto& f : a)
            f.fill(7);
    auto target = Counts();
    TakeEditedCounts(WindSetup(), *edited, *target);
    EXPECT_EQ(target->PV[3][2][3], 7u);
    EXPECT_EQ(target->PV[4][0][0], 0u); // amplitude class 5 is not in the setup
    EXPECT_EQ(target->PV[0][0][4], 0u); // nor wind class 5
}

TEST(TfrmSelWind, RangeIsWithinTheWindClassesAndInOrder) {
    struct Case {
        int first, last;
        int expectedFirst, expectedLast;
    };
    // A reversed range is put in order, so 5, 2 gives 2, 5. The value 9 is beyond the six classes
    // and is limited to 6, so 9, 1 comes back as 1, 6.
    for (const Case& c : {Case{5, 2, 2, 5}, Case{2, 5, 2, 5}, Case{3, 3, 3, 3}, Case{9, 1, 1, 6}}) {
        ScriptedInteraction ui;
        // The scripted dialog first checks that it opens on the full range 1 to 6, then enters the
        // case's values and accepts.
        ui.dialogs.push_back([&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select wind classes"));
            auto* first = dialog.findChild<QSpinBox*>(QStringLiteral("EditFirst"));
            auto* last = dialog.findChild<QSpinBox*>(QStringLiteral("EditLast"));
            EXPECT_EQ(first->value(), 1);
            EXPECT_EQ(last->value(), 6);
            first->setValue(c.first);
            last->setValue(c.last);
            return int(QDialog::Accepted);
        });
        int first = 0, last = 0;
        EXPECT_TRUE(TfrmSelWind::Choose(ui, 6, first, last));
        EXPECT_EQ(first, c.expectedFirst);
        EXPECT_EQ(last, c.expectedLast);
    }
    // A rejected dialog makes Choose return false and leaves first and last as they were.
    ScriptedInteraction ui;
    ui.dialogs.push_back([](QDialog&) { return int(QDialog::Rejected); });
    int first = 2, last = 3;
    EXPECT_FALSE(TfrmSelWind::Choose(ui, 6, first, last));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 3);
}
