#include "edition_zk3/Zk3Edition.h"

#include "edition_zk3/Zk3DataFileFacts.h"
#include "edition_zk3/Zk3LinkSettings.h"
#include "edition_zk3/Zk3MainCommands.h"
#include "edition_zk3/Zk3Tables.h"

namespace talvero::zk3 {

const QStringList& Zk3DemonstrationFiles() {
    static const QStringList files{QStringLiteral("devices.ff2"),  QStringLiteral("matrices.ff2"),
                                   QStringLiteral("evals.ff2"),    QStringLiteral("timehists.ff2"),
                                   QStringLiteral("00010001.VDT"), QStringLiteral("00010002.THS")};
    return files;
}

EditionDescription Zk3Edition() {
    EditionDescription e;
    e.Title = QString::fromLatin1(ProgramTitle);
    e.BaseFolder = QStringLiteral("TALVERO_ZK3");
    e.DemoFolder = QStringLiteral("demodata_zk3");
    e.DemoFiles = Zk3DemonstrationFiles();
    e.Tables = Zk3Tables();
    e.DumpCommands = false;
    e.FftMenuAlways = true;
    e.FilterSwitch = false;
    e.NullBalanceCommand = true;
    // Its measured and corrected matrices are evaluated otherwise: no campaign summary.
    e.CampaignSummary = false;
    e.RecorderModelColumn = false; // one model only
    e.MeasurementFilter = QStringLiteral("QM560-ZK3 data file (*.VDT *.vdt)");
    e.TimeHistoryFilter = QStringLiteral("QM560-ZK3 time history (*.THS *.ths)");
    e.ReadDataFileFacts = ReadZk3DataFileFacts;
    // TALVERO.INI beside the program file when an installation brought one; the folder of
    // an installed program is not writable, so changes go to the program's own folder.
    e.PortSettingsFile = [](const QString& programDir, const QString& baseDir, bool forWriting) {
        return forWriting ? PortSettingsWritePath(programDir, baseDir)
                          : PortSettingsReadPath(programDir, baseDir);
    };
    e.Commands = MakeZk3Commands;
    return e;
}

} // namespace talvero::zk3
