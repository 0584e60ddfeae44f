/*
 * Sets up printers and PDF output for the evaluation report. Rendering goes through PrintNumbered
 * onto any paged device. WriteReportPdf paints into memory with QPdfWriter, then lets FinishPdf
 * fill in the document information and append pages, and only then writes the file with
 * TryWriteFileSafely. ReportAbout and EvaluationReportAbout build that information from the
 * measurement and the engineer.
 */
#include "reports/ReportOutput.h"

#include "data/FileAccess.h"
#include "reports/EvaluationReport.h"
#include "reports/ReportWriter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>

namespace talvero::report {

QString ReportJobTitle() {
    return QStringLiteral("ReportPrinter Report");
}

void PrepareReportPrinter(QPrinter& printer, bool keepPageSize) {
    // With keepPageSize the printer's chosen paper stays; otherwise A4 is set. Full-page mode puts
    // the origin at the paper's corner rather than inside the printable margins.
    if (!keepPageSize) printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    printer.setDocName(ReportJobTitle());
}

bool RenderEvaluationReport(QPagedPaintDevice* device, const EvaluationReportInput& input) {
    return PrintNumbered(
        device, [&](ReportWriter& writer) { return PrintEvaluationReport(writer, input); });
}

PdfAbout ReportAbout(const QString& title, const QString& subject, const QString& engineer) {
    const QString program = QCoreApplication::applicationName().isEmpty()
                                ? QStringLiteral("TALVERO")
                                : QCoreApplication::applicationName();
    PdfAbout about;
    about.Title = title;
    about.Subject = subject;
    // An engineer that is empty or only blanks leaves the program name as the author; the creator
    // adds the build's version to that name.
    about.Author = engineer.trimmed().isEmpty() ? program : engineer.trimmed();
    about.Creator = program + QLatin1Char(' ') + QStringLiteral(TALVERO_VERSION);
    return about;
}

QString EvaluationReportTitle(const MeasurementKey& key) {
    return QStringLiteral("Evaluation report, recorder %1, measurement %2")
        .arg(key.SerialNo)
        .arg(key.MeasNo);
}

PdfAbout EvaluationReportAbout(const EvaluationReportInput& input) {
    const MeasurementData& data = input.Result.Counts;
    QString subject = QStringLiteral("Measurement no. %1 of recorder no. %2, %3 to %4")
                          .arg(input.Key.MeasNo)
                          .arg(input.Key.SerialNo)
                          .arg(DateTimeText(data.FirstMeas), DateTimeText(data.LastMeas));
    // The line is added, trimmed, only when it holds more than blanks.
    if (!input.Evaluation.Evals.Line.trimmed().isEmpty())
        subject += QStringLiteral(", line ") + input.Evaluation.Evals.Line.trimmed();
    return ReportAbout(EvaluationReportTitle(input.Key), subject, input.Evaluation.Evals.Engineer);
}

bool WriteReportPdf(const QString& path, const ReportRender& render, const PdfAbout& about,
                    QString* error, const QList<QByteArray>& appended) {
    // Painted into memory, then written safely: the old file stays until the new one is
    // whole, and a full disk is reported with the system's reason.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in this block, so it is gone before the buffer's data is read below.
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        pdf.setTitle(about.Title);
        pdf.setCreator(about.Creator);
        // A failed render returns before FinishPdf, so no file is touched.
        if (!render(&pdf)) {
            if (error) *error = QStringLiteral("The PDF could not be painted.");
            return false;
        }
    }
    QByteArray finished;
    QString reason = FinishPdf(buffer.data(), about, appended, finished);
    // The file is written only when finishing worked. The first reason that occurs is the one
    // reported, and error is set to empty on success.
    if (reason.isEmpty()) reason = TryWriteFileSafely(path, finished);
    if (error) *error = reason;
    return reason.isEmpty();
}

bool WriteEvaluationReportPdf(const QString& path, const EvaluationReportInput& input,
                              QString* error) {
    return WriteReportPdf(
        path, [&](QPagedPaintDevice* device) { return RenderEvaluationReport(device, input); },
        EvaluationReportAbout(input), error);
}

} // namespace talvero::report
