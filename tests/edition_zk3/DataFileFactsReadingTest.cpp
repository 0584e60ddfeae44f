// Both programs read one of their data files for its row with the same steps; what
// differs is their records, their file readers and what their setups say of the
// recorder. A file of the wrong program is not read as one of its own.

#include "database/DataFileFactsReading.h"
#include "data/Errors.h"
#include "data/MeasurementFile.h"
#include "data/TimeHistory.h"
#include "edition_zk3/Zk3DataFileFacts.h"
#include "edition_zk3/Zk3MeasurementFile.h"
#include "edition_zk3/Zk3TimeHistoryFile.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace talvero {
namespace {

// The first program uses the shared template with its own setup and data types and
// RecorderFactsOf; the bool tells a measurement file from a time history.
DataFileFacts ReadFirstProgramFile(const QString& path, bool measurement) {
    return ReadDataFileFactsOf<SettingTyp, MeasurementData>(path, measurement, RecorderFactsOf);
}

// Recorder 40 of the first model with wind and temperature sensors; 2 x 2 x 1 classes.
SettingTyp FirstSetup() {
    SettingTyp s;
    s.SetupCode = QStringLiteral("420301010140");
    // Index 0 of each class array holds its number of classes.
    s.AmpliClasses[0] = 2;
    s.FreqClasses[0] = 2;
    s.WindClasses[0] = 1;
    s.TemprClasses[0] = 1;
    return s;
}

// Recorder 567 of the subspan model; two amplitude and two frequency classes.
zk3::SettingTyp Zk3Setup() {
    zk3::SettingTyp s;
    s.SetupCode = QStringLiteral("1203040567");
    for (zk3::RealClassLimits* limits : {&s.AmpliClasses, &s.FreqClasses}) {
        // n sets two classes; entries 1 to 4 are the limits the file writer needs.
        limits->n = 2;
        (*limits)[1] = 0.5;
        (*limits)[2] = 4;
        (*limits)[3] = 1;
        (*limits)[4] = 4;
    }
    return s;
}

// Only the first and last measurement times are set; the facts report them as Begin and End.
template <class Data> Data Period(DateTime first, DateTime last) {
    Data data;
    data.FirstMeas = first;
    data.LastMeas = last;
    return data;
}

TimeHistoryData TimeHistoryOf(DateTime when) {
    TimeHistoryData th;
    th.DateTime = when;
    return th;
}

// Expected recorder facts and period; End is 0 for a time history, which has a single time.
struct Facts {
    std::uint16_t serialNo;
    const char* model;
    bool wind, temp;
    DateTime begin, end;
};

TEST(DataFileFactsReading, EachProgramReadsItsOwnFilesForTheirRows) {
    struct Case {
        const char* name;
        std::function<void(const QString&)> write;
        bool measurement;
        std::function<DataFileFacts(const QString&, bool)> read;
        Facts expected;
    };
    const Case cases[] = {
        {"first program, measurement",
         [](const QString& path) {
             SaveMeasurementFile(path, FirstSetup(), Period<MeasurementData>(45000.5, 45002.25));
         },
         true,
         ReadFirstProgramFile,
         {40, "QM560 W/T", true, true, 45000.5, 45002.25}},
        {"first program, time history",
         [](const QString& path) {
             SaveTimeHistoryFile(path, FirstSetup(), TimeHistoryOf(45003.75));
         },
         false,
         ReadFirstProgramFile,
         {40, "QM560 W/T", true, true, 45003.75, 0}},
        {"second program, measurement",
         [](const QString& path) {
             zk3::SaveMeasurementFile(path, Zk3Setup(),
                                      Period<zk3::MeasurementData>(45010.5, 45011.5));
         },
         true,
         zk3::ReadZk3DataFileFacts,
         {567, "QM560-ZK3", false, false, 45010.5, 45011.5}},
        {"second program, time history",
         [](const QString& path) {
             zk3::SaveTimeHistoryFile(path, Zk3Setup(), TimeHistoryOf(45012.25));
         },
         false,
         zk3::ReadZk3DataFileFacts,
         {567, "QM560-ZK3", false, false, 45012.25, 0}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each case writes its own file, named after the case, and reads it back with its program's
    // reader.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        c.write(path);
        const DataFileFacts facts = c.read(path, c.measurement);
        EXPECT_EQ(facts.Recorder.SerialNo, c.expected.serialNo);
        EXPECT_EQ(facts.Recorder.Model, QString::fromLatin1(c.expected.model));
        EXPECT_EQ(facts.Recorder.Wind, c.expected.wind);
        EXPECT_EQ(facts.Recorder.Temp, c.expected.temp);
        EXPECT_DOUBLE_EQ(facts.Begin, c.expected.begin);
        EXPECT_DOUBLE_EQ(facts.End, c.expected.end);
    }
}

TEST(DataFileFactsReading, TheSecondProgramRefusesTheFirstProgramsFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString measurement = dir.filePath(QStringLiteral("m.VDT"));
    const QString timeHistory = dir.filePath(QStringLiteral("t.THS"));
    SaveMeasurementFile(measurement, FirstSetup(), Period<MeasurementData>(45000.5, 45001.5));
    SaveTimeHistoryFile(timeHistory, FirstSetup(), TimeHistoryOf(45000.5));
    // The second program's reader throws ConvertError on either kind of file from the first
    // program, instead of reading it as its own.
    EXPECT_THROW(zk3::ReadZk3DataFileFacts(measurement, true), ConvertError);
    EXPECT_THROW(zk3::ReadZk3DataFileFacts(timeHistory, false), ConvertError);
}

} // namespace
} // namespace talvero
