#include "database/StoredNotice.h"

#include "database/DataModule.h"
#include "ui/Interaction.h"

namespace talvero {

void TellStored(Interaction& ui, const TDataModule1& tables, const AddedRow& added,
                StoredKind kind) {
    const QString what = kind == StoredKind::Measurement
                             ? QStringLiteral("Measurement no. %1 of recorder no. %2")
                             : QStringLiteral("Time history no. %1 of recorder no. %2");
    const QString stored = what.arg(added.MeasNo).arg(added.SerialNo);
    // The folder, not the file: opening a data file would hand it to the program again.
    if (!tables.dataDir().isEmpty()) {
        ui.notice(
            stored +
                QStringLiteral(" stored as %1 in %2").arg(added.FileName, QStringLiteral("%1")),
            tables.dataDir());
        return;
    }
    ui.notice(stored + QStringLiteral(" stored in the archive on %1.").arg(tables.location()),
              QString());
}

} // namespace talvero
