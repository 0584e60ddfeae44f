/*
 * Converts a measurement key to and from its evaluation number and its eight-hex-digit file name.
 * The evaluation number is split with base 65535 and the file name packs with base 65536. For
 * example, 131075 gives SerialNo 5 and MeasNo 2, whose file name is "00050002".
 */
#include "data/MeasurementKey.h"

#include <QFileInfo>

namespace talvero {

MeasurementKey MeasurementKey::FromEvalNo(std::int64_t evalNo) {
    // A negative number, or a quotient above MaxMeasNo, gives the default key.
    if (evalNo < 0 || evalNo / 65535 > MaxMeasNo) return {};
    return {static_cast<std::uint16_t>(evalNo % 65535), static_cast<std::uint16_t>(evalNo / 65535)};
}

QString MeasurementKey::FileName(const QString& extension) const {
    const std::uint32_t number = std::uint32_t{SerialNo} * 65536u + MeasNo;
    // SerialNo fills the upper four hex digits and MeasNo the lower four, in upper case with
    // leading zeros.
    return QStringLiteral("%1").arg(number, 8, 16, QLatin1Char('0')).toUpper() + extension;
}

std::optional<MeasurementKey> MeasurementKey::FromFileName(const QString& fileNameOrPath) {
    const QString base = QFileInfo(fileNameOrPath).completeBaseName();
    if (base.size() != 8) return std::nullopt;
    // Only eight characters that are digits or A-F in either case are passed on to toUInt; a
    // failed parse still returns no key.
    for (const QChar c : base)
        if (!c.isDigit() && !(c.toUpper() >= u'A' && c.toUpper() <= u'F')) return std::nullopt;
    bool ok = false;
    const std::uint32_t number = base.toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    return MeasurementKey{static_cast<std::uint16_t>(number >> 16),
                          static_cast<std::uint16_t>(number & 0xFFFF)};
}

} // namespace talvero
