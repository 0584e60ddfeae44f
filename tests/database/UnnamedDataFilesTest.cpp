// What a store cut off between its data file and its rows leaves, found at the next start
// and brought in under the file's own recorder and number; and the super-journals of
// cut-off commits, removed once nothing can need them.

#include "ChildProcess.h"
#include "DatabaseFixture.h"

#include "data/MeasurementFile.h"
#include "data/TimeHistory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace talvero::test {
namespace {

class UnnamedDataFiles : public DatabaseFixture {
protected:
    static MeasurementData measurement(std::uint32_t count) {
        return fileMeasurement(count, 45000.5 + count);
    }
    // Runs the store in a child that is killed once the file is written, before the
    // rows are committed; then opens the tables again as the next start does.
    void killedBetweenFileAndRows(const std::function<void(TDataModule1&)>& store) {
        dm.close();
        RunInChild([&] {
            TDataModule1 child;
            if (!child.open(dir.path()).ok()) return QStringLiteral("cannot open");
            child.setStepHook([](StorageStep s) {
                if (s == StorageStep::FileWritten) CrashHere();
            });
            store(child);
            return QStringLiteral("not killed");
        });
        ASSERT_TRUE(dm.open(dir.path()).ok());
    }
    // The facts the program reads from a file for its row.
    DataFileFacts factsOf(const QString& name) const {
        SettingTyp setup;
        DataFileFacts facts;
        if (name.endsWith(MeasurementExtension)) {
            auto data = std::make_unique<MeasurementData>();
            LoadMeasurementFile(dm.FilePath(name), setup, *data);
            facts.Begin = data->FirstMeas;
            facts.End = data->LastMeas;
        } else {
            TimeHistoryData th;
            LoadTimeHistoryFile(dm.FilePath(name), setup, th);
            ApplySetupCode(setup);
            facts.Begin = th.DateTime;
        }
        facts.Recorder = RecorderFactsOf(setup);
        return facts;
    }
    void write(const QString& name, const QByteArray& content) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QByteArray read(const QString& name) const {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(UnnamedDataFiles, FilesOfACutOffStoreAreFoundAndBroughtInUnderTheirOwnNumbers) {
    dm.StoreMeasurement(fileSetup(40), measurement(1));
    killedBetweenFileAndRows(
        [](TDataModule1& child) { child.StoreMeasurement(fileSetup(40), measurement(2)); });
    TimeHistoryData th;
    th.DateTime = 45100.25;
    th.Samples[7] = 99;
    killedBetweenFileAndRows(
        [&](TDataModule1& child) { child.StoreTimeHistory(fileSetup(41), th); });
    // A store after the crash passes over the number of the file left behind.
    EXPECT_EQ(dm.StoreMeasurement(fileSetup(40), measurement(3)).MeasNo, 3);
    EXPECT_FALSE(dm.FindDevice(41));
    // Files of other names are not this program's to take.
    for (const char* other : {"sample.vdt", "0028000a.VDT", "00280000.VDT", "notes.VDT",
                              "00280009.vdt", "0028000B.VDT.bak"})
        write(QString::fromLatin1(other), "not a data file of ours");

    const QStringList unnamed{QStringLiteral("00280002.VDT"), QStringLiteral("00290001.THS")};
    ASSERT_EQ(dm.UnnamedDataFiles(), unnamed);
    const QByteArray measurementBytes = read(unnamed[0]);
    for (const QString& name : unnamed) {
        const DataFileFacts facts = factsOf(name);
        dm.AdoptDataFile(name, facts.Recorder, facts.Begin, facts.End);
    }
    EXPECT_EQ(dm.UnnamedDataFiles(), QStringList());

    const std::optional<MatrixRow> row = dm.FindMatrix(40, 2);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->FileName, unnamed[0]);
    EXPECT_EQ(row->Begin, 45002.5);
    EXPECT_EQ(row->End, 45003.5);
    EXPECT_EQ(dm.FindDevice(40)->LastMeas, 3); // not lowered
    SettingTyp setup;
    auto data = std::make_unique<MeasurementData>();
    dm.LoadMeasurement(row->FileName, setup, *data);
    EXPECT_EQ(data->PV[1][1][0], 2u);
    EXPECT_EQ(read(unnamed[0]), measurementBytes); // the file itself is not touched

    const std::optional<TimeHistRow> history = dm.FindTimeHist(41, 1);
    ASSERT_TRUE(history);
    EXPECT_EQ(history->Date, 45100.25);
    const std::optional<DeviceRow> added = dm.FindDevice(41);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->LastMeas, 1);
    EXPECT_EQ(added->Desc, QStringLiteral("Recorder No. 41"));
    EXPECT_EQ(added->Model, ModelText(fileSetup(41)));
    EXPECT_TRUE(added->Wind);
    // The numbering goes on above the file's number.
    EXPECT_EQ(dm.StoreMeasurement(fileSetup(41), measurement(4)).MeasNo, 2);
}

TEST_F(UnnamedDataFiles, AFileThatCannotBeBroughtInIsLeftAsItIsAndNothingChanges) {
    dm.StoreMeasurement(fileSetup(42), measurement(1));
    const AddedRow th = dm.StoreTimeHistory(fileSetup(42), TimeHistoryData{});
    // A measurement file under the number of that time history.
    SaveMeasurementFile(dir.filePath(MeasurementFileName(42, th.MeasNo)), fileSetup(42),
                        measurement(5));
    // A file of recorder 43 under a name of recorder 44.
    SaveMeasurementFile(dir.filePath(MeasurementFileName(44, 1)), fileSetup(43), measurement(6));
    const struct {
        QString name;
        const char* says;
    } cases[] = {
        {MeasurementFileName(42, th.MeasNo), "held by another row"},
        {MeasurementFileName(44, 1), "not of recorder No. 44"},
        {QStringLiteral("sample.vdt"), "not named as this program names"},
    };
    for (const auto& c : cases) {
        const std::string what = c.name.toStdString();
        const QByteArray before = read(c.name);
        const int rows = count(QStringLiteral("MATRICES")) + count(QStringLiteral("TIMEHISTS")) +
                         count(QStringLiteral("DEVICES"));
        try {
            dm.AdoptDataFile(
                c.name, RecorderFactsOf(fileSetup(c.name == MeasurementFileName(44, 1) ? 43 : 42)),
                1, 2);
            ADD_FAILURE() << what << " was brought in";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.text().contains(QLatin1String(c.says))) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(c.name)) << e.text().toStdString();
        }
        EXPECT_EQ(count(QStringLiteral("MATRICES")) + count(QStringLiteral("TIMEHISTS")) +
                      count(QStringLiteral("DEVICES")),
                  rows)
            << what;
        EXPECT_EQ(read(c.name), before) << what;
    }
    EXPECT_FALSE(dm.FindDevice(44));
    EXPECT_EQ(dm.FindDevice(42)->LastMeas, th.MeasNo);
}

// A super-journal names the journals of its commit's table files. It goes at the next
// open when no journal that SQLite would roll back refers to it and no other program
// holds the tables; anything else stays.
TEST_F(UnnamedDataFiles, LeftoverSuperJournalsGoOnlyWhenNothingCanNeedThem) {
    const QString otherJournal = dir.filePath(QStringLiteral("other.db-journal"));
    write(QStringLiteral("other.db-journal"), QByteArray("\xd9\xd5\x05\xf9", 4));
    const QByteArray orphan = dir.filePath(QStringLiteral("matrices.ff2-journal")).toUtf8() + '\0';
    const QByteArray needed = otherJournal.toUtf8() + '\0';
    write(QStringLiteral("devices.ff2-mj0A1B2C9D3"), orphan);
    write(QStringLiteral("devices.ff2-mj4E5F609A7"), needed);
    write(QStringLiteral("devices.ff2-mjEMPTY"), {});
    write(QStringLiteral("sample.vdt-mj0A1B2C9D3"), orphan); // no table file's

    // While another program reads the tables, nothing is removed.
    dm.close();
    {
        QSqlDatabase other =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(dir.filePath(QStringLiteral("matrices.ff2")));
        ASSERT_TRUE(other.open());
        ASSERT_TRUE(other.transaction());
        QSqlQuery hold(other);
        ASSERT_TRUE(hold.exec(QStringLiteral("SELECT * FROM MATRICES")));
        ASSERT_TRUE(dm.open(dir.path()).ok());
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("devices.ff2-mj0A1B2C9D3"))));
        dm.close();
        other.rollback();
        hold = QSqlQuery();
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }

    ASSERT_TRUE(dm.open(dir.path()).ok());
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*-mj*")}, QDir::Files),
              (QStringList{QStringLiteral("devices.ff2-mj4E5F609A7"),
                           QStringLiteral("sample.vdt-mj0A1B2C9D3")}));
    EXPECT_TRUE(QFileInfo::exists(otherJournal));
}

} // namespace
} // namespace talvero::test
