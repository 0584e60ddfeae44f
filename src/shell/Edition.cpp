/*
 * Describes the first program's edition: its title, its base and demonstration folders, and the
 * demonstration files it ships with.
 */
#include "shell/Edition.h"

#include "data/ProgramFolders.h"

namespace talvero {

EditionDescription FirstEdition() {
    EditionDescription e;
    e.Title = QStringLiteral("TALVERO");
    e.BaseFolder = QStringLiteral("TALVERO");
    e.DemoFolder = QStringLiteral("demodata");
    e.DemoFiles = DemonstrationFiles();
    return e;
}

} // namespace talvero
