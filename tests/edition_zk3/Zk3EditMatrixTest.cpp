// "Matrix Edit" of the second program: real limits in millimetres and hertz as headings,
// no wind class, and the measured counts taken back only after OK.
#include "edition_zk3/Zk3EditMatrix.h"
#include "ScriptedInteraction.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace talvero::zk3;
using talvero::test::ScriptedInteraction;

namespace {

// Index 1 holds the lowest limit, index 2 the top one (a copy of the last upper limit), and
// indices 3 onward the upper limits of classes 1..n. For example, {2.4, 4.8, 7.25, 9.6} gives n =
// 4, l[3..6] = 2.4..9.6 and l[2] = 9.6.
RealClassLimits Limits(double lowest, std::initializer_list<double> uppers) {
    RealClassLimits l;
    l.n = static_cast<std::uint8_t>(uppers.size());
    l[1] = lowest;
    int k = 3;
    for (double u : uppers)
        l[k++] = u;
    // After the loop k is one past the last index written, so k - 1 is the last upper limit.
    l[2] = l[k - 1];
    return l;
}

// 4 amplitude classes in millimetres and 3 frequency classes in hertz.
SettingTyp RecorderSetup() {
    SettingTyp s;
    s.SerialNo = 1;
    s.AmpliClasses = Limits(0, {2.4, 4.8, 7.25, 9.6});
    s.FreqClasses = Limits(0.2, {0.5, 1, 2.5});
    return s;
}

// Each used cell holds 100 times its amplitude class plus its frequency index, so PV[3][2] = 402
// names its own place. CorrectedPV is 7 everywhere, so the tests can see that the dialog leaves it
// alone.
std::unique_ptr<MeasurementData> Counts() {
    auto d = std::make_unique<MeasurementData>();
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 3; ++j) {
            d->PV[i][j] = static_cast<std::uint32_t>(100 * (i + 1) + j);
            d->CorrectedPV[i][j] = 7;
        }
    d->PV[5][5] = 99; // outside the used classes
    d->ModeFrequency = 1.25;
    d->TensionForce = 10000;
    return d;
}

QTableWidget* Grid(QDialog& dialog) {
    return dialog.findChild<QTableWidget*>(QStringLiteral("MatrixGrid"));
}

// Types into a cell and presses OK, as a user would.
ScriptedInteraction::DialogScript EditCell(int row, int column, const QString& text) {
    // Captures by value because the script runs later, inside EditMeasuredMatrix.
    return [=](QDialog& dialog) {
        Grid(dialog)->item(row, column)->setText(text);
        dialog.findChild<QPushButton*>(QStringLiteral("OkButton"))->click();
        return dialog.result();
    };
}

} // namespace

TEST(Zk3EditMatrix, ShowsMillimetreAndHertzLimitsWithoutAWindClass) {
    ScriptedInteraction ui;
    auto data = Counts();
    TfrmEditMatrix dialog(RecorderSetup(), *data, ui);
    EXPECT_EQ(dialog.windowTitle(), "Matrix Edit");
    auto* grid = Grid(dialog);
    // The grid is turned against PV: columns are amplitude classes and rows are frequency classes.
    ASSERT_EQ(grid->columnCount(), 4);
    ASSERT_EQ(grid->rowCount(), 3);
    QStringList columns, rows;
    for (int i = 0; i < 4; ++i)
        columns << grid->horizontalHeaderItem(i)->text();
    for (int j = 0; j < 3; ++j)
        rows << grid->verticalHeaderItem(j)->text();
    // Headings show the upper limit of each class with one decimal, so 7.25 appears as "7.3".
    EXPECT_EQ(columns, QStringList({"2.4", "4.8", "7.3", "9.6"}));
    EXPECT_EQ(rows, QStringList({"0.5", "1.0", "2.5"}));
    // Row 2 and column 3 are frequency class 3 and amplitude class 4, that is PV[3][2] = 402.
    EXPECT_EQ(grid->item(2, 3)->text(), "402"); // amplitude class 4, frequency class 3

    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (!label->isHidden()) labels << label->text();
    EXPECT_TRUE(labels.contains("Amplitude [mm]"));
    EXPECT_FALSE(labels.contains("Wind class:"));
    EXPECT_TRUE(dialog.findChild<QSpinBox*>("EditWindClass")->isHidden());
}

TEST(Zk3EditMatrix, OkTakesTheEditedCountsBackAndNothingElse) {
    ScriptedInteraction ui;
    auto data = Counts();
    const auto before = std::make_unique<MeasurementData>(*data);
    // The surrounding spaces are accepted around the count.
    ui.dialogs.push_back(EditCell(1, 2, " 5000 "));
    EXPECT_TRUE(EditMeasuredMatrix(RecorderSetup(), *data, ui));

    auto expected = std::make_unique<MeasurementData>(*before);
    expected->PV[2][1] = 5000; // amplitude class 3, frequency class 2
    EXPECT_TRUE(*data == *expected);
    EXPECT_EQ(data->PV[5][5], 99u);
    EXPECT_EQ(data->CorrectedPV[2][1], 7u); // corrected again when the window is drawn
    EXPECT_EQ(ui.dialogTitles, QStringList{"Matrix Edit"});
}

TEST(Zk3EditMatrix, CancelLeavesTheCountsAsTheyWere) {
    ScriptedInteraction ui;
    auto data = Counts();
    const auto before = std::make_unique<MeasurementData>(*data);
    ui.confirmations.push_back(true); // "Discard the changes?"
    ui.dialogs.push_back([](QDialog& dialog) {
        Grid(dialog)->item(0, 0)->setText("1");
        dialog.reject();
        return dialog.result();
    });
    // Cancel with a confirmed discard returns false.
    EXPECT_FALSE(EditMeasuredMatrix(RecorderSetup(), *data, ui));
    EXPECT_EQ(ui.questions, QStringList{"The counts were changed.\nDiscard the changes?"});
    EXPECT_TRUE(*data == *before);
}

TEST(Zk3EditMatrix, ACellThatIsNoCountIsNamedInMillimetresAndNothingIsStored) {
    ScriptedInteraction ui;
    auto data = Counts();
    const auto before = std::make_unique<MeasurementData>(*data);
    ui.confirmations.push_back(true); // "Discard the changes?"
    ui.dialogs.push_back([](QDialog& dialog) {
        Grid(dialog)->item(0, 0)->setText("17");
        // The "3.5" in row 2, column 1 refuses OK, and the valid "17" in another cell is not
        // stored either: a single bad cell stores nothing. The message names each class by its
        // upper limit, 4.8 mm and 2.5 Hz.
        EditCell(2, 1, "3.5")(dialog);
        // OK was refused, so the dialog has not been accepted.
        EXPECT_TRUE(dialog.result() != QDialog::Accepted);
        dialog.reject();
        return dialog.result();
    });
    EXPECT_FALSE(EditMeasuredMatrix(RecorderSetup(), *data, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Amplitude class 2 (4.8 mm), frequency class 3 (2.5 Hz): \"3.5\" is not a whole "
              "number of cycles.\nNothing was changed.");
    EXPECT_TRUE(*data == *before);
}
