#pragma once

// Which measurement a record belongs to: recorder (serial) number and measurement
// number. Every number and name derived from the pair is made here and nowhere else:
// the evaluation key EVALNO of the tables and the name of the measurement's data file.

#include <QString>
#include <cstdint>
#include <optional>

namespace talvero {

inline constexpr std::uint16_t MaxMeasNo = 65535;

// The extensions of a measurement's and a time history's data file.
inline const QString MeasurementExtension = QStringLiteral(".VDT");
inline const QString TimeHistoryExtension = QStringLiteral(".THS");

struct MeasurementKey {
    std::uint16_t SerialNo = 0;
    std::uint16_t MeasNo = 0;

    // EVALNO = SERIALNO + MEASNO × 65535. It passes the signed 32-bit range for high
    // measurement numbers, so it is held in 64 bits wherever it goes.
    constexpr std::int64_t EvalNo() const {
        return std::int64_t{SerialNo} + std::int64_t{MeasNo} * 65535;
    }
    // SERIALNO = EVALNO mod 65535, MEASNO = EVALNO div 65535 (recorder 65535 cannot be told
    // from recorder 0; stored keys rely on the formula, so it stays). A negative key or one
    // beyond the largest measurement number gives the empty key.
    static MeasurementKey FromEvalNo(std::int64_t evalNo);

    // 8 upper-case hex digits of serialNo × 65536 + measNo, then the extension.
    QString FileName(const QString& extension) const;
    QString MeasurementFileName() const { return FileName(MeasurementExtension); }
    QString TimeHistoryFileName() const { return FileName(TimeHistoryExtension); }
    // The key of a file named by that rule (any folder part and a suffix of any case are
    // ignored: "007B0002.vdt" is recorder 123, measurement 2); none for any other name.
    static std::optional<MeasurementKey> FromFileName(const QString& fileNameOrPath);

    constexpr bool operator==(const MeasurementKey&) const = default;
};

// The names callers have always used.
constexpr std::int64_t EvalNoOf(std::uint16_t serialNo, std::uint16_t measNo) {
    return MeasurementKey{serialNo, measNo}.EvalNo();
}
inline QString DataFileName(std::uint16_t serialNo, std::uint16_t measNo,
                            const QString& extension) {
    return MeasurementKey{serialNo, measNo}.FileName(extension);
}
inline QString MeasurementFileName(std::uint16_t serialNo, std::uint16_t measNo) {
    return MeasurementKey{serialNo, measNo}.MeasurementFileName();
}
inline QString TimeHistoryFileName(std::uint16_t serialNo, std::uint16_t measNo) {
    return MeasurementKey{serialNo, measNo}.TimeHistoryFileName();
}

} // namespace talvero
