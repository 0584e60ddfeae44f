/*
 * Reads a second-program data file for its row using this program's own setup and measurement
 * records. The recorder facts are the serial number and model text, with the two trailing facts
 * false.
 */
#include "edition_zk3/Zk3DataFileFacts.h"

#include "database/DataFileFactsReading.h"
#include "edition_zk3/Zk3MeasurementFile.h"
#include "edition_zk3/Zk3Records.h"
#include "edition_zk3/Zk3TimeHistoryFile.h"

namespace talvero::zk3 {

RecorderFacts Zk3RecorderFacts(const SettingTyp& setup) {
    return {setup.SerialNo, ModelText(setup), false, false};
}

DataFileFacts ReadZk3DataFileFacts(const QString& path, bool measurement) {
    return ReadDataFileFactsOf<SettingTyp, MeasurementData>(path, measurement, Zk3RecorderFacts);
}

} // namespace talvero::zk3
