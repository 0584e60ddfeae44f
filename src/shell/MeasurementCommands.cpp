// The commands of the "&Data" menu that work on stored measurements: open, import,
// export, delete, edit, and the common end of every command that brings one in.

#include "data/MeasurementFile.h"
#include "database/DataModule.h"
#include "database/DataNames.h"
#include "database/EditMeasDesc.h"
#include "database/EditRecDesc.h"
#include "database/EvalTables.h"
#include "database/SelectMatrix.h"
#include "evaluation/EditMatrix.h"
#include "graphics/Child2DGraphs.h"
#include "shell/MainWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSaveFile>

namespace talvero {

namespace {

const QString ImportFilter =
    QStringLiteral("QM560 data file (*.VDT *.vdt);;QM460 matrix file (*.MTX *.mtx)");
const QString ExportFilter = QStringLiteral("QM560 data file (*.VDT *.vdt)");

// Byte for byte, and safely: the target is replaced only once the copy is complete.
bool CopyFileReplacing(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) return false;
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly)) return false;
    while (!source.atEnd()) {
        const QByteArray block = source.read(1 << 16);
        if (block.isEmpty() && source.error() != QFileDevice::NoError) return false;
        if (target.write(block) != block.size()) return false;
    }
    return target.commit();
}

} // namespace

void TfrmMain::RunCommand(const std::function<void()>& command) {
    try {
        command();
    } catch (const ConvertError& error) {
        ui_.message(MessageKind::Error, error.text());
    }
}

void TfrmMain::PrepareCurrentRecords() {
    ClearMeasurementData(CurrentMeasurement);
    CurrentMeasurement.DiscardImplausible = FilterOn;
    ClearRecorderSetup(CurrentSetup);
}

TfrmChild2DGraphs* TfrmMain::NewMatrixWindow(std::uint16_t serialNo, std::uint16_t measNo) {
    const qint64 evalNo = EvalNoOf(serialNo, measNo);
    const QSqlDatabase db = DataModule->database();
    FindOrAppendEvalsRow(db, evalNo);
    const EvaluationInput input = LoadEvaluationInput(db, evalNo);
    ++WindowCounter;
    auto* window =
        new TfrmChild2DGraphs(CurrentSetup, CurrentMeasurement, input, WindowCounter, &ui_);
    CurrentMatrixWindow = window;
    QMdiSubWindow* sub = MDIClient->addSubWindow(window);
    sub->show();
    window->setFocus();
    AppIdle();
    return window;
}

void TfrmMain::StoreAndShowMeasurement() {
    const AddedRow added = DataModule->AddMeasurementToDatabase(CurrentSetup, CurrentMeasurement);
    if (added.RecorderAdded) {
        ui_.message(
            MessageKind::Information,
            QStringLiteral("Recorder No. %1 was added to the database").arg(added.SerialNo));
        TfrmEditRecDesc recorder(*DataModule, ui_, added.SerialNo, this);
        recorder.SetRecorderListEnabled(false);
        ui_.execDialog(recorder);
    }
    {
        TfrmEditMeasDesc measurement(*DataModule, ui_, added.SerialNo, added.MeasNo, this);
        ui_.execDialog(measurement);
    }
    SaveMeasurementFile(DataModule->FilePath(added.FileName), CurrentSetup, CurrentMeasurement);
    NewMatrixWindow(added.SerialNo, added.MeasNo);
}

void TfrmMain::Open1Click() {
    RunCommand([this] {
        std::optional<MatrixRow> row;
        {
            TfrmSelectMatrix select(*DataModule, ui_, this);
            select.setWindowTitle(QStringLiteral("Select measurement"));
            if (ui_.execDialog(select) != QDialog::Accepted) return;
            row = select.SelectedMatrix();
            if (!row) {
                // A recorder without measurements has no file to read.
                throw ConvertError(QStringLiteral("The selected recorder has no measurements."));
            }
        }
        PrepareCurrentRecords();
        LoadMeasurementFile(DataModule->FilePath(row->FileName), CurrentSetup, CurrentMeasurement);
        NewMatrixWindow(row->SerialNo, row->MeasNo);
    });
}

void TfrmMain::Import1Click() {
    RunCommand([this] {
        const QString path = ui_.openFileName(QStringLiteral("Import"), QString(), ImportFilter);
        if (path.isEmpty()) return;
        PrepareCurrentRecords();
        // The folder counts too: C:\OLD.VDT\DATA.MTX is read as a measurement data file.
        if (path.toUpper().contains(QStringLiteral(".VDT")))
            LoadMeasurementFile(path, CurrentSetup, CurrentMeasurement);
        else
            LoadMatrixFile(path, CurrentSetup, CurrentMeasurement);
        StoreAndShowMeasurement();
    });
}

void TfrmMain::Export1Click() {
    RunCommand([this] {
        std::optional<MatrixRow> row;
        {
            TfrmSelectMatrix select(*DataModule, ui_, this);
            select.setWindowTitle(QStringLiteral("Export measurement"));
            if (ui_.execDialog(select) != QDialog::Accepted) return;
            row = select.SelectedMatrix();
        }
        if (!row) return;
        const QString source = DataModule->FilePath(row->FileName);
        QString path = ui_.saveFileName(QStringLiteral("Export"), row->FileName, ExportFilter);
        if (path.isEmpty()) return;
        if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".VDT");
        if (CopyFileReplacing(source, path))
            ui_.message(MessageKind::Information, QStringLiteral("Data exported to: ") + path);
        else
            ui_.message(MessageKind::Warning,
                        QStringLiteral("Exporting data to ") + path + QStringLiteral(" failed."));
    });
}

void TfrmMain::Delete1Click() {
    TfrmSelectMatrix select(*DataModule, ui_, this);
    select.setWindowTitle(QStringLiteral("Delete measurement"));
    while (ui_.execDialog(select) == QDialog::Accepted) {
        RunCommand([&] {
            const std::optional<DeviceRow> recorder = select.SelectedDevice();
            if (!recorder) return;
            if (const std::optional<MatrixRow> row = select.SelectedMatrix()) {
                if (ui_.confirm(QStringLiteral("Delete measurement no. %1 of recorder no. %2")
                                    .arg(row->MeasNo)
                                    .arg(row->SerialNo)))
                    DataModule->DeleteMeasurement(row->SerialNo, row->MeasNo);
            } else if (DataModule->Matrices(recorder->SerialNo).isEmpty()) {
                if (ui_.confirm(QStringLiteral("Delete recorder no. %1").arg(recorder->SerialNo)))
                    DataModule->DeleteRecorder(recorder->SerialNo);
            }
        });
        select.Refresh();
    }
}

bool TfrmMain::MeasurementStillStored(const TfrmChild2DGraphs& window) {
    const EvalKeyParts key = SplitEvalNo(window.EvalNo());
    if (DataModule->FindMatrix(key.SerialNo, key.MeasNo)) return true;
    ui_.message(MessageKind::Error,
                QStringLiteral("Measurement no. %1 of recorder no. %2 no longer exists in the "
                               "database.")
                    .arg(key.MeasNo)
                    .arg(key.SerialNo));
    return false;
}

void TfrmMain::Edit1Click() {
    TfrmChild2DGraphs* window = ActiveMatrixWindow();
    if (!window) return;
    RunCommand([&] {
        // A window may outlive its measurement; then there is no file of its own to write.
        if (!MeasurementStillStored(*window)) return;
        TfrmEditMatrix editor(window->Setup(), window->Data(), ui_, this);
        if (ui_.execDialog(editor) != QDialog::Accepted) return;
        const MeasurementData& edited = editor.Measurement();
        const SettingTyp& setup = window->Setup();
        MeasurementData data = window->Data();
        // Without a wind sensor the counts live in wind class 1, whatever the wind class
        // count says; taking over none of them would lose the user's edit.
        const int windClasses = setup.HasWind ? setup.WindClasses.Count() : 1;
        for (int a = 0; a < std::min(setup.AmpliClasses.Count(), MaxClasses); ++a)
            for (int f = 0; f < std::min(setup.FreqClasses.Count(), MaxClasses); ++f)
                for (int w = 0; w < std::min(windClasses, MaxWindClasses); ++w)
                    data.PV[a][f][w] = edited.PV[a][f][w];
        const EvalKeyParts key = SplitEvalNo(window->EvalNo());
        const std::optional<MatrixRow> row = DataModule->FindMatrix(key.SerialNo, key.MeasNo);
        if (!row) return;
        SaveMeasurementFile(DataModule->FilePath(row->FileName), setup, data);
        window->SetMeasurement(data);
        // The damage pages follow the counts, so the window evaluates them again.
        const int kind = window->GraphKind();
        window->RunEvaluation();
        window->BuildPageList();
        window->SetGraphKind(window->PageKinds().contains(kind) ? kind : window->FirstPage());
        window->RedrawGraph();
    });
}

} // namespace talvero
