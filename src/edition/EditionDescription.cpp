#include "edition/EditionDescription.h"

#include "data/MeasurementFile.h"
#include "data/ProgramFolders.h"
#include "data/TimeHistory.h"

#include <memory>

namespace talvero {

namespace {

DataFileFacts ReadFirstEditionFile(const QString& path, bool measurement) {
    SettingTyp setup;
    ClearRecorderSetup(setup);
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
    facts.Recorder = RecorderFactsOf(setup);
    return facts;
}

} // namespace

EditionDescription FirstEdition() {
    EditionDescription e;
    e.Title = QStringLiteral("TALVERO");
    e.BaseFolder = QStringLiteral("TALVERO");
    e.DemoFolder = QStringLiteral("demodata");
    e.DemoFiles = DemonstrationFiles();
    e.Tables = AllTables();
    e.MeasurementFilter = QStringLiteral("QM560 data file (*.VDT *.vdt)");
    e.TimeHistoryFilter = QStringLiteral("QM560 time history (*.THS *.ths)");
    e.ReadDataFileFacts = ReadFirstEditionFile;
    return e;
}

} // namespace talvero
