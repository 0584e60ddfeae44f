#pragma once

// The main window on a fresh home with empty tables, and data files to bring in.

#include "ShellFixture.h"
#include "database/DataModule.h"

namespace talvero {
class TfrmChild2DGraphs;
}

namespace talvero::test {

class CommandFixture : public ShellFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A small measurement of the recorder (no wind sensor: 3 amplitude, 2 frequency classes).
    static void MakeMeasurement(std::uint16_t serialNo, SettingTyp& setup, MeasurementData& data);
    // Writes that measurement as a .VDT file under the given path.
    static void WriteMeasurementFile(const QString& path, std::uint16_t serialNo);
    // Stores the measurement as a command would (rows and file) and opens its window.
    TfrmChild2DGraphs* StoreAndOpen(std::uint16_t serialNo);
    // Imports the file, answering the description dialogs with OK.
    void Import(const QString& path, int descriptionDialogs);

    QByteArray ReadAll(const QString& path) const;
    QString scratch(const QString& name) const { return root.filePath(name); }

    TDataModule1 data;
    std::unique_ptr<TfrmMain> main;
};

} // namespace talvero::test
