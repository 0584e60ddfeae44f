// "Recent measurements" of the "&Data" menu: the measurements opened last, opened again
// with one click; and the measurement that came with the program, from the first steps.

#include "data/Errors.h"
#include "data/RecentMeasurements.h"
#include "database/DataModule.h"
#include "shell/MainWindow.h"

#include <QMenu>

namespace talvero {

void TfrmMain::MeasurementOpened(MeasurementKey key) {
    recent_->Add(key);
    FillRecentList();
}

std::vector<MeasurementKey> TfrmMain::RecentKeys() const {
    return recent_->Keys();
}

void TfrmMain::OpenRecent(MeasurementKey key) {
    RunCommand([this, key] {
        const std::optional<MatrixRow> row = dataModule_->FindMatrix(key.SerialNo, key.MeasNo);
        if (!row) {
            recent_->Remove(key);
            FillRecentList();
            ui_.message(MessageKind::Error,
                        QStringLiteral("Measurement no. %1 of recorder no. %2 no longer exists "
                                       "in the database.\nIt was removed from the recent "
                                       "measurements.")
                            .arg(key.MeasNo)
                            .arg(key.SerialNo));
            return;
        }
        openStored_(*row);
    });
}

void TfrmMain::FillRecentList() {
    if (!recentMenu_) return;
    // Later: the entry chosen may be the one that asked for this.
    for (QAction* entry : recentMenu_->actions()) {
        recentMenu_->removeAction(entry);
        entry->deleteLater();
    }
    int number = 1;
    for (const MeasurementKey key : recent_->Keys()) {
        const QString caption =
            QStringLiteral("&%1 %2").arg(number++).arg(RecentMeasurementText(key));
        connect(recentMenu_->addAction(caption), &QAction::triggered, this,
                [this, key] { OpenRecent(key); });
    }
    // An empty list offers nothing to choose.
    recentMenu_->setEnabled(!recent_->Keys().empty());
}

void TfrmMain::OpenDemonstrationMeasurement() {
    RunCommand([this] {
        if (!dataModule_) return;
        // The measurement file that came with the program names its row.
        QString demo;
        for (const QString& file : edition_.DemoFiles)
            if (file.endsWith(QStringLiteral(".vdt"), Qt::CaseInsensitive)) demo = file;
        for (const DeviceRow& recorder : dataModule_->Devices())
            for (const MatrixRow& row : dataModule_->Matrices(recorder.SerialNo))
                if (!demo.isEmpty() && row.FileName.compare(demo, Qt::CaseInsensitive) == 0) {
                    openStored_(row);
                    return;
                }
        throw ConvertError(QStringLiteral("The demonstration measurement is no longer stored. "
                                          "\"Open...\" of the \"Data\" menu shows the "
                                          "measurements there are."));
    });
}

} // namespace talvero
