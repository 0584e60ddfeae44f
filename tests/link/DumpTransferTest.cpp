/*
 * Tests the link's dump transfer against the fixture's simulated recorder. DumpRecorderData sends
 * the setup requests and one request per block and writes the dump file; ImportDumpFile reads a
 * dump back into setup and measurement data. A dump goes under its own name only when it reads
 * back as the live read of the same recorder would. A transfer that stops leaves no file, a dump
 * that does not read back is kept under UnreadableDumpPath, and an earlier file of that name stays
 * as it was. Each case sets the simulator's state or faults and restarts it before the link runs.
 */
#include "LinkFixture.h"

#include "link/DumpFile.h"

#include <QFile>
#include <QTemporaryDir>

using namespace talvero;

namespace {

class DumpTransfer : public LinkTest {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("r.VDP"));
};

// Builds a DemoRecorder shape from the class counts and whether the recorder has wind.
RecorderShape Shape(int frequencyClasses, int windClasses, bool wind) {
    RecorderShape shape;
    shape.FrequencyClasses = frequencyClasses;
    shape.WindClasses = windClasses;
    shape.Wind = wind;
    return shape;
}

} // namespace

TEST_F(DumpTransfer, DumpImportsAsTheLiveReadReadsIt) {
    struct Case {
        const char* name;
        RecorderShape shape;
    } cases[] = {{"32 x 8 with wind", Shape(32, 8, true)},
                 {"20 x 4 with wind", Shape(20, 4, true)},
                 {"20 without wind", Shape(20, 4, false)}};
    for (const auto& c : cases) {
        simulator.state() = DemoRecorder(c.shape);
        simulator.restart();
        ASSERT_EQ(link.DumpRecorderData(path), link_result::Ok) << c.name << link.LastError();
        // There is one "x" request per block, and the setup requests follow the order of the
        // dump's nine lines, each sent twice.
        EXPECT_EQ(requestsNamed(QStringLiteral("x")), DumpBlockCount) << c.name;
        EXPECT_EQ(simulator.requests().mid(0, 18).join(QLatin1Char(' ')),
                  QStringLiteral("Z Z G G H H I I J J Q Q L L b b O O"));

        SettingTyp live, imported;
        MeasurementData liveData, importedData;
        ASSERT_EQ(link.ReadMeasurementData(live, liveData), link_result::Ok) << c.name;
        ASSERT_EQ(link.ImportDumpFile(imported, importedData, path), link_result::Ok)
            << c.name << link.LastError();
        EXPECT_EQ(imported, live) << c.name;
        // The import is compared both with the live read and with what the simulator holds.
        ExpectSameRecordedPart(importedData, liveData);
        ExpectSameRecordedPart(importedData, simulator.state().Data);
    }
}

TEST_F(DumpTransfer, UnfinishedDumpLeavesNoFileAndKeepsAnOldOne) {
    // Nothing exists under the name yet, so this part shows an aborted dump creates no file; the
    // second part shows an existing file survives.
    user.cancelAtPercent = 30;
    EXPECT_EQ(link.DumpRecorderData(path), link_result::Aborted);
    EXPECT_FALSE(QFile::exists(path));

    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an earlier dump\r\n");
    old.close();
    // Clears the cancel settings of the first run, so the second run ends only through the dropped
    // connection.
    user.cancelAtPercent = -1;
    user.cancelled = false;
    SimulatorFaults faults;
    faults.DropAfter = 200;
    simulator.restart(faults);
    EXPECT_EQ(link.DumpRecorderData(path), link_result::Timeout);
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("an earlier dump\r\n"));
}

TEST_F(DumpTransfer, WrongCrcEndsTheDumpWith4) {
    SimulatorFaults faults;
    faults.BadCrcBlock = 50;
    faults.FaultsRepeat = true;
    simulator.restart(faults);
    EXPECT_EQ(link.DumpRecorderData(path), link_result::IncorrectTransfer);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(DumpTransfer, ImportOfADumpWithoutFrequencyClassesGives3) {
    simulator.state() = DemoRecorder(Shape(0, 8, true));
    // The same code comes from the dump and from importing the file named as unreadable.
    EXPECT_EQ(link.DumpRecorderData(path), link_result::IncorrectData);
    SettingTyp setup;
    MeasurementData data;
    EXPECT_EQ(link.ImportDumpFile(setup, data, UnreadableDumpPath(path)),
              link_result::IncorrectData);
}

// A dump is brought in only where the live read of the same recorder gives a measurement:
// both end with the same code, and the import leaves nothing to store. The dump itself
// ends with that code too: it is kept only under the name that says it is unreadable.
TEST_F(DumpTransfer, ImportRefusesWhatTheLiveReadRefuses) {
    struct Case {
        const char* name;
        RecorderShape shape;
        bool empty;
        LinkResult expected;
    } cases[] = {
        {"no measurements", Shape(32, 8, true), true, link_result::NoRecordedData},
        {"no wind sensor and no wind class", Shape(20, 0, false), false,
         link_result::IncorrectData},
        {"no frequency classes", Shape(0, 8, true), false, link_result::IncorrectData},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        simulator.state() = DemoRecorder(c.shape);
        // An empty recorder keeps its setup but has all its measurement data cleared.
        if (c.empty) ClearMeasurementData(simulator.state().Data);
        simulator.restart();
        EXPECT_EQ(link.DumpRecorderData(path), c.expected) << link.LastError();
        EXPECT_FALSE(QFile::exists(path));
        ASSERT_EQ(link.UnreadableDump(), UnreadableDumpPath(path));

        SettingTyp live, imported;
        MeasurementData liveData, importedData;
        EXPECT_EQ(link.ReadMeasurementData(live, liveData), c.expected);
        EXPECT_EQ(link.ImportDumpFile(imported, importedData, link.UnreadableDump()), c.expected);
        // Summing every peak-valley count shows that a refused import stores none.
        std::uint64_t counts = 0;
        for (const auto& byFrequency : importedData.PV)
            for (const auto& byWind : byFrequency)
                for (const auto n : byWind)
                    counts += n;
        EXPECT_EQ(counts, 0u);
    }
}

// A whole dump that would not import (a garbled reply, a date that is none) is not
// reported written: it ends with the code of what is wrong, says so and where it was kept,
// and a dump written before under that name stays as it was.
TEST_F(DumpTransfer, ADumpThatDoesNotReadBackIsKeptUnderAnotherName) {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an earlier dump\r\n");
    old.close();
    const struct {
        const char* name;
        void (*fault)(SimulatorFaults&);
        const char* why;
    } cases[] = {
        {"garbled setup code", [](SimulatorFaults& f) { f.GarbledText = 1; }, "setup code"},
        {"garbled frequency classes", [](SimulatorFaults& f) { f.GarbledText = 5; },
         "frequency class count"},
        {"statistics in month 13", [](SimulatorFaults& f) { f.InvalidDates = true; },
         "DDMMYYYYHHMM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatorFaults faults;
        faults.FaultsRepeat = true;
        c.fault(faults);
        simulator.restart(faults);
        // Removed first, so the existence check proves this run kept the dump.
        QFile::remove(UnreadableDumpPath(path));
        EXPECT_EQ(link.DumpRecorderData(path), link_result::IncorrectData);
        EXPECT_EQ(link.UnreadableDump(), UnreadableDumpPath(path));
        EXPECT_TRUE(QFile::exists(UnreadableDumpPath(path)));
        EXPECT_TRUE(link.LastError().contains(QString::fromLatin1(c.why))) << link.LastError();
        EXPECT_TRUE(
            link.LastError().contains(QStringLiteral("kept in ") + UnreadableDumpPath(path)))
            << link.LastError();
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("an earlier dump\r\n"));
    }
    // The next dump that reads back is written under its name again.
    simulator.restart();
    EXPECT_EQ(link.DumpRecorderData(path), link_result::Ok) << link.LastError();
    EXPECT_TRUE(link.UnreadableDump().isEmpty());
    SettingTyp setup;
    MeasurementData data;
    EXPECT_EQ(link.ImportDumpFile(setup, data, path), link_result::Ok);
}
