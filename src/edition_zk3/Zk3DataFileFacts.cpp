#include "edition_zk3/Zk3DataFileFacts.h"

#include "data/TimeHistory.h"
#include "edition_zk3/Zk3MeasurementFile.h"
#include "edition_zk3/Zk3Records.h"
#include "edition_zk3/Zk3TimeHistoryFile.h"

#include <memory>

namespace talvero::zk3 {

RecorderFacts Zk3RecorderFacts(const SettingTyp& setup) {
    return {setup.SerialNo, ModelText(setup), false, false};
}

DataFileFacts ReadZk3DataFileFacts(const QString& path, bool measurement) {
    SettingTyp setup;
    DataFileFacts facts;
    if (measurement) {
        auto data = std::make_unique<MeasurementData>();
        LoadMeasurementFile(path, setup, *data);
        facts.Begin = data->FirstMeas;
        facts.End = data->LastMeas;
    } else {
        auto th = std::make_unique<TimeHistoryData>();
        LoadTimeHistoryFile(path, setup, *th);
        ApplySetupCode(setup);
        facts.Begin = th->DateTime;
    }
    facts.Recorder = Zk3RecorderFacts(setup);
    return facts;
}

} // namespace talvero::zk3
