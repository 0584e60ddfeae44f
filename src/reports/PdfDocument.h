#pragma once

// Finishing a PDF made in memory: the document information a viewer shows (title,
// subject, author, creator) and further documents' pages appended, as one file holds a
// report with its graph pages. Qt's PDF writer sets only a title and a creator.

#include <QByteArray>
#include <QList>
#include <QString>

namespace talvero::report {

struct PdfAbout {
    QString Title;
    QString Subject;
    QString Author;
    QString Creator;
};

// The PDF with its information set and the pages of `appended` after its own, in order.
// An empty text when it worked; else the reason, and `out` is left alone.
QString FinishPdf(const QByteArray& pdf, const PdfAbout& about, const QList<QByteArray>& appended,
                  QByteArray& out);

} // namespace talvero::report
