#include "edition_zk3/Zk3Records.h"

#include "data/Errors.h"
#include "data/FileAccess.h"

namespace talvero::zk3 {

void ClearRecorderSetup(SettingTyp& setup) {
    setup = SettingTyp{};
}

void ClearMeasurementData(MeasurementData& data) {
    data = MeasurementData{};
}

namespace {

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

} // namespace

void ApplySetupCode(SettingTyp& setup) {
    const QString& code = setup.SetupCode;
    setup.SWVersion = SetupCodeNumber(code, 0, 2, "software version");
    setup.HWVersion = SetupCodeNumber(code, 2, 2, "hardware version");
    setup.SensorVersion = SetupCodeNumber(code, 4, 2, "sensor version");
    setup.SerialNo = SetupCodeNumber(code, 6, 4, "serial number");
}

QString ModelText(const SettingTyp&) {
    return QStringLiteral("QM560-ZK3");
}

} // namespace talvero::zk3
