// The commands of the "&Data" menu that work on stored measurements: open, import,
// export, delete, edit, and the common end of every command that brings one in.

#include "data/DataFileKind.h"
#include "data/FileAccess.h"
#include "data/MeasurementFile.h"
#include "database/DataModule.h"
#include "database/DataNames.h"
#include "database/EditMeasDesc.h"
#include "database/EditRecDesc.h"
#include "database/SelectMatrix.h"
#include "database/StoredNotice.h"
#include "document/MeasurementDocument.h"
#include "graphics/Child2DGraphs.h"
#include "graphics/GraphPage.h" // Child2DGraphs.h hands out a QPointer to it
#include "shell/MainWindow.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

namespace talvero {

namespace {

const QString MatrixFileFilter = QStringLiteral("QM460 matrix file (*.MTX *.mtx)");

} // namespace

void TfrmMain::StoreAndShowMeasurement(MeasurementDocument document) {
    // File and rows are stored together before any dialog waits for the user: a crash
    // while a description is typed loses no data.
    const AddedRow added = dataModule_->StoreMeasurement(document.Setup(), document.Recorded());
    if (added.RecorderAdded) {
        ui_.message(
            MessageKind::Information,
            QStringLiteral("Recorder No. %1 was added to the database").arg(added.SerialNo));
        TfrmEditRecDesc recorder(*dataModule_, &ui_, this);
        recorder.setRecorderListEnabled(false);
        ui_.execDialog(recorder);
    }
    {
        TfrmEditMeasDesc measurement(*dataModule_, this);
        ui_.execDialog(measurement);
    }
    NewMatrixWindow(MeasurementKey{added.SerialNo, added.MeasNo}, std::move(document));
    TellStored(ui_, *dataModule_, added, StoredKind::Measurement);
}

void TfrmMain::OpenClick() {
    RunCommand([this] {
        std::optional<MatrixRow> row;
        {
            TfrmSelectMatrix select(*dataModule_, &ui_, this);
            select.setWindowTitle(QStringLiteral("Select measurement"));
            if (ui_.execDialog(select) != QDialog::Accepted) return;
            row = dataModule_->CurrentMatrix();
            if (!row) {
                // A recorder without measurements has no file to read.
                throw ConvertError(QStringLiteral("The selected recorder has no measurements."));
            }
        }
        openStored_(*row);
    });
}

TfrmChild2DGraphs* TfrmMain::OpenStoredMeasurement(const MatrixRow& row) {
    auto setup = std::make_unique<SettingTyp>();
    auto data = std::make_unique<MeasurementData>();
    dataModule_->LoadMeasurement(row.FileName, *setup, *data);
    const MeasurementKey key{row.SerialNo, row.MeasNo};
    return NewMatrixWindow(key, MeasurementDocument(key, *setup, *data, {}, filterOn_));
}

void TfrmMain::ImportClick() {
    RunCommand([this] {
        const QString path =
            ui_.openFileName(QStringLiteral("Import"), QString(),
                             edition_.MeasurementFilter + QStringLiteral(";;") + MatrixFileFilter);
        if (path.isEmpty()) return;
        auto setup = std::make_unique<SettingTyp>();
        auto data = std::make_unique<MeasurementData>();
        // A time history or a dump has a command of its own; every other file is read as a
        // measurement or a matrix file, and a file that does not read says which it was.
        const DataFileKind kind = KindOfDataFile(path);
        switch (kind) {
        case DataFileKind::Measurement:
            ReadAsKind(kind, path, [&] { LoadMeasurementFile(path, *setup, *data); });
            break;
        case DataFileKind::Matrix:
            ReadAsKind(kind, path, [&] { LoadMatrixFile(path, *setup, *data); });
            break;
        default:
            throw ConvertError(QStringLiteral("%1 holds no measurement to import.").arg(path));
        }
        StoreAndShowMeasurement(MeasurementDocument(std::nullopt, *setup, *data, {}, filterOn_));
    });
}

void TfrmMain::ExportClick() {
    RunCommand([this] {
        std::optional<MatrixRow> row;
        {
            TfrmSelectMatrix select(*dataModule_, &ui_, this);
            select.setWindowTitle(QStringLiteral("Export measurement"));
            if (ui_.execDialog(select) != QDialog::Accepted) return;
            row = dataModule_->CurrentMatrix();
        }
        if (!row) return;
        // A name that leads nowhere is refused before the user picks a target.
        CheckedDataFileName(row->FileName, MeasurementExtension);
        const QString path = ui_.saveFileName(QStringLiteral("Export"), ExportFileName(*row),
                                              edition_.MeasurementFilter, QStringLiteral("VDT"));
        if (path.isEmpty()) return;
        try {
            // Byte for byte; the target is replaced only once the copy is complete.
            WriteFileSafely(path, dataModule_->MeasurementFileBytes(row->FileName));
        } catch (const ConvertError& e) {
            ui_.message(MessageKind::Warning, QStringLiteral("Exporting data to ") + path +
                                                  QStringLiteral(" failed.\n") + e.text());
            return;
        }
        ui_.notice(QStringLiteral("Data exported to: %1"), path);
    });
}

void TfrmMain::DeleteClick() {
    TfrmSelectMatrix select(*dataModule_, &ui_, this);
    select.setWindowTitle(QStringLiteral("Delete measurement"));
    while (ui_.execDialog(select) == QDialog::Accepted) {
        RunCommand([&] {
            const std::optional<DeviceRow> recorder = dataModule_->CurrentDevice();
            if (!recorder) return;
            if (const std::optional<MatrixRow> row = dataModule_->CurrentMatrix()) {
                if (ui_.confirm(QStringLiteral("Delete measurement no. %1 of recorder no. %2")
                                    .arg(row->MeasNo)
                                    .arg(row->SerialNo))) {
                    const QString note = dataModule_->DeleteMeasurement(row->SerialNo, row->MeasNo);
                    if (!note.isEmpty()) ui_.message(MessageKind::Information, note);
                }
            } else if (dataModule_->Matrices(recorder->SerialNo).isEmpty()) {
                if (ui_.confirm(QStringLiteral("Delete recorder no. %1").arg(recorder->SerialNo)))
                    dataModule_->DeleteRecorder(recorder->SerialNo);
            }
        });
        select.refresh();
    }
}

} // namespace talvero
