#include "data/PdfPrintTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

namespace talvero {

PdfPrintTarget::PdfPrintTarget(const QString& path)
    : path_(path),
      scratch_(QFileInfo(path).absoluteDir().filePath(QStringLiteral(".talvero-print-XXXXXX"))) {}

QString PdfPrintTarget::PartPath() const {
    return scratch_.isValid() ? scratch_.filePath(QStringLiteral("print.pdf")) : QString();
}

bool PdfPrintTarget::Printed() const {
    return QFileInfo::exists(PartPath());
}

QString PdfPrintTarget::Finish() {
    if (!scratch_.isValid())
        return QStringLiteral("The PDF file %1 could not be written:\n%2")
            .arg(path_, scratch_.errorString());
    // QPrinter does not report a write that failed: a PDF is whole only with its end marker.
    QFile part(PartPath());
    bool whole = part.open(QIODevice::ReadOnly) && part.size() > 5;
    if (whole) {
        part.seek(std::max<qint64>(0, part.size() - 32));
        whole = part.readAll().contains("%%EOF");
    }
    part.close();
    if (!whole)
        return QStringLiteral("The PDF file %1 could not be written completely (is the disk "
                              "full?).")
            .arg(path_);
    // rename() replaces the file or a link in its place, never writes through a link.
    if (std::rename(QFile::encodeName(PartPath()).constData(),
                    QFile::encodeName(path_).constData()) != 0)
        return QStringLiteral("The PDF file %1 could not be written.").arg(path_);
    return QString();
}

} // namespace talvero
