/*
 * Resets the recorder records to their defaults and decodes the setup code's fixed digit positions
 * into versions and serial number.
 */
#include "edition_zk3/Zk3Records.h"

namespace talvero::zk3 {

void ClearRecorderSetup(SettingTyp& setup) {
    setup = SettingTyp{};
}

void ClearMeasurementData(MeasurementData& data) {
    data = MeasurementData{};
}

void ApplySetupCode(SettingTyp& setup) {
    const QString& code = setup.SetupCode;
    setup.SWVersion = SetupCodeNumber(code, 0, 2, "software version");
    setup.HWVersion = SetupCodeNumber(code, 2, 2, "hardware version");
    setup.SensorVersion = SetupCodeNumber(code, 4, 2, "sensor version");
    // Offset 6, length 4: characters 7 to 10 of the code.
    setup.SerialNo = SetupCodeNumber(code, 6, 4, "serial number");
}

QString ModelText(const SettingTyp&) {
    return QStringLiteral("QM560-ZK3");
}

} // namespace talvero::zk3
