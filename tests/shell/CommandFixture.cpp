/*
 * Starts the main window on an empty data folder for command tests and builds one small, fixed
 * measurement that tests bring in as a file, as stored rows with an open graph window, or through
 * the Import command with scripted answers. SetUp must run before any helper that uses main, and
 * TearDown destroys the window before it closes the data module the window was given.
 */
#include "CommandFixture.h"

#include "data/MeasurementFile.h"
#include "graphics/Child2DGraphs.h"
#include "graphics/GraphPage.h" // Child2DGraphs.h hands out a QPointer to it

#include <QDir>
#include <QFile>

namespace talvero::test {

void CommandFixture::SetUp() {
    ShellFixture::SetUp();
    // An existing, empty data folder: the tables are made empty, nothing is copied.
    ASSERT_TRUE(QDir().mkpath(dataDir()));
    main = std::make_unique<TfrmMain>(options(), ui, &data);
    main->show();
    ASSERT_FALSE(main->StartFailed());
    // Start-up messages are dropped, so a test's checks on ui.messages see only what its own
    // commands produce.
    ui.messages.clear();
}

void CommandFixture::TearDown() {
    // The window goes first, since it holds a pointer to data.
    main.reset();
    data.close();
}

void CommandFixture::MakeMeasurement(std::uint16_t serialNo, SettingTyp& setup,
                                     MeasurementData& data) {
    ClearRecorderSetup(setup);
    ClearMeasurementData(data);
    // a recorder's code: the serial number in at least three digits
    setup.SetupCode = QStringLiteral("4203000000%1").arg(serialNo, 3, 10, QLatin1Char('0'));
    ApplySetupCode(setup);
    // Index 0 holds the class count, 1 the lowest limit, k+2 the upper limit of class k, and 2 the
    // highest limit: (3, 100, 100) gives {3, 100, 400, 200, 300, 400}.
    auto limits = [](ClassLimits& l, int count, int lowest, int step) {
        l = ClassLimits{};
        l[0] = count;
        l[1] = lowest;
        for (int k = 1; k <= count; ++k)
            l[k + 2] = lowest + k * step;
        l[2] = l[count + 2];
    };
    limits(setup.AmpliClasses, 3, 100, 100);
    limits(setup.FreqClasses, 2, 5, 20);
    limits(setup.WindClasses, 1, 0, 30);
    limits(setup.TemprClasses, 1, -40, 100);
    setup.Duration = 10;
    setup.CycleTime = 3600;
    setup.Hysteresis = 1000;
    setup.BeginDate = 45000;
    setup.EndDate = 45030;
    // Counts are indexed by amplitude class, then frequency class, from zero: the highest of the
    // three amplitude classes gets 30 counts in the second frequency class.
    data.PV[0][0][0] = 50000;
    data.PV[1][0][0] = 4000;
    data.PV[1][1][0] = 2000;
    data.PV[2][1][0] = 30;
    data.MeasCount = 720;
    data.FirstMeas = 45000;
    data.LastMeas = 45030;
}

void CommandFixture::WriteMeasurementFile(const QString& path, std::uint16_t serialNo) {
    SettingTyp setup;
    MeasurementData data;
    MakeMeasurement(serialNo, setup, data);
    SaveMeasurementFile(path, setup, data);
}

TfrmChild2DGraphs* CommandFixture::StoreAndOpen(std::uint16_t serialNo) {
    auto current = std::make_unique<CurrentRecords>();
    MakeMeasurement(serialNo, current->setup, current->counts);
    // The row is added before the file is written, because the file's name comes from the added
    // row; a second call for the same recorder gets the next measurement number.
    const AddedRow added = data.AddMeasurementToDatabase(current->setup, current->counts);
    SaveMeasurementFile(data.FilePath(added.FileName), current->setup, current->counts);
    return main->NewMatrixWindow(
        {added.SerialNo, added.MeasNo},
        MeasurementDocument(std::nullopt, current->setup, current->counts, {}, main->FilterOn()));
}

void CommandFixture::Import(const QString& path, int descriptionDialogs) {
    // The file name is queued before the dialogs, and there is one OK for each description dialog
    // the import is expected to raise; allUsed then checks that the queued answers were taken.
    ui.fileNames.push_back(path);
    for (int i = 0; i < descriptionDialogs; ++i)
        ui.dialogs.push_back([](QDialog& dialog) {
            dialog.accept(); // OK stores the description as typed
            return dialog.result();
        });
    main->Trigger(CommandId::Import);
    EXPECT_TRUE(ui.allUsed());
}

QByteArray CommandFixture::ReadAll(const QString& path) const {
    QFile file(path);
    // A file that cannot be opened reads as an empty array, so comparing two missing files gives
    // equal.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace talvero::test
