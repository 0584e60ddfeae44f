// qpdf's own smart pointer is not used here: its headers need not warn about it.
#define POINTERHOLDER_TRANSITION 4

#include "reports/PdfDocument.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <memory>
#include <vector>

namespace talvero::report {

namespace {

// Leaves the key as it was when the value is empty, so a title set by Qt's writer survives an
// empty one. The text is passed as UTF-8.
void SetInfo(QPDFObjectHandle& info, const char* key, const QString& value) {
    if (value.isEmpty()) return;
    info.replaceKey(key, QPDFObjectHandle::newUnicodeString(value.toStdString()));
}

} // namespace

QString FinishPdf(const QByteArray& pdf, const PdfAbout& about, const QList<QByteArray>& appended,
                  QByteArray& out) {
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        // Warnings are silenced and the in-memory PDF is parsed; a damaged PDF throws and ends up
        // in the catch below.
        document.processMemoryFile("report", pdf.constData(), static_cast<size_t>(pdf.size()));
        // The sources of appended pages are read while the result is written: they live
        // until then.
        std::vector<std::unique_ptr<QPDF>> sources;
        QPDFPageDocumentHelper pages(document);
        for (const QByteArray& more : appended) {
            auto source = std::make_unique<QPDF>();
            source->setSuppressWarnings(true);
            source->processMemoryFile("appended", more.constData(),
                                      static_cast<size_t>(more.size()));
            // Pages are appended after the existing ones, in the order of the documents and of
            // their pages.
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*source).getAllPages())
                pages.addPage(page, false);
            sources.push_back(std::move(source));
        }
        QPDFObjectHandle trailer = document.getTrailer();
        QPDFObjectHandle info = trailer.getKey("/Info");
        // A missing or non-dictionary /Info entry is replaced by a new indirect dictionary, so the
        // keys below have a place to go.
        if (!info.isDictionary()) {
            info = document.makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", info);
        }
        SetInfo(info, "/Title", about.Title);
        SetInfo(info, "/Subject", about.Subject);
        SetInfo(info, "/Author", about.Author);
        SetInfo(info, "/Creator", about.Creator);

        QPDFWriter writer(document);
        writer.setOutputMemory();
        writer.write();
        const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        // out is assigned only after the whole document has been written, so it stays untouched on
        // any exception.
        out = QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()),
                         static_cast<qsizetype>(buffer->getSize()));
        return QString();
    } catch (const std::exception& error) {
        // Any std::exception becomes the returned reason instead of escaping.
        return QStringLiteral("The PDF could not be completed: %1")
            .arg(QString::fromLocal8Bit(error.what()));
    }
}

} // namespace talvero::report
