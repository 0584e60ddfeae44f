// The measurement commands against a full disk and a crash while a description dialog
// waits: each fails with the system's reason and no stored file is lost or cut.

#include "ChildProcess.h"
#include "CommandFixture.h"

#include "data/MeasurementFile.h"
#include "database/DataNames.h"
#include "database/SelectMatrix.h"
#include "evaluation/EditMatrix.h"
#include "graphics/Child2DGraphs.h"
#include "graphics/GraphPage.h" // Child2DGraphs.h hands out a QPointer to it

#include <QDir>
#include <QTableWidget>
#include <cerrno>
#include <cstring>

namespace talvero::test {
namespace {

// Above every table file, below a full-size measurement file (about 100 kB).
constexpr long DiskLimit = 64 * 1024;

// The helpers write a measurement file larger than DiskLimit, run a command in a child process
// whose writes are limited to DiskLimit, and give the system text the failure must contain.
class StorageCommands : public CommandFixture {
protected:
    // A full-size measurement: 32 × 32 × 8 counts of ten digits each.
    void writeFullSizeFile(const QString& path, std::uint16_t serialNo) {
        // The counts and class limits are filled after MakeMeasurement, and only then is the file
        // saved.
        SettingTyp setup;
        auto data = std::make_unique<MeasurementData>();
        MakeMeasurement(serialNo, setup, *data);
        // Fills one class-limit array: l[0] is the class count, l[1] is the lowest limit, l[k+2] =
        // lowest + k*step for k from 1 to count, and l[2] repeats the top limit. For the
        // amplitudes, 32 classes from 100 by 10 give l[3] = 110 up to l[34] = 420, with l[2] =
        // 420.
        const auto rising = [](ClassLimits& l, int count, int lowest, int step) {
            l = ClassLimits{};
            l[0] = count;
            l[1] = lowest;
            for (int k = 1; k <= count; ++k)
                l[k + 2] = lowest + k * step;
            l[2] = l[count + 2];
        };
        rising(setup.AmpliClasses, 32, 100, 10);
        rising(setup.FreqClasses, 32, 5, 2);
        rising(setup.WindClasses, 8, 0, 2);
        // Starting at 1000000000 gives every count ten digits, which pushes the file above
        // DiskLimit, as the ASSERT below checks.
        std::uint32_t v = 1000000000u;
        for (auto& byFrequency : data->PV)
            for (auto& byWind : byFrequency)
                for (auto& count : byWind)
                    count = v++;
        SaveMeasurementFile(path, setup, *data);
        ASSERT_GT(QFileInfo(path).size(), DiskLimit);
    }

    // What the user was told, from a child process on a disk with little room.
    QString messagesOnAFullDisk(const std::function<void()>& command) {
        // Messages are cleared first, so only those of this command are joined with '|' and handed
        // back from the child as Text.
        return RunInChild(
                   [&] {
                       ui.messages.clear();
                       command();
                       QStringList texts;
                       for (const auto& m : ui.messages)
                           texts << m.text;
                       return texts.join(QLatin1Char('|'));
                   },
                   DiskLimit)
            .Text;
    }

    // The system text for EFBIG, the errno a write beyond the child's size limit fails with.
    static QString reason() { return QString::fromLocal8Bit(std::strerror(EFBIG)); }
};

// A failed import must name the data file it could not write, give the system's reason, and end
// with the advice to make room. After the database is reopened, recorder 5 must not exist, and no
// .VDT file may remain, hidden files included.
TEST_F(StorageCommands, ImportOnAFullDiskStoresNothingAndSaysWhy) {
    const QString source = scratch("big.vdt");
    writeFullSizeFile(source, 5);
    const QString told = messagesOnAFullDisk([&] {
        ui.fileNames.push_back(source);
        main->Trigger(CommandId::Import);
    });
    EXPECT_TRUE(told.contains(reason())) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("00050001.VDT"))) << told.toStdString();
    EXPECT_TRUE(told.startsWith(QStringLiteral("Nothing of this measurement was stored: there is "
                                               "no room left on the disk for the data file ")))
        << told.toStdString();
    EXPECT_TRUE(told.endsWith(QStringLiteral("Make room on the disk, then repeat the command.")));
    // The database is closed and reopened, so the parent reads what the child left on disk.
    data.close();
    ASSERT_TRUE(data.open(dataDir()).ok());
    EXPECT_FALSE(data.FindDevice(5));
    EXPECT_EQ(QDir(dataDir()).entryList({QStringLiteral("*.VDT")}, QDir::Files | QDir::Hidden),
              QStringList());
}

TEST_F(StorageCommands, EditAndExportOnAFullDiskKeepTheOldFiles) {
    const QString source = scratch("big.vdt");
    writeFullSizeFile(source, 6);
    // The measurement is imported outside the limit first, so the edit and the export below have a
    // stored file to work on.
    Import(source, 2);
    const QString stored = dataDir() + QStringLiteral("00060001.VDT");
    const QByteArray before = ReadAll(stored);
    ASSERT_EQ(before, ReadAll(source));

    const QString told = messagesOnAFullDisk([&] {
        // The scripted editor calls FormShow to fill the grid, changes one cell and presses OK, so
        // the command has changed counts to write.
        ui.dialogs.push_back([](QDialog& dialog) {
            auto& editor = dynamic_cast<TfrmEditMatrix&>(dialog);
            editor.FormShow();
            editor.findChild<QTableWidget*>(QStringLiteral("MatrixGrid"))
                ->item(0, 1)
                ->setText(QStringLiteral("7"));
            editor.OkClick();
            return editor.result();
        });
        main->Trigger(CommandId::Edit);
    });
    EXPECT_TRUE(told.contains(reason())) << told.toStdString();
    EXPECT_EQ(ReadAll(stored), before);

    const QString target = scratch("export.VDT");
    const QByteArray older("an older export");
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(older);
    }
    // The export target already holds an older export. After the failure it must keep that
    // content, and no other export* file, hidden ones included, may be left in the folder.
    const QString exportTold = messagesOnAFullDisk([&] {
        ui.dialogs.push_back([](QDialog& dialog) {
            auto& select = dynamic_cast<TfrmSelectMatrix&>(dialog);
            // Chooses recorder 6 and its first measurement, which is the one imported above.
            EXPECT_TRUE(select.selectRecorder(6));
            EXPECT_TRUE(select.selectDetail(1));
            dialog.accept();
            return dialog.result();
        });
        ui.fileNames.push_back(target);
        main->Trigger(CommandId::Export);
    });
    EXPECT_TRUE(exportTold.startsWith(QStringLiteral("Exporting data to ") + target +
                                      QStringLiteral(" failed.")))
        << exportTold.toStdString();
    EXPECT_TRUE(exportTold.contains(reason())) << exportTold.toStdString();
    EXPECT_EQ(ReadAll(target), older);
    EXPECT_EQ(QDir(root.path()).entryList({QStringLiteral("export*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("export.VDT")});
}

// Each round crashes the child inside one description dialog: first the new recorder's, then, with
// the recorder now known, the measurement's. After each crash the reopened database must hold the
// measurement, numbered by the round, with a file identical to the source.
TEST_F(StorageCommands, ACrashWhileADescriptionIsTypedLosesNoMeasurement) {
    const QString source = scratch("m.vdt");
    WriteMeasurementFile(source, 4);
    // First the recorder's description of a new recorder, then (the recorder now known)
    // the measurement's description.
    for (int dialog = 0; dialog < 2; ++dialog) {
        RunInChild([&] {
            ui.fileNames.push_back(source);
            // CrashHere does not return, so the lambda needs no return value.
            ui.dialogs.push_back([](QDialog&) -> int { CrashHere(); });
            main->Trigger(CommandId::Import);
            return QStringLiteral("no crash");
        });
        data.close();
        ASSERT_TRUE(data.open(dataDir()).ok());
        const std::optional<MatrixRow> row =
            data.FindMatrix(4, static_cast<std::uint16_t>(dialog + 1));
        ASSERT_TRUE(row) << "crash in description dialog " << dialog + 1;
        EXPECT_EQ(ReadAll(data.FilePath(row->FileName)), ReadAll(source));
    }
}

} // namespace
} // namespace talvero::test
