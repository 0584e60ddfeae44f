#include "edition/EditionDescription.h"

#include "data/ProgramFolders.h"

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
    return e;
}

} // namespace talvero
