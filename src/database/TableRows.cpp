/*
 * Builds the file name an export proposes for a stored measurement or time-history row; both
 * public overloads feed their row's recorder, number, date and stored name into one shared
 * builder.
 */
#include "database/TableRows.h"

#include "data/DateTimeText.h"

#include <QFileInfo>

namespace talvero {

namespace {

QString ExportName(std::uint16_t serialNo, const QString& what, std::uint16_t number, DateTime date,
                   const QString& storedName) {
    // With serial 1, "measurement", number 7, a date and stored name "00010007.VDT" this gives
    // "Recorder 1 measurement 7 2003-07-15.VDT"; a zero date adds no date part.
    QString name = QStringLiteral("Recorder %1 %2 %3").arg(serialNo).arg(what).arg(number);
    // The date alone: a name holds no colon on every system.
    if (date != 0) name += QLatin1Char(' ') + IsoText(date).left(10);
    // The extension is copied from the stored file's name, so an export keeps the stored file's
    // type.
    return name + QLatin1Char('.') + QFileInfo(storedName).suffix();
}

} // namespace

QString ExportFileName(const MatrixRow& row) {
    return ExportName(row.SerialNo, QStringLiteral("measurement"), row.MeasNo, row.Begin,
                      row.FileName);
}

QString ExportFileName(const TimeHistRow& row) {
    return ExportName(row.SerialNo, QStringLiteral("time history"), row.MeasNo, row.Date,
                      row.FileName);
}

} // namespace talvero
