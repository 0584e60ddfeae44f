#pragma once

// A PDF file that a printer writes in place of a paper print. The printer writes into a
// private folder of a unique name beside the file chosen; the finished PDF replaces the
// chosen file only when it is whole, so a full disk or a link planted under a fixed
// temporary name never costs the user an old file.

#include <QString>
#include <QTemporaryDir>

namespace talvero {

class PdfPrintTarget {
public:
    explicit PdfPrintTarget(const QString& path);

    // The name the printer writes to.
    QString PartPath() const;
    // True once the printer wrote something (a cancelled print dialog writes nothing).
    bool Printed() const;
    // Moves the finished file into place; an error text, empty on success.
    QString Finish();

private:
    QString path_;
    QTemporaryDir scratch_;
};

} // namespace talvero
