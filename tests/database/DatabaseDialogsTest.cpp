// The selection and description dialogs, driven through the interaction interface the
// way the commands show them.

#include "DatabaseFixture.h"
#include "ScriptedInteraction.h"
#include "database/EditMeasDesc.h"
#include "database/EditRecDesc.h"
#include "database/SelTimeHist.h"
#include "database/SelectMatrix.h"
#include "database/SelectTimeHist.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>

namespace talvero::test {
namespace {

// Recorder 1 gets measurements 1 to 3, recorder 2 gets measurement 1 and time histories 2 and 3
// from the same counter, and recorder 3 gets only time history 1, so the dialogs see recorders
// without measurements and without time histories.
class DatabaseDialogs : public DatabaseFixture {
protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        for (int i = 0; i < 3; ++i)
            dm.AddMeasurementToDatabase(recorder(1), period(46000 + i, 46001 + i));
        dm.AddMeasurementToDatabase(recorder(2), period(46100, 46101.5));
        dm.AddTimeHistoryToDatabase(recorder(2), 46100.25);
        dm.AddTimeHistoryToDatabase(recorder(2), 46100.75);
        dm.AddTimeHistoryToDatabase(recorder(3), 46200); // a recorder without measurements
    }

    // Reads one field by name from the grid's model, which must be a QSqlTableModel for the cast
    // to hold; only the rows fetched so far are counted.
    static QList<int> column(const QTableView* grid, const char* field) {
        const auto* model = static_cast<const QSqlTableModel*>(grid->model());
        const int c = model->record().indexOf(QLatin1String(field));
        QList<int> values;
        for (int row = 0; row < model->rowCount(); ++row)
            values << model->index(row, c).data().toInt();
        return values;
    }
    // Titles of the visible columns, left to right.
    static QStringList titles(const QTableView* grid) {
        QStringList result;
        const QHeaderView* header = grid->horizontalHeader();
        for (int visual = 0; visual < header->count(); ++visual) {
            // Visual position is mapped to the model column, so moved columns are reported in
            // screen order.
            const int logical = header->logicalIndex(visual);
            if (!grid->isColumnHidden(logical)) {
                result << grid->model()->headerData(logical, Qt::Horizontal).toString();
            }
        }
        return result;
    }

    // Scripts pushed onto ui.dialogs run when ui.execDialog shows a dialog, and the value a script
    // returns is what execDialog returns.
    ScriptedInteraction ui;
};

// Recorder 3 is listed even though it has only a time history.
TEST_F(DatabaseDialogs, SelectMatrixListsRecordersAndTheirMeasurementsNewestFirst) {
    TfrmSelectMatrix dialog(dm, &ui);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select measurement"));
    EXPECT_EQ(titles(dialog.recorderGrid()), (QStringList{"Serial no.", "Model", "Description"}));
    EXPECT_EQ(titles(dialog.detailGrid()),
              (QStringList{"No.", "Begin of meas.", "End of meas.", "Description"}));
    EXPECT_EQ(column(dialog.recorderGrid(), "SERIALNO"), (QList<int>{1, 2, 3}));

    ui.dialogs.push_back([](QDialog& d) {
        auto& select = static_cast<TfrmSelectMatrix&>(d);
        EXPECT_TRUE(select.selectRecorder(1));
        EXPECT_EQ(column(select.detailGrid(), "MEASNO"), (QList<int>{3, 2, 1}));
        // Choosing a recorder preselects its newest measurement.
        EXPECT_EQ(select.selectedMeasNo(), 3); // the newest is preselected
        EXPECT_TRUE(select.selectRecorder(2));
        EXPECT_EQ(column(select.detailGrid(), "MEASNO"), (QList<int>{1}));
        EXPECT_TRUE(select.selectRecorder(1));
        EXPECT_TRUE(select.selectDetail(2));
        // OK makes the selected row, recorder 1 number 2, the data module's current matrix.
        select.okButton()->click();
        return select.result();
    });
    EXPECT_EQ(ui.execDialog(dialog), QDialog::Accepted);
    ASSERT_TRUE(dm.CurrentMatrix());
    EXPECT_EQ(dm.CurrentMatrix()->SerialNo, 1);
    EXPECT_EQ(dm.CurrentMatrix()->MeasNo, 2);
}

// Recorder 3 has no measurement rows, yet OK is accepted: the device becomes current and no matrix
// does.
TEST_F(DatabaseDialogs, SelectMatrixOnARecorderWithoutMeasurements) {
    TfrmSelectMatrix dialog(dm, &ui);
    dialog.setWindowTitle(QStringLiteral("Delete measurement"));
    ui.dialogs.push_back([](QDialog& d) {
        auto& select = static_cast<TfrmSelectMatrix&>(d);
        EXPECT_TRUE(select.selectRecorder(3));
        EXPECT_EQ(select.detailModel()->rowCount(), 0);
        EXPECT_FALSE(select.selectedMeasNo());
        select.okButton()->click();
        return select.result();
    });
    EXPECT_EQ(ui.execDialog(dialog), QDialog::Accepted);
    // The title the caller set before showing is the one recorded, so one dialog can serve other
    // commands such as deletion.
    EXPECT_EQ(ui.dialogTitles, QStringList{"Delete measurement"});
    EXPECT_EQ(dm.CurrentDevice()->SerialNo, 3);
    EXPECT_FALSE(dm.CurrentMatrix());
}

// The recorder grid ignores a double click and leaves the default Rejected, while the detail grid
// accepts as OK does; each grid gets a new dialog so the results do not mix.
TEST_F(DatabaseDialogs, DoubleClickOnlyOnTheSecondGridActsAsOk) {
    for (const bool onDetail : {false, true}) {
        TfrmSelectMatrix dialog(dm, &ui);
        dialog.selectRecorder(2);
        QTableView* grid = onDetail ? dialog.detailGrid() : dialog.recorderGrid();
        Q_EMIT grid->doubleClicked(grid->model()->index(0, 0));
        EXPECT_EQ(dialog.result(), onDetail ? QDialog::Accepted : QDialog::Rejected);
    }
    EXPECT_EQ(dm.CurrentMatrix()->SerialNo, 2);

    TfrmSelectTimeHist times(dm);
    times.selectRecorder(2);
    // Recorder 2's time histories are listed as 3 then 2, so row 1 is number 2.
    Q_EMIT times.detailGrid()->doubleClicked(times.detailModel()->index(1, 0));
    EXPECT_EQ(times.result(), QDialog::Accepted);
    EXPECT_EQ(dm.CurrentTimeHist()->MeasNo, 2); // numbers 2 and 3, newest first
}

TEST_F(DatabaseDialogs, CancelLeavesTheCurrentRows) {
    // The dialog opens on the current matrix, and Cancel must leave it unchanged even after
    // another recorder was picked inside.
    dm.SetCurrentMatrix(1, 1);
    TfrmSelectMatrix dialog(dm, &ui);
    EXPECT_EQ(dialog.selectedSerialNo(), 1);
    EXPECT_EQ(dialog.selectedMeasNo(), 1); // opens where the commands left off
    ui.dialogs.push_back([](QDialog& d) {
        auto& select = static_cast<TfrmSelectMatrix&>(d);
        select.selectRecorder(2);
        select.cancelButton()->click();
        return select.result();
    });
    EXPECT_EQ(ui.execDialog(dialog), QDialog::Rejected);
    EXPECT_EQ(dm.CurrentMatrix()->MeasNo, 1);
    EXPECT_EQ(dm.CurrentMatrix()->SerialNo, 1);
}

TEST_F(DatabaseDialogs, ShownAgainAfterADeletionTheListIsCurrent) {
    TfrmSelectMatrix dialog(dm, &ui);
    dialog.selectRecorder(1);
    dialog.selectDetail(3);
    dialog.okButton()->click();
    // The dialog stays alive across the deletion; refresh rereads the lists and keeps recorder 1
    // selected.
    dm.DeleteMeasurement(1, 3);
    dialog.refresh();
    EXPECT_EQ(dialog.selectedSerialNo(), 1);
    EXPECT_EQ(column(dialog.detailGrid(), "MEASNO"), (QList<int>{2, 1}));
}

TEST_F(DatabaseDialogs, LongMeasurementListIsReadAsTheGridNeedsIt) {
    // Puts 3000 rows into one transaction through a recursive count, and sets the device's
    // LASTMEAS to match so the rows look like stored ones.
    exec(QStringLiteral("BEGIN"));
    exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO MATRICES (SERIALNO, MEASNO, FILENAME) SELECT 5, i, 'x' || i FROM n"));
    exec(QStringLiteral("INSERT INTO DEVICES (SERIALNO, LASTMEAS) VALUES (5, 3000)"));
    exec(QStringLiteral("COMMIT"));
    TfrmSelectMatrix dialog(dm, &ui);
    ASSERT_TRUE(dialog.selectRecorder(5));
    EXPECT_EQ(dialog.selectedMeasNo(), 3000);
    // The detail model fetches in parts, so only part of the list is loaded, yet the newest row,
    // 3000, is selected.
    EXPECT_LT(dialog.detailModel()->rowCount(), 3000);
    EXPECT_TRUE(dialog.detailModel()->canFetchMore());
    // The oldest is still there to be chosen.
    ASSERT_TRUE(dialog.selectDetail(1));
    dialog.okButton()->click();
    EXPECT_EQ(dm.CurrentMatrix()->MeasNo, 1);
}

// "Help..." opens the dialog's page of the manual built beside the tests.
TEST_F(DatabaseDialogs, HelpOpensTheDialogsPage) {
    TfrmSelectMatrix select(dm, &ui);
    select.helpButton()->click();
    TfrmEditRecDesc rec(dm, &ui);
    rec.helpButton()->click();
    // Both pages opened without an error message; the time history selection has no help button at
    // all.
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(ui.openedUrls.size(), 2);
    EXPECT_TRUE(ui.openedUrls[0].endsWith(QStringLiteral("/manual/select-measurement.html")));
    EXPECT_TRUE(ui.openedUrls[1].endsWith(QStringLiteral("/manual/recorder-description.html")));
    TfrmSelectTimeHist times(dm);
    EXPECT_EQ(times.helpButton(), nullptr);
}

// Recorder 1 has measurements but no time histories, so its list is empty.
TEST_F(DatabaseDialogs, SelectTimeHistListsTheTimeHistoriesOfTheRecorder) {
    TfrmSelectTimeHist dialog(dm);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select time history"));
    EXPECT_EQ(titles(dialog.detailGrid()), (QStringList{"No.", "Date/time of meas."}));
    dialog.selectRecorder(2);
    EXPECT_EQ(column(dialog.detailGrid(), "MEASNO"), (QList<int>{3, 2}));
    dialog.selectRecorder(1);
    EXPECT_EQ(dialog.detailModel()->rowCount(), 0);
}

TEST_F(DatabaseDialogs, RecorderDescriptionOkStoresCancelForgets) {
    struct Case {
        bool ok;
        const char* expected;
    };
    // Cancel runs first, so the second round still starts from the default description and then
    // stores the typed one; recorder 1 is never touched.
    for (const Case c : {Case{false, "Recorder No. 2"}, Case{true, "Tower 48, phase L1"}}) {
        dm.SetCurrentDevice(2);
        TfrmEditRecDesc dialog(dm, &ui);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Recorder Description"));
        EXPECT_EQ(dialog.serialLabel()->text(), QStringLiteral("2"));
        EXPECT_EQ(dialog.modelLabel()->text(), QStringLiteral("QM560 W/T"));
        EXPECT_EQ(dialog.descriptionEdit()->text(), QStringLiteral("Recorder No. 2"));
        ui.dialogs.push_back([&](QDialog& d) {
            auto& edit = static_cast<TfrmEditRecDesc&>(d);
            edit.descriptionEdit()->setText(QStringLiteral("Tower 48, phase L1"));
            edit.commentsEdit()->setPlainText(QStringLiteral("Mounted 2 March"));
            (c.ok ? edit.okButton() : edit.cancelButton())->click();
            return edit.result();
        });
        EXPECT_EQ(ui.execDialog(dialog), c.ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(dm.FindDevice(2)->Desc, QLatin1String(c.expected));
        EXPECT_EQ(dm.FindDevice(1)->Desc, QStringLiteral("Recorder No. 1"));
    }
    // The comments typed in the OK round are stored together with the description.
    EXPECT_EQ(dm.FindDevice(2)->Comments, QStringLiteral("Mounted 2 March"));
    EXPECT_TRUE(ui.messages.empty());
}

// With the recorder list disabled, the dialog can only edit the current device, here recorder 3,
// which has no measurements.
TEST_F(DatabaseDialogs, RecorderListCanBeLockedToTheNewRecorder) {
    dm.SetCurrentDevice(3);
    TfrmEditRecDesc dialog(dm, &ui);
    dialog.setRecorderListEnabled(false);
    EXPECT_FALSE(dialog.recorderGrid()->isEnabled());
    EXPECT_EQ(dialog.serialLabel()->text(), QStringLiteral("3"));
    dialog.descriptionEdit()->setText(QStringLiteral("Spare recorder"));
    dialog.okButton()->click();
    EXPECT_EQ(dm.FindDevice(3)->Desc, QStringLiteral("Spare recorder"));
}

TEST_F(DatabaseDialogs, MeasurementDescriptionOkStoresCancelForgets) {
    dm.SetCurrentMatrix(1, 2);
    {
        // Each dialog lives in its own block, so it is gone before the next checks read the rows.
        TfrmEditMeasDesc dialog(dm);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Measurement Description"));
        EXPECT_EQ(dialog.serialLabel()->text(), QStringLiteral("1"));
        EXPECT_EQ(dialog.measNoLabel()->text(), QStringLiteral("2"));
        EXPECT_FALSE(dialog.beginLabel()->text().isEmpty());
        dialog.descriptionEdit()->setText(QStringLiteral("typed, then thought better of it"));
        dialog.cancelButton()->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_TRUE(dm.FindMatrix(1, 2)->Desc.isEmpty());
    {
        TfrmEditMeasDesc dialog(dm);
        // The description column stays SQL NULL rather than becoming an empty string, which the
        // raw query below checks.
        dialog.okButton()->click(); // no change: nothing is written
    }
    EXPECT_TRUE(scalar(QStringLiteral("SELECT \"DESC\" FROM MATRICES WHERE MEASNO = 2 AND "
                                      "SERIALNO = 1"))
                    .isNull());
    {
        TfrmEditMeasDesc dialog(dm);
        dialog.descriptionEdit()->setText(QStringLiteral("Spring campaign"));
        dialog.commentsEdit()->setPlainText(QStringLiteral("line 1\nline 2"));
        dialog.okButton()->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(dm.FindMatrix(1, 2)->Desc, QStringLiteral("Spring campaign"));
    EXPECT_EQ(dm.FindMatrix(1, 2)->Comments, QStringLiteral("line 1\nline 2"));
    // Measurement 1 of the same recorder keeps its empty description.
    EXPECT_TRUE(dm.FindMatrix(1, 1)->Desc.isEmpty());
}

TEST_F(DatabaseDialogs, TimeHistoryListSelectsTheFirstLineAndReturnsTheChosenOne) {
    TfrmSelTimeHist dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select time history"));
    // setLines preselects the first line.
    dialog.setLines({"02.03.2026 10:15:00  |  1001", "02.03.2026 11:00:00  |  2632"});
    EXPECT_EQ(dialog.selectedIndex(), 0);
    ui.dialogs.push_back([](QDialog& d) {
        auto& list = static_cast<TfrmSelTimeHist&>(d);
        // A double click on a line acts as OK and makes that line the selected one.
        Q_EMIT list.listBox()->itemDoubleClicked(list.listBox()->item(1));
        return list.result();
    });
    EXPECT_EQ(ui.execDialog(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedIndex(), 1);
}

TEST_F(DatabaseDialogs, ScreenshotsWhenAsked) {
    // Skipped unless TALVERO_SCREENSHOTS names a folder; each dialog is shown, grabbed and saved
    // there as a PNG.
    const QString folder = qEnvironmentVariable("TALVERO_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "set TALVERO_SCREENSHOTS to a folder";
    dm.SetCurrentMatrix(1, 2);
    // The longer description fills the grid for the picture.
    exec(QStringLiteral("UPDATE MATRICES SET \"DESC\" = 'Spring campaign, span 47-48' "
                        "WHERE MEASNO = 2"));
    TfrmSelectMatrix select(dm, &ui);
    select.show();
    select.grab().save(folder + QStringLiteral("/select_matrix.png"));
    TfrmSelectTimeHist times(dm);
    times.selectRecorder(2);
    times.show();
    times.grab().save(folder + QStringLiteral("/select_timehist.png"));
    TfrmSelTimeHist list;
    list.setLines({"02.03.2026 10:15:00  |  1001", "02.03.2026 11:00:00  |  2632"});
    list.show();
    list.grab().save(folder + QStringLiteral("/sel_timehist.png"));
    TfrmEditRecDesc rec(dm, &ui);
    rec.show();
    rec.grab().save(folder + QStringLiteral("/edit_rec_desc.png"));
    TfrmEditMeasDesc meas(dm);
    meas.show();
    meas.grab().save(folder + QStringLiteral("/edit_meas_desc.png"));
}

} // namespace
} // namespace talvero::test
