#include "data/Records.h"

#include "data/Errors.h"
#include "data/FileAccess.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace talvero {

void ClearRecorderSetup(SettingTyp& setup) {
    setup = SettingTyp{};
}

void ClearMeasurementData(MeasurementData& data) {
    data = MeasurementData{};
}

// The recorder writes plain digits.
std::uint16_t SetupCodeNumber(const QString& code, qsizetype from, qsizetype length,
                              const char* what) {
    const QString part = code.mid(from, length).trimmed();
    bool ok = false;
    const int value = part.toInt(&ok, 10);
    if (!ok || value < 0 || value > 65535)
        throw ConvertError(
            QStringLiteral("The setup code \"%1\" has no valid %2 (\"%3\").")
                .arg(QuotedPiece(code), QString::fromLatin1(what), QuotedPiece(part)));
    return static_cast<std::uint16_t>(value);
}

void ApplySetupCode(SettingTyp& setup) {
    const QString& code = setup.SetupCode;
    setup.SWVersion = SetupCodeNumber(code, 0, 2, "software version");
    setup.HWVersion = SetupCodeNumber(code, 2, 2, "hardware version");
    setup.WindVersion = SetupCodeNumber(code, 4, 2, "wind sensor version");
    setup.TemprVersion = SetupCodeNumber(code, 6, 2, "temperature sensor version");
    setup.ExtVersion = SetupCodeNumber(code, 8, 2, "external sensor version");
    setup.SerialNo = SetupCodeNumber(code, 10, -1, "serial number");
    setup.HasWind = setup.WindVersion != 0;
    setup.HasTempr = setup.TemprVersion != 0;
    setup.HasExt = setup.ExtVersion != 0;
}

QString ModelText(const SettingTyp& setup) {
    QString text = setup.SWVersion < 40 ? QStringLiteral("QM460") : QStringLiteral("QM560");
    if (setup.HasWind) text += QStringLiteral(" W/T");
    return text;
}

double nearest(double x) {
    return std::nearbyint(x);
} // default rounding mode: ties to even

namespace {
std::int32_t Limited(double code, double low, double high) {
    if (std::isnan(code)) return static_cast<std::int32_t>(low);
    return static_cast<std::int32_t>(std::clamp(code, low, high));
}
} // namespace

std::int32_t ToRecorderCode(ClassKind kind, double value) {
    switch (kind) {
    case ClassKind::Amplitude:
        return Limited(nearest(value * 255.0 / 2000.0), 0, 255);
    case ClassKind::Frequency:
        if (value < 0.2) value = 0.2;
        return Limited(nearest(1000.0 / value), 5, 5000);
    case ClassKind::Wind:
        return Limited(nearest(value * 255.0 / 40.0), 0, 255);
    case ClassKind::Temperature:
        // 255/165, as the recorder's firmware tables were built from it
        return Limited(nearest((value + 40.0) * 1.5454545454545454545L), 0, 255);
    }
    return 0;
}

std::int32_t FromRecorderCode(ClassKind kind, std::int32_t code) {
    // Codes come from files and the wire; a value beyond the 32-bit range must not
    // reach the conversion to an integer.
    constexpr double Low = std::numeric_limits<std::int32_t>::min();
    constexpr double High = std::numeric_limits<std::int32_t>::max();
    switch (kind) {
    case ClassKind::Amplitude:
        return Limited(nearest(code * 2000.0 / 255.0), Low, High);
    case ClassKind::Frequency:
        // A period of 0 ms has no frequency; the recorder never sends it for a real class,
        // and 0 Hz keeps the limits ordered instead of producing an infinity.
        if (code <= 0) return 0;
        return Limited(nearest(1000.0 / code), Low, High);
    case ClassKind::Wind:
        return Limited(nearest(code * 40.0 / 255.0), Low, High);
    case ClassKind::Temperature:
        return Limited(nearest(code * 165.0 / 255.0 - 40.0), Low, High);
    }
    return 0;
}

void CompleteClassLimits(ClassLimits& limits) {
    const int n = std::clamp(limits.Count(), 0, ClassLimitsSize - 3);
    limits[n + 2] = limits[2];
}

} // namespace talvero
