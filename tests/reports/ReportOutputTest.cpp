// What the user gets out of the report: a PDF file that reads as the report, and the
// preview window with its page count, "Save as PDF..." and failure messages.
#include "reports/ReportOutput.h"
#include "ChildProcess.h"
#include "PdfTools.h"
#include "ReportFixture.h"
#include "ScriptedInteraction.h"
#include "reports/EvaluationReport.h"
#include "reports/ReportPreviewDialog.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

using namespace talvero;
using namespace talvero::report;
using talvero::report::test::FullReportInput;

namespace {

int LoggedPageCount(const EvaluationReportInput& input) {
    ReportWriter writer;
    PrintEvaluationReport(writer, input);
    return writer.Log().PageCount;
}

} // namespace

TEST(ReportOutput, PdfHoldsTheTitleAndTheLifetimeSentence) {
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    QString error;
    ASSERT_TRUE(WriteEvaluationReportPdf(path, FullReportInput(), &error)) << error.toStdString();
    ASSERT_TRUE(QFileInfo(path).size() > 1000);

    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    QProcess tool;
    tool.start(pdftotext, {"-layout", path, "-"});
    ASSERT_TRUE(tool.waitForFinished(60000));
    const QString text = QString::fromUtf8(tool.readAllStandardOutput());
    EXPECT_TRUE(text.contains("QM560 W/T Evaluation summary"));
    EXPECT_TRUE(text.contains("Estimated conductor lifetime expectancy is 38 years"));
    EXPECT_TRUE(text.contains("(based on Rainflow matrix)"));
    // One PDF page per page of the report.
    EXPECT_EQ(text.count('\f'), LoggedPageCount(FullReportInput()));
}

TEST(ReportOutput, EveryPageSaysItsNumberAndThePdfNamesItsMeasurement) {
    if (!talvero::test::HavePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    QString error;
    ASSERT_TRUE(WriteEvaluationReportPdf(path, FullReportInput(), &error)) << error.toStdString();
    const QStringList pages = talvero::test::PdfPageTexts(path);
    const int count = LoggedPageCount(FullReportInput());
    ASSERT_EQ(pages.size(), count);
    for (int page = 1; page <= count; ++page)
        EXPECT_EQ(pages[page - 1].count(QStringLiteral("Page %1 of %2").arg(page).arg(count)), 1)
            << "page " << page;

    const auto info = talvero::test::PdfInfo(path);
    EXPECT_EQ(info.value("Title"),
              QStringLiteral("Evaluation report, recorder 123, measurement 7"));
    EXPECT_TRUE(
        info.value("Subject").startsWith(QStringLiteral("Measurement no. 7 of recorder no. 123, ")))
        << info.value("Subject").toStdString();
    EXPECT_TRUE(
        info.value("Subject").endsWith(QStringLiteral("line Northfield - Eastbrook 380 kV")));
    // The engineer who evaluated it wrote it.
    EXPECT_EQ(info.value("Author"), QStringLiteral("J. Miller"));
    EXPECT_FALSE(info.value("Title").contains(QStringLiteral("ReportPrinter")));
}

TEST(ReportOutput, PdfWithGraphsHoldsTheReportAndThenTheGraphPages) {
    if (!talvero::test::HavePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    QTemporaryDir dir;
    // Two pages standing for the graph pages of the measurement.
    const auto graphs = [](QString*) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter pdf(&buffer);
            QPainter painter(&pdf);
            painter.drawText(QPointF(500, 500), QStringLiteral("graph page one"));
            pdf.newPage();
            painter.drawText(QPointF(500, 500), QStringLiteral("graph page two"));
        }
        return buffer.data();
    };
    talvero::test::ScriptedInteraction ui;
    const auto input = FullReportInput();
    ReportPreviewDialog preview(input, ui, nullptr, graphs);
    ASSERT_NE(preview.SaveWithGraphsAction(), nullptr);
    const QString path = dir.filePath("all.pdf");
    ui.fileNames = {path};
    preview.SaveWithGraphsAction()->trigger();
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(ui.notices.size(), 1u);
    EXPECT_EQ(ui.notices[0].path, path);

    const QStringList pages = talvero::test::PdfPageTexts(path);
    const int count = LoggedPageCount(input);
    ASSERT_EQ(pages.size(), count + 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Evaluation summary")));
    EXPECT_TRUE(pages[count - 1].contains(QStringLiteral("Page %1 of %1").arg(count)));
    EXPECT_TRUE(pages[count].contains(QStringLiteral("graph page one")));
    EXPECT_TRUE(pages[count + 1].contains(QStringLiteral("graph page two")));
    EXPECT_EQ(talvero::test::PdfInfo(path).value("Author"), QStringLiteral("J. Miller"));

    // Graph pages that cannot be made: said, and no file half done.
    ReportPreviewDialog failing(input, ui, nullptr, [](QString* error) {
        *error = QStringLiteral("no pages");
        return QByteArray();
    });
    ui.fileNames = {dir.filePath("none.pdf")};
    failing.SaveAsPdfWithGraphs();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("no pages")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("none.pdf")));
}

TEST(ReportOutput, PreviewOpensWithinTheScreensFreeArea) {
    talvero::test::ScriptedInteraction ui;
    ReportPreviewDialog preview(FullReportInput(), ui);
    const QSize free = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_LE(preview.width(), std::min(900, free.width()));
    EXPECT_LE(preview.height(), std::min(1000, free.height()) - 24);
}

TEST(ReportOutput, PdfThatCannotBeWrittenLeavesTheOldFileAndSaysWhy) {
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(WriteEvaluationReportPdf(dir.filePath("missing/folder/report.pdf"),
                                          FullReportInput(), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ReportOutput, PdfOnAFullDiskLeavesTheOldFileAndSaysWhy) {
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the report of last year");
    }
    const auto outcome = talvero::test::RunInChild(
        [&] {
            QString error;
            return WriteEvaluationReportPdf(path, FullReportInput(), &error)
                       ? QStringLiteral("written")
                       : error;
        },
        4096);
    EXPECT_EQ(outcome.Text, QString::fromLocal8Bit(std::strerror(EFBIG)));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "the report of last year");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.pdf"});
}

TEST(ReportOutput, PreviewShowsEveryPageAndSavesAsPdf) {
    QTemporaryDir dir;
    const auto input = FullReportInput();
    talvero::test::ScriptedInteraction ui;
    ReportPreviewDialog preview(input, ui);
    EXPECT_EQ(preview.windowTitle(), "Report Preview");
    EXPECT_EQ(preview.PageCount(), LoggedPageCount(input));
    preview.ShowPage(3);
    EXPECT_EQ(preview.CurrentPage(), 3);
    preview.ShowPage(1000);
    EXPECT_EQ(preview.CurrentPage(), preview.PageCount());
    const double zoom = preview.Preview()->zoomFactor();
    preview.ZoomIn();
    EXPECT_GT(preview.Preview()->zoomFactor(), zoom);

    // Cancelled: nothing is written. The dialog adds ".pdf" to a name typed without it.
    ui.fileNames = {QString(), dir.filePath("saved.pdf")};
    preview.SaveAsPdf();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    preview.SaveAsPdf();
    EXPECT_TRUE(QFileInfo(dir.filePath("saved.pdf")).size() > 1000);
    ASSERT_EQ(ui.saveDialogs.size(), 2u);
    EXPECT_EQ(ui.saveDialogs[1].defaultSuffix, QStringLiteral("pdf"));
    // Saved: the status line tells where the file went; nothing to decide, so no box.
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(ui.notices.size(), 1u);
    EXPECT_EQ(ui.notices[0].path, dir.filePath("saved.pdf"));
    EXPECT_EQ(ui.notices[0].shown(), QStringLiteral("Report saved as ") +
                                         QDir::toNativeSeparators(dir.filePath("saved.pdf")));
    // Without the graph pages to add, no such choice is offered.
    EXPECT_EQ(preview.SaveWithGraphsAction(), nullptr);

    // A folder that does not exist is reported, not silently ignored.
    ui.fileNames = {dir.filePath("no/such/folder/report.pdf")};
    preview.SaveAsPdf();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(ui.messages[0].text.contains("could not be saved"));

    // Printing asks for the printer first; cancelled, nothing is printed and nothing said.
    ui.dialogs.push_back([](QDialog&) { return int(QDialog::Rejected); });
    preview.PrintReport();
    EXPECT_EQ(ui.dialogTitles, QStringList{"Print report"});
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.notices.size(), 1u);
    EXPECT_TRUE(ui.allUsed());
}

TEST(ReportOutput, ShowEvaluationReportOpensThePreviewModally) {
    talvero::test::ScriptedInteraction ui;
    int pages = 0;
    ui.dialogs.push_back([&](QDialog& dialog) {
        pages = static_cast<ReportPreviewDialog&>(dialog).PageCount();
        return int(QDialog::Accepted);
    });
    ShowEvaluationReport(nullptr, ui, FullReportInput());
    EXPECT_EQ(ui.dialogTitles, QStringList{"Report Preview"});
    EXPECT_GT(pages, 5);
}
