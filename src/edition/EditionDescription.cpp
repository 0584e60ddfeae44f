/*
 * Fills in the first program's title, folders, demonstration files, tables and file filters,
 * leaving every switch and the Commands hook at the header's defaults.
 */
#include "edition/EditionDescription.h"

#include "data/MeasurementFile.h"
#include "data/ProgramFolders.h"
#include "data/TimeHistory.h"
#include "database/DataFileFactsReading.h"

namespace talvero {

EditionDescription FirstEdition() {
    EditionDescription e;
    e.Title = QStringLiteral("TALVERO");
    e.BaseFolder = QStringLiteral("TALVERO");
    e.DemoFolder = QStringLiteral("demodata");
    e.DemoFiles = DemonstrationFiles();
    e.Tables = AllTables();
    e.MeasurementFilter = QStringLiteral("QM560 data file (*.VDT *.vdt)");
    e.TimeHistoryFilter = QStringLiteral("QM560 time history (*.THS *.ths)");
    // Reads a data file with the first program's setup and measurement records, taking its
    // recorder facts through RecorderFactsOf.
    e.ReadDataFileFacts = [](const QString& path, bool measurement) {
        return ReadDataFileFactsOf<SettingTyp, MeasurementData>(path, measurement, RecorderFactsOf);
    };
    return e;
}

} // namespace talvero
