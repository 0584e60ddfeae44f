// "&Campaign summary..." from the menu to the window: the chosen measurements each
// evaluated with their own setup, a double click opening the measurement's graph window
// as "&Open..." does, and the window's files.

#include "CommandFixture.h"

#include "PdfTools.h"
#include "data/MeasurementFile.h"
#include "database/CampaignChoiceDialog.h"
#include "database/EvalTables.h"
#include "document/CampaignTable.h"
#include "graphics/CampaignSummaryWindow.h"
#include "graphics/CampaignTableModel.h"
#include "graphics/Child2DGraphs.h"
#include "graphics/GraphPage.h" // Child2DGraphs.h hands out a QPointer to it
#include "reports/CampaignReport.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

namespace talvero::test {
namespace {

class CampaignSummaryCommand : public CommandFixture {
protected:
    // Stores the measurement with an evaluation setup that gives its factor.
    void StoreWithFactor(const SettingTyp& setup, const MeasurementData& counts, double factor) {
        const AddedRow added = data.StoreMeasurement(setup, counts);
        EvaluationInput input;
        input.Evals.EvalNo = MeasurementKey{added.SerialNo, added.MeasNo}.EvalNo();
        input.Evals.Use = 2;
        input.Evals.Factor = factor;
        SaveEvaluationInput(data.database(), input);
    }
    // Three measurements of recorders 11, 12 and 13, the middle one with a factor of its own.
    void StoreCampaign() {
        for (std::uint16_t serialNo : {11, 12, 13}) {
            auto setup = std::make_unique<SettingTyp>();
            auto counts = std::make_unique<MeasurementData>();
            MakeMeasurement(serialNo, *setup, *counts);
            StoreWithFactor(*setup, *counts, serialNo == 12 ? 45.0 : 20.0);
        }
    }
    // The summary of every stored measurement, chosen with OK.
    CampaignSummaryWindow* SummariseAll() {
        ui.dialogs.push_back([](QDialog& dialog) {
            dialog.accept();
            return dialog.result();
        });
        main->Trigger(CommandId::CampaignSummary);
        return SummaryWindow();
    }

    CampaignSummaryWindow* SummaryWindow() const {
        for (QMdiSubWindow* child : main->Children())
            if (auto* window = qobject_cast<CampaignSummaryWindow*>(child->widget())) return window;
        return nullptr;
    }
};

TEST_F(CampaignSummaryCommand, TheSelectedMeasurementsAreEvaluatedAndADoubleClickOpensOne) {
    StoreCampaign();
    ASSERT_TRUE(main->Children().isEmpty());
    QAction* item = main->Action(CommandId::CampaignSummary);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled()); // no window needs to be open
    ui.dialogs.push_back([](QDialog& dialog) {
        auto& choice = dynamic_cast<CampaignChoiceDialog&>(dialog);
        EXPECT_EQ(choice.measurementGrid()->rowCount(), 3);
        // Several rows selected in the grid: only those.
        choice.measurementGrid()->selectionModel()->select(
            choice.measurementGrid()->model()->index(1, 0),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        choice.measurementGrid()->selectionModel()->select(
            choice.measurementGrid()->model()->index(2, 0),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        dialog.accept();
        return dialog.result();
    });
    main->Trigger(CommandId::CampaignSummary);
    EXPECT_TRUE(ui.allUsed());
    CampaignSummaryWindow* window = SummaryWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->Running());
    const QList<CampaignRow>& rows = window->model()->Rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].SerialNo, 12);
    EXPECT_EQ(rows[1].SerialNo, 13);
    EXPECT_EQ(rows[0].Factor, 45.0);
    EXPECT_EQ(rows[1].Factor, 20.0);
    // The larger factor gives the shorter lifetime: that row is the critical one.
    EXPECT_EQ(window->model()->Critical(), 0);
    EXPECT_TRUE(window->summaryLabel()->text().contains(QStringLiteral("recorder 12")));

    // Sorted by lifetime, longest first, then a double click on the top row.
    QTableView* table = window->table();
    table->sortByColumn(static_cast<int>(CampaignColumn::LifetimePV), Qt::DescendingOrder);
    EXPECT_EQ(table->model()->index(0, 0).data().toString(), QStringLiteral("13"));
    // What the view tells of a double click on the row's cell.
    Q_EMIT table->doubleClicked(table->model()->index(0, 0));
    TfrmChild2DGraphs* opened = nullptr;
    for (QMdiSubWindow* child : main->Children())
        if (auto* graphs = qobject_cast<TfrmChild2DGraphs*>(child->widget())) opened = graphs;
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->EvalNo(), EvalNoOf(13, 1));
    EXPECT_EQ(opened->Document().Result().LifetimePV, rows[1].LifetimePV);
}

// A measurement whose counts all lie in the lowest amplitude class shows that class in
// the window, not an empty cell.
TEST_F(CampaignSummaryCommand, TheWindowNamesTheFirstClassWhenItHoldsAllTheCounts) {
    auto setup = std::make_unique<SettingTyp>();
    auto counts = std::make_unique<MeasurementData>();
    MakeMeasurement(21, *setup, *counts);
    counts->PV = {};
    counts->PV[0][1][0] = 40;
    StoreWithFactor(*setup, *counts, 20.0);
    CampaignSummaryWindow* window = SummariseAll();
    ASSERT_NE(window, nullptr);
    const QAbstractItemModel* shown = window->table()->model();
    ASSERT_EQ(shown->rowCount(), 1);
    const auto cell = [&](CampaignColumn column) {
        return shown->index(0, static_cast<int>(column)).data().toString();
    };
    EXPECT_EQ(cell(CampaignColumn::HighestClass), QStringLiteral("1 (%1–%2 µm)")
                                                      .arg(setup->AmpliClasses.Lower(1))
                                                      .arg(setup->AmpliClasses.Upper(1)));
    EXPECT_EQ(cell(CampaignColumn::HighestClassCount), QStringLiteral("40"));
}

TEST_F(CampaignSummaryCommand, TheWindowWritesItsRowsAsCsvAndAsAPdfSummary) {
    StoreCampaign();
    CampaignSummaryWindow* window = SummariseAll();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->model()->Rows().size(), 3);
    const QString csv = scratch(QStringLiteral("campaign.csv"));
    const QString pdf = scratch(QStringLiteral("campaign.pdf"));
    ui.fileNames = {csv, pdf};
    window->csvButton()->click();
    window->pdfButton()->click();
    EXPECT_TRUE(ui.allUsed());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ReadAll(csv), CampaignCsv(window->model()->Rows()));
    EXPECT_TRUE(ReadAll(pdf).startsWith("%PDF"));
    // Each file written is named in the status line, no box.
    ASSERT_EQ(ui.notices.size(), 2u);
    EXPECT_EQ(ui.notices[0].path, csv);
    EXPECT_EQ(ui.notices[1].path, pdf);

    if (!HavePoppler()) return;
    const auto info = PdfInfo(pdf);
    EXPECT_TRUE(info.value("Title").endsWith(QStringLiteral("Campaign summary")))
        << info.value("Title").toStdString();
    EXPECT_EQ(info.value("Subject"), QStringLiteral("3 measurements of recorders 11, 12, 13"));
    const QStringList pages = PdfPageTexts(pdf);
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Page %1 of %1").arg(pages.size())));
}

TEST_F(CampaignSummaryCommand, TheCountReadsInTheSingularForOneMeasurement) {
    StoreCampaign();
    const auto select = [](CampaignChoiceDialog& choice, QList<int> rows) {
        choice.measurementGrid()->clearSelection();
        for (int row : rows)
            choice.measurementGrid()->selectionModel()->select(
                choice.measurementGrid()->model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        return choice.countLabel()->text();
    };
    ui.dialogs.push_back([&](QDialog& dialog) {
        auto& choice = dynamic_cast<CampaignChoiceDialog&>(dialog);
        EXPECT_EQ(select(choice, {}), QStringLiteral("3 measurements are evaluated."));
        EXPECT_EQ(select(choice, {0, 2}), QStringLiteral("2 selected measurements are evaluated."));
        EXPECT_EQ(select(choice, {1}), QStringLiteral("1 selected measurement is evaluated."));
        choice.tickRecorders({12});
        choice.refill();
        EXPECT_EQ(select(choice, {}), QStringLiteral("1 measurement is evaluated."));
        dialog.accept();
        return dialog.result();
    });
    main->Trigger(CommandId::CampaignSummary);
    CampaignSummaryWindow* window = SummaryWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->summaryLabel()->text().startsWith(QStringLiteral("1 measurement;")))
        << window->summaryLabel()->text().toStdString();

    // The summary on paper: at least 8 points, and no heading or cell runs into the next
    // one of its line.
    report::ReportWriter writer(QSizeF(297, 210));
    report::CampaignReportInput input;
    input.Rows = window->model()->Rows();
    ASSERT_TRUE(report::PrintCampaignReport(writer, input));
    QMap<QPair<int, int>, QList<report::PlacedText>> lines;
    for (const report::PlacedText& text : writer.Log().Texts) {
        EXPECT_GE(text.Font.Size, 8.0) << text.Text.toStdString();
        EXPECT_LE(text.X + text.Width, 297 - 5) << text.Text.toStdString();
        lines[{text.Page, text.Line}] << text;
    }
    for (const auto& line : lines) {
        QList<report::PlacedText> texts = line;
        std::sort(texts.begin(), texts.end(),
                  [](const auto& a, const auto& b) { return a.X < b.X; });
        for (qsizetype k = 1; k < texts.size(); ++k)
            EXPECT_GT(texts[k].X, texts[k - 1].X + texts[k - 1].Width + 1.0)
                << texts[k - 1].Text.toStdString() << " | " << texts[k].Text.toStdString();
    }
}

} // namespace
} // namespace talvero::test
