// The selection and description dialogs work on the tables of either store.

#include "StoreFixture.h"

#include "ScriptedInteraction.h"
#include "database/EditMeasDesc.h"
#include "database/EditRecDesc.h"
#include "database/SelectMatrix.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>

namespace talvero::test {
namespace {

using StoreDialogs = StoreFixture;

// Reads one named column of the grid's model as ints, top row first. The cast relies on the grid
// being backed by a QSqlTableModel.
QList<int> Column(const QTableView* grid, const char* field) {
    const auto* model = static_cast<const QSqlTableModel*>(grid->model());
    // An unknown field name gives column -1, whose index is invalid, so every value would read as
    // 0.
    const int c = model->record().indexOf(QLatin1String(field));
    QList<int> values;
    for (int row = 0; row < model->rowCount(); ++row)
        values << model->index(row, c).data().toInt();
    return values;
}

// Three stores for recorder 1 and one for recorder 2 give measurement numbers 1, 2, 3 under serial
// 1 and 1 under serial 2.
TEST_P(StoreDialogs, SelectAndDescribeRecordersAndMeasurements) {
    for (int i = 0; i < 3; ++i)
        dm.StoreMeasurement(setupOf(1), measurement());
    dm.StoreMeasurement(setupOf(2), measurement());
    ScriptedInteraction ui;

    TfrmSelectMatrix select(dm, &ui);
    EXPECT_EQ(Column(select.recorderGrid(), "SERIALNO"), (QList<int>{1, 2}));
    EXPECT_TRUE(select.selectRecorder(1));
    // The detail grid lists recorder 1's measurements newest first, so selecting 2 picks the
    // middle row.
    EXPECT_EQ(Column(select.detailGrid(), "MEASNO"), (QList<int>{3, 2, 1}));
    EXPECT_TRUE(select.selectDetail(2));
    // Clicking OK makes measurement 2 the data module's current matrix, which the description
    // dialog below edits.
    select.okButton()->click();
    ASSERT_TRUE(dm.CurrentMatrix());
    EXPECT_EQ(dm.CurrentMatrix()->MeasNo, 2);

    {
        TfrmEditMeasDesc describe(dm);
        describe.descriptionEdit()->setText(QStringLiteral("Spring campaign"));
        describe.commentsEdit()->setPlainText(QStringLiteral("line 1\nline 2"));
        describe.okButton()->click();
        EXPECT_EQ(describe.result(), QDialog::Accepted);
    }
    EXPECT_EQ(dm.FindMatrix(1, 2)->Desc, QStringLiteral("Spring campaign"));
    EXPECT_EQ(dm.FindMatrix(1, 2)->Comments, QStringLiteral("line 1\nline 2"));
    // Only the selected row changed: measurement 1 keeps its empty description.
    EXPECT_TRUE(dm.FindMatrix(1, 1)->Desc.isEmpty());

    // The recorder dialog edits the current device, so recorder 2 is made current first.
    dm.SetCurrentDevice(2);
    {
        TfrmEditRecDesc recorder(dm, &ui);
        recorder.descriptionEdit()->setText(QStringLiteral("Tower 48, phase L1"));
        recorder.okButton()->click();
    }
    EXPECT_EQ(dm.FindDevice(2)->Desc, QStringLiteral("Tower 48, phase L1"));
    EXPECT_EQ(dm.FindDevice(1)->Desc, QStringLiteral("Recorder No. 1"));
    // No dialog raised a message through the scripted interaction.
    EXPECT_TRUE(ui.messages.empty());
}

// Runs the suite once against each store kind, with test names taken from StoreName.
INSTANTIATE_TEST_SUITE_P(Stores, StoreDialogs,
                         ::testing::Values(StoreKind::Embedded, StoreKind::Server), StoreName);

} // namespace
} // namespace talvero::test
